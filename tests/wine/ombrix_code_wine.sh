#!/usr/bin/env bash
# ombrix_code_wine.sh NATIVE ZIP RUNNER: ombrix-code.exe, as the zip for Windows holds it
# beside its README and licences, under Wine against the native ombrix-code. Seeded random cases (the text as an argument and on standard input, good and
# bad requests) must give the same bytes, error lines and exit codes, in English and, for the
# refused ones, under a Russian display language; RUNNER runs them all in one start of Wine.
# Then --page to a file of a Cyrillic name, replacing one, and a reader that leaves early.
set -uo pipefail
source "$(dirname "$0")/wine_env.sh"
native=$1
zip=$2
runner=$3
seed=${OMBRIX_WINE_SEED:-24}
count=${OMBRIX_WINE_CASES:-300}

skip_unless_wine_started

"$WINESERVER" -p
work=$(mktemp -d)
trap '"$WINESERVER" -k; rm -rf "$work"' EXIT
windows_path() { local p; p=$(realpath "$1"); printf 'Z:%s' "${p//\//\\}"; }

python3 -m zipfile -e "$zip" "$work/zip" || { echo "FAIL: cannot unpack $zip"; exit 1; }
folder=$(basename "$zip" .zip)
for file in ombrix-code.exe README.txt LICENSE.txt LICENSE-ICU.txt; do
  [[ -s "$work/zip/$folder/$file" ]] || { echo "FAIL: the zip holds no $folder/$file"; exit 1; }
done
exe=$work/zip/$folder/ombrix-code.exe

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# ok MESSAGE: says MESSAGE when the checks since the last `ok` all passed.
checked=0
ok() { ((failures == checked)) && echo "ok: $*"; checked=$failures; }

# The random cases, run natively and through the runner under Wine, in English and Russian.
python3 - "$native" "$(windows_path "$exe")" "$runner" "$work" "$seed" "$count" <<'CASES' || failures=$((failures + 1))
import os, random, subprocess, sys
native, exe, runner, work, seed, count = sys.argv[1:7]
rng = random.Random(int(seed))
letters = list("abcXYZ019 !?.,-_") + list("ПриветМирЁёЖжЯя") + ["\"", "\\", "%", "^", "&", "|", "<", ">", "'", "`"] \
    + ["é", "e\u0301", "😀", "👍🏽", "🇷🇺", "한", "€", "\u00a0"]
# Line ends, and what Windows' text streams would take for one or for the end of the input.
rare = ["\n", "\r\n", "\r", "\t", "\x1a"]
formats = ["html", "bbcode", "span", "minimessage", "ampersand", "bukkit", "section", "ansi", "json"]

def colour():
    return "".join(rng.choice("0123456789ABCDEFabcdef") for _ in range(6)) if rng.random() > 0.03 else "GG0000"

# Mostly requests that the program takes, each format with the options it has; a few refused.
def options():
    o, window = [], True
    if rng.random() < 0.6:
        fmt = rng.choice(formats)
        o += ["--format", fmt]
        window = fmt in ("html", "bbcode")
    elif rng.random() < 0.2: o += ["--bbcode"]
    pick = rng.random()
    if pick < 0.3:
        stops = [colour() + (f"@{rng.randint(1, 8)}" if rng.random() < 0.2 else "") for _ in range(rng.randint(2, 4))]
        o += ["--stops", ",".join(stops)]
    elif pick < 0.6:
        o += ["--from", colour(), "--to", colour()]
    elif pick < 0.75:
        o += ["--middle", colour(), "--at", str(rng.randint(1, 6))]
    flags = ["--bold", "--italic", "--underline"] + (["--lines"] if window else ["--strikethrough", "--continuous"])
    o += [flag for flag in flags if rng.random() < 0.15]
    if rng.random() < 0.2: o += ["--space", rng.choice(["rgb", "oklab", "oklch"])]
    if rng.random() < 0.1: o += ["--encoding", "windows-1251" if window else "utf-8"]
    if rng.random() < 0.03: o.append(rng.choice(["--unknown", "--at", "--continuous", "--lines"]))
    return o

def text():
    pick = lambda: rng.choice(rare) if rng.random() < 0.04 else rng.choice(letters)
    return "".join(pick() for _ in range(rng.choice([1, 2, 3, 3, 5, 5, 8, 8, 13, 21])))

cases = []
for i in range(int(count)):
    o, t = options(), text()
    if i % 2 == 0:
        cases.append((o + ["--", t], b""))
    else:
        cases.append((o, (t + rng.choice(["", "\n", "\r\n"])).encode()))

def native_run(args, data, language):
    env = dict(os.environ, LC_ALL=language)
    r = subprocess.run([native, *args], input=data, capture_output=True, env=env)
    return f"{r.returncode} {r.stdout.hex().upper() or '-'} {r.stderr.hex().upper() or '-'}"

def wine_run(chosen, language, name):
    case_file, result_file = os.path.join(work, name + ".cases"), os.path.join(work, name + ".results")
    with open(case_file, "w") as f:
        for args, data in chosen:
            f.write(" ".join([a.encode().hex() or "-" for a in args] + [data.hex() or "-"]) + "\n")
    env = dict(os.environ, LC_ALL=language, LANG=language)
    win = lambda p: "Z:" + os.path.realpath(p).replace("/", "\\")
    subprocess.run([os.environ["WINE"], runner, exe, win(case_file), win(result_file)], env=env, check=True)
    return open(result_file).read().splitlines()

def compare(chosen, language, name):
    got = wine_run(chosen, language, name)
    bad = 0
    for (args, data), result in zip(chosen, got + [""] * (len(chosen) - len(got))):
        expected = native_run(args, data, language)
        if result != expected:
            bad += 1
            if bad <= 5:
                print(f"FAIL: {name}: {args!r} with input {data!r}:\n  native: {expected[:300]}\n  wine:   {result[:300]}")
    print(f"{name}: {len(chosen) - bad} of {len(chosen)} cases agree")
    return bad

bad = compare(cases, "C.UTF-8", "english")
refused = [c for c in cases if native_run(*c, "C.UTF-8").split()[0] != "0"]
bad += compare(refused, "ru_RU.UTF-8", "russian")
sys.exit(1 if bad else 0)
CASES
checked=$failures

# --page to a Cyrillic name, first new, then over the page it wrote; no new file left beside
# it, and the one that a killed run left is removed (a file of another name stays).
page_args=(--background 202020 --font Arial --size 32 Омбрикс)
(cd "$work" && "$native" --page native.htm "${page_args[@]}")
mkdir -p "$work/pages"
touch "$work/pages/.ombrix-0a1b2c" "$work/pages/.ombrix-notes"
for round in new replaced; do
  (cd "$work/pages" && "$WINE" "$exe" --page 'Пример страницы.htm' "${page_args[@]}")
  rc=$?
  if [[ $rc -ne 0 ]] || ! cmp -s "$work/native.htm" "$work/pages/Пример страницы.htm"; then
    fail "--page to a Cyrillic name ($round): exit code $rc, or not the native page"
  fi
done
shopt -s dotglob nullglob
for file in "$work/pages"/*; do
  [[ "$file" == "$work/pages/Пример страницы.htm" || "$file" == "$work/pages/.ombrix-notes" ]] ||
    fail "--page left a file beside the page: $file"
done
[[ -e "$work/pages/.ombrix-notes" ]] || fail "--page removed a file that is not its own"
ok "--page writes and replaces a page of a Cyrillic name"

# A page that cannot be written gets the native error line and exit code.
mkdir -p "$work/pages/папка"
for page in 'нет/страница.htm' 'папка'; do
  expected=$(cd "$work/pages" && "$native" --page "$page" Омбрикс 2>&1; echo "exit $?")
  got=$(cd "$work/pages" && "$WINE" "$exe" --page "$page" Омбрикс 2>&1; echo "exit $?")
  [[ "$got" == "$expected" ]] || fail "--page $page: '$got', not '$expected'"
done
ok "a page that cannot be written gets the native error line"

# A reader that leaves early: no word, exit code 1, as on Linux with SIGPIPE ignored.
long=$(head -c 200000 /dev/zero | tr '\0' 'a')
printf '%s' "$long" | "$WINE" "$exe" --format ansi 2>"$work/gone.err" | head -c 10 >/dev/null
rc=${PIPESTATUS[1]}
if [[ $rc -ne 1 || -s "$work/gone.err" ]]; then
  fail "a reader that left: exit code $rc (1 expected), error output: $(cat "$work/gone.err")"
else
  echo "ok: a reader that leaves early ends it quietly with exit code 1"
fi

# A console: Wine's, on a terminal of its own (script), shows what the program hands it as
# text; the terminal's escapes and line ends aside, the letters are the native bytes. (Wine's
# console shows a letter beyond 16 bits as two unknown ones, so the sample has none; and it
# writes to the terminal in the charset of a locale that exists, so C.UTF-8.)
on_console() {
  script -qec "$(printf '%q ' env LC_ALL="$1" "$WINE" "$exe" "${@:2}")" /dev/null </dev/null |
    sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r'
}
for args in "--format minimessage --stops FF0000,0000FF -- Ёж€" "--from Ёж"; do
  read -ra words <<<"$args"
  expected=$(LC_ALL=C.UTF-8 "$native" "${words[@]}" 2>&1)
  got=$(on_console C.UTF-8 "${words[@]}")
  [[ "$got" == "$expected" ]] || fail "on a console ($args): '$got', not '$expected'"
done
ok "a console shows the output and the error lines as text"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
