#!/usr/bin/env bash
# ombrix-code --format ansi read by a real terminal: tmux runs it in a detached pane, and the
# pane's cells (capture-pane -e) must hold every letter whole (emoji, flags, combining and Indic
# letters, Hangul) in one 24-bit colour each, the styles as SGR attributes, each line its own
# ramp, the colours of a Windows-1251 text those of the window's HTML, and nothing left set
# after the end.
# Usage: ansi_tmux.sh PATH_TO_OMBRIX_CODE
set -euo pipefail
cli=$(realpath "$1")
command -v python3 >/dev/null || { echo "skipped: python3 is not installed (scripts/install-deps.sh installs it)"; exit 0; }
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 0; }
socket=ombrix-ansi-$$
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

graphemes='👨‍👩‍👧🇷🇺е́한क्षिA'
words='Привет, мир!'
cat >"$work/show.sh" <<SHOW
"$cli" --format ansi --bold --underline --stops FF0000,00FF00,0000FF,FFFF00,00FFFF,FF00FF \$'$graphemes\n$graphemes'
printf 'END\n'
"$cli" --format ansi --stops FF0380,00FA81 '$words'
printf 'END\n'
tmux -L $socket wait-for -S shown
sleep 60
SHOW
"$cli" --from FF0380 --to 00FA81 "$words" >"$work/window.html"

tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 12 "bash $work/show.sh"
timeout 20 tmux -L "$socket" wait-for shown
tmux -L "$socket" capture-pane -e -p -t 0 >"$work/pane"

python3 - "$work/pane" "$work/window.html" <<'CHECK'
import re, sys

def apply(state, params):
    codes = [int(p) if p else 0 for p in params.split(';')]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.clear()
        elif c == 38 and codes[i + 1] == 2:
            state['fg'] = tuple(codes[i + 2:i + 5])
            i += 4
        elif c == 39:
            state.pop('fg', None)
        elif c in (1, 3, 4, 9):
            state[c] = True
        elif c in (22, 23, 24, 29):
            state.pop({22: 1, 23: 3, 24: 4, 29: 9}[c], None)
        i += 1

def runs(line, state):
    """The line's runs of text, each with the attributes it is drawn in; trailing blanks dropped."""
    out = []
    for m in re.finditer(r'\x1b\[([0-9;]*)m|([^\x1b]+)', line):
        if m.group(1) is not None:
            apply(state, m.group(1))
        elif m.group(2).strip(' '):
            out.append((dict(state), m.group(2).rstrip(' ')))
    return out

lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
state = {}
pane = [runs(line, state) for line in lines[:5]]
failures = []

letters = ['👨‍👩‍👧', '🇷🇺', 'е́', '한', 'क्षि', 'A']
colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255)]
# The output has no line end of its own: END follows its last letter, in no attribute.
end = [({}, 'END')]
for number in (0, 1):
    want = [({'fg': c, 1: True, 4: True}, l) for c, l in zip(colours, letters)] + (end if number else [])
    if pane[number] != want:
        failures.append(f'grapheme line {number + 1}: {pane[number]!r}, not {want!r}')
if pane[2][-1:] != end:
    failures.append(f'after the output, line 3: {pane[2]!r}, does not end with END in no attribute')

window = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
          for h in re.findall(r'<font color="#([0-9A-F]{6})">', open(sys.argv[2], encoding='utf-8').read())]
seen = [(s.get('fg'), t) for s, t in pane[2][:-1]]
want = list(zip(window, [c for c in 'Привет, мир!' if c != ' ']))
# a blank goes with the letter before it: it changes no colour
seen = [(c, l) for c, t in seen for l in t.replace(' ', '')]
if seen != want:
    failures.append(f'window colours: {seen!r}, not {want!r}')

for f in failures:
    print(f, file=sys.stderr)
if failures:
    sys.exit(1)
print('tmux shows every letter whole, in its colour and styles, and resets after the end')
CHECK
