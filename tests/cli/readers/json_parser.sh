#!/usr/bin/env bash
# ombrix-code --format json read by a JSON parser (Python's json): the output must be one valid
# JSON text component (Minecraft's: one object, the parent of the letters in its "extra"), its
# texts in order give back the text exactly (quotes, backslashes, line breaks, emoji, controls
# escaped as JSON wants; a CR LF as one "\n", which readers take for one break), every letter has a colour "#RRGGBB", whole graphemes take one each,
# a Windows-1251 text takes the window's colours, and the styles sit on the parent alone.
# Usage: json_parser.sh PATH_TO_OMBRIX_CODE
set -euo pipefail
cli=$1
command -v python3 >/dev/null || { echo "skipped: python3 is not installed (scripts/install-deps.sh installs it)"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

text=$'Он сказал: "a\\b" </script>\nдва 👨‍👩‍👧 🇷🇺 е́'
"$cli" --format json --bold --strikethrough --stops FF0380,0AABFF,00FA81 "$text" >"$work/styled.json"
"$cli" --format json --from FF0380 --to 00FA81 'Привет, мир!' >"$work/plain.json"
"$cli" --from FF0380 --to 00FA81 'Привет, мир!' >"$work/window.html"
"$cli" --format json --continuous --stops 000000,FFFFFF $'ab\r\ncd' >"$work/continuous.json"

python3 - "$work" "$text" <<'CHECK'
import json, re, sys
work, text = sys.argv[1], sys.argv[2]
failures = []

def load(name):
    with open(f'{work}/{name}', encoding='utf-8') as f:
        return json.load(f)

def parts(component):
    """The component's pieces in reading order: (text, colour or None, its own style keys)."""
    if isinstance(component, str):
        return [(component, None, {})]
    if isinstance(component, list):
        return [p for element in component for p in parts(element)]
    styles = {k: v for k, v in component.items() if k in ('bold', 'italic', 'underlined', 'strikethrough', 'obfuscated')}
    own = [(component.get('text', ''), component.get('color'), styles)]
    return own + [p for element in component.get('extra', []) for p in parts(element)]

styled = load('styled.json')
if not isinstance(styled, dict) or not isinstance(styled.get('extra'), list):
    failures.append(f'not one object with its letters in "extra": {styled!r}')
else:
    pieces = parts(styled)
    if ''.join(t for t, _, _ in pieces) != text:
        failures.append(f'the texts give {"".join(t for t, _, _ in pieces)!r}, not {text!r}')
    parent = pieces[0]
    if parent[2] != {'bold': True, 'strikethrough': True}:
        failures.append(f'the parent holds {parent[2]!r}, not bold and strikethrough')
    if any(styles for _, _, styles in pieces[1:]):
        failures.append('a child sets a style of its own: the parent should hold them all')
    for t, colour, _ in pieces[1:]:
        if t.strip() and (colour is None or not re.fullmatch('#[0-9A-F]{6}', colour)):
            failures.append(f'{t!r} has the colour {colour!r}')
    letters = [t for t, c, _ in pieces[1:] if c is not None]
    for whole in ('👨‍👩‍👧', '🇷🇺', 'е́'):
        if whole not in letters:
            failures.append(f'{whole!r} is not one letter of one colour: {letters!r}')
    # each line runs the whole ramp: both start on the first stop and end on the last
    coloured = [(t, c) for t, c, _ in pieces[1:] if t.strip()]
    if not (coloured[0][1] == '#FF0380' and ('д', '#FF0380') in coloured and coloured[-1][1] == '#00FA81'):
        failures.append(f'the lines do not each run the ramp: {coloured!r}')

window = re.findall(r'<font color="(#[0-9A-F]{6})">', open(f'{work}/window.html', encoding='utf-8').read())
plain = [c for t, c, _ in parts(load('plain.json')) if t.strip()]
if plain != window:
    failures.append(f'colours {plain!r}, not the window\'s {window!r}')

continuous = [(t, c) for t, c, _ in parts(load('continuous.json')) if t]
if [t for t, _ in continuous] != ['a', 'b', '\n', 'c', 'd'] or continuous[0][1] != '#000000' or continuous[-1][1] != '#FFFFFF':
    failures.append(f'--continuous: {continuous!r}')

for f in failures:
    print(f, file=sys.stderr)
if failures:
    sys.exit(1)
print('the JSON parses, gives the text back and colours every whole letter')
CHECK
