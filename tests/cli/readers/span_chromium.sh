#!/usr/bin/env bash
# ombrix-code --format span (and html beyond Windows-1251) read by a browser: headless Chromium
# loads a page holding the output and a small script that writes what the browser computed
# into the page: every letter element's text and colour, the styles, and the rendered text.
# Every letter must be one element, whole, in its colour; a Windows-1251 text must take the
# window's colours; runs of blanks keep their width.
# Usage: span_chromium.sh PATH_TO_OMBRIX_CODE
set -euo pipefail
cli=$1
command -v python3 >/dev/null || { echo "skipped: python3 is not installed (scripts/install-deps.sh installs it)"; exit 0; }
browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n $browser ]] || { echo "skipped: Chromium is not installed"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

graphemes='👨‍👩‍👧🇷🇺е́한क्षिA'
{
  printf '<!doctype html><meta charset="utf-8"><body>'
  printf '<p id="graphemes">%s</p>' "$("$cli" --format span --bold --strikethrough \
    --stops FF0000,00FF00,0000FF,FFFF00,00FFFF,FF00FF "$graphemes")"
  printf '<p id="words">%s</p>' "$("$cli" --format span --from FF0380 --to 00FA81 'Привет,   мир!')"
  printf '<p id="lines">%s</p>' "$("$cli" --format span --stops 000000,FFFFFF $'ab\ncd')"
  printf '<p id="html">%s</p>' "$("$cli" --bold --stops FF0000,00FF00,0000FF,FFFF00,00FFFF,FF00FF "$graphemes")"
  cat <<'SCRIPT'
<pre id="seen"></pre>
<script>
const read = (id, tag = 'span') => {
  const p = document.getElementById(id);
  const letters = [...p.querySelectorAll(tag)].filter(s => !s.querySelector(tag))
    .map(s => [s.textContent, getComputedStyle(s).color, getComputedStyle(s).fontWeight]);
  const wrapper = p.querySelector('span span') ? getComputedStyle(p.firstElementChild).textDecorationLine : '';
  return {letters, wrapper, rendered: p.innerText};
};
document.getElementById('seen').textContent =
  JSON.stringify({graphemes: read('graphemes'), words: read('words'), lines: read('lines'),
                  html: read('html', 'font')});
</script>
SCRIPT
} >"$work/page.html"
"$cli" --from FF0380 --to 00FA81 'Привет,   мир!' >"$work/window.html"

sandbox=()
[[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
status=0
timeout 60 "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$work/profile" \
  --dump-dom "file://$work/page.html" 2>"$work/browser.log" >"$work/dom.html" || status=$?
if ((status != 0)); then
  # A sandbox that the system refuses (user namespaces restricted, as on Ubuntu 24.04) is the
  # machine's limit, not the output's; any other failure to start is a failure.
  why=$(grep -m 1 -E 'FATAL|ERROR|No usable sandbox' "$work/browser.log" || tail -n 1 "$work/browser.log")
  grep -q 'No usable sandbox' "$work/browser.log" && { echo "skipped: Chromium cannot start here: $why"; exit 0; }
  echo "FAIL: Chromium exited with status $status${why:+: $why}" >&2
  exit 1
fi

python3 - "$work" <<'CHECK'
import html, json, re, sys
work = sys.argv[1]
dom = open(f'{work}/dom.html', encoding='utf-8').read()
found = re.search(r'<pre id="seen">(.*?)</pre>', dom, re.S)
if not found:
    sys.exit(f'the browser wrote nothing back: {dom[:300]!r}')
seen = json.loads(html.unescape(found.group(1)))
failures = []

def rgb(hex):
    return 'rgb({}, {}, {})'.format(*(int(hex[i:i + 2], 16) for i in (0, 2, 4)))

g = seen['graphemes']
letters = ['👨‍👩‍👧', '🇷🇺', 'е́', '한', 'क्षि', 'A']
colours = [rgb(c) for c in ('FF0000', '00FF00', '0000FF', 'FFFF00', '00FFFF', 'FF00FF')]
if g['letters'] != [[l, c, '700'] for l, c in zip(letters, colours)]:
    failures.append(f'graphemes: {g["letters"]!r}')
if g['wrapper'] != 'line-through':
    failures.append(f'the styles\' span draws {g["wrapper"]!r}, not line-through')

if seen['html']['letters'] != g['letters']:
    failures.append(f'html: {seen["html"]["letters"]!r}, not the letters and colours of span')

w = seen['words']
window = [rgb(c) for c in re.findall(r'<font color="#([0-9A-F]{6})">', open(f'{work}/window.html', encoding='utf-8').read())]
if [c for _, c, _ in w['letters']] != window:
    failures.append(f'colours {w["letters"]!r}, not the window\'s {window!r}')
if w['rendered'].replace('\xa0', ' ') != 'Привет,   мир!':
    failures.append(f'rendered as {w["rendered"]!r}: the blanks lost their width')

lines = seen['lines']
if lines['rendered'] != 'ab\ncd' or [c for _, c, _ in lines['letters']] != [rgb('000000'), rgb('FFFFFF')] * 2:
    failures.append(f'two lines, each its own ramp: {lines!r}')

for f in failures:
    print(f, file=sys.stderr)
if failures:
    sys.exit(1)
print('Chromium computes every letter whole in its colour, and keeps the blanks and the lines')
CHECK
