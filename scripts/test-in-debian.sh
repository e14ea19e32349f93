#!/usr/bin/env bash
# Runs the README's test command on a fresh minimal Debian SUITE (for example trixie): makes a
# chroot with debootstrap from the archive this machine's apt already uses, copies a clean clone
# of HEAD into it and runs scripts/test.sh there. Needs root; the chroot and its mounts are
# removed however the run ends. Usage: scripts/test-in-debian.sh SUITE
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:-}
[[ $suite =~ ^[a-z]+$ ]] || { echo "usage: scripts/test-in-debian.sh SUITE (a Debian code name, for example trixie)" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "test-in-debian.sh: debootstrap and chroot need root: run it as root." >&2; exit 1; }

# The first archive of apt's own sources that serves a release itself (not its -updates or
# -security), in the deb822 files first, then in sources.list.
debian_archive() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -r $file ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { types = uris = suites = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          field = tolower(substr($i, 1, index($i, ":") - 1)); value = substr($i, index($i, ":") + 1)
          if (field == "types") types = value; else if (field == "uris") uris = value
          else if (field == "suites") suites = value; else if (field == "enabled") enabled = value
        }
        if (types !~ /(^|[ \t])deb([ \t]|$)/ || enabled ~ /no/) next
        split(uris, u, /[ \t]+/); if (u[1] == "") delete u[1]
        n = split(suites, s, /[ \t]+/)
        for (j = 1; j <= n; j++) if (s[j] ~ /^[a-z]+$/) { for (k in u) { print u[k]; exit } }
      }' "$file"
  done
  [[ -r /etc/apt/sources.list ]] && awk '$1 == "deb" {
      i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) ~ /^[a-z]+$/) { print $i; exit } }' /etc/apt/sources.list
  return 0
}

archive=$(debian_archive | head -n 1)
[[ -n $archive ]] || { echo "test-in-debian.sh: apt's sources name no Debian archive to bootstrap from." >&2; exit 1; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap

root=$(mktemp -d "${TMPDIR:-/var/tmp}/ombrix-$suite.XXXXXX")
chmod 755 "$root"  # the root folder of a system: its users other than root pass through it
# The processes whose root is the chroot: what runs inside it, whatever session it made.
inside() {
  local link
  for link in /proc/[0-9]*/root; do
    [[ $(readlink "$link" 2>/dev/null) == "$root" ]] && echo "${link//[^0-9]/}"
  done
  return 0
}
# Everything mounted below the chroot, ours and debootstrap's, the deepest last.
mounts() { awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/self/mounts; }
cleanup() {
  local pids points
  mapfile -t pids < <(inside)
  if ((${#pids[@]} > 0)); then
    kill "${pids[@]}" 2>/dev/null || true
    sleep 1
    mapfile -t pids < <(inside)
    ((${#pids[@]} == 0)) || kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  mapfile -t points < <(mounts | sort -r)
  ((${#points[@]} == 0)) || umount --lazy "${points[@]}" || true
  rm -rf --one-file-system "$root" "$root.log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
  local target=$root/$1
  shift
  [[ -e $target ]] || mkdir -p "$target"
  mount "$@" "$target"
}

echo "== debootstrap $suite from $archive"
start=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$archive" >"$root.log" 2>&1 || { cat "$root.log" >&2; exit 1; }
# No services start inside the chroot, and dpkg need not sync every file to disk.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
echo "== $suite bootstrapped in $((SECONDS - start)) s"

mount_in proc -t proc proc
mount_in sys -t sysfs -o ro sysfs
mount_in dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm
mount_in dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
mount_in dev/ptmx --bind "$root/dev/pts/ptmx"

git clone --quiet --no-hardlinks . "$root/root/ombrix"
echo "== scripts/test.sh on $suite"
# In the background, so that a signal reaches the trap at once rather than after the run.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /root/ombrix && scripts/test.sh' &
wait $!
echo "== the test command passed on $suite; $((SECONDS - start)) s in all"
