#!/usr/bin/env bash
# The README's table of ombrix-code's formats shows what the program writes: each row's
# output is run again (the text "Hi!" with --stops FF0000,0000FF) and must match byte for byte;
# the ANSI row, which spells out its escape, must match once ESC is put back.
# Usage: readme_examples_test.sh PATH_TO_OMBRIX_CODE PATH_TO_README
set -euo pipefail
command -v python3 >/dev/null || { echo "skipped: python3 is not installed (scripts/install-deps.sh installs it)"; exit 0; }
python3 - "$1" "$2" <<'CHECK'
import re, subprocess, sys
cli, readme = sys.argv[1], sys.argv[2]
rows = re.findall(r'^\| `([^`]+)`[^|]*\| `(.+)`(?: \(without the blanks\))? \|$', open(readme, encoding='utf-8').read(), re.M)
failures, checked = [], 0
for name, shown in rows:
    if name.startswith('--template '):
        args = ['--template', name[len('--template '):].strip("'")]
    elif re.fullmatch('[a-z]+', name):
        args = ['--format', name]
    else:
        continue
    expected = shown.replace('ESC', '\x1b').replace(' \x1b', '\x1b') if name == 'ansi' else shown
    got = subprocess.run([cli, *args, '--stops', 'FF0000,0000FF', 'Hi!'], capture_output=True, text=True).stdout
    checked += 1
    if got != expected:
        failures.append(f'{name}: the README shows {expected!r}, the program writes {got!r}')
if checked < 10:
    failures.append(f'the README\'s format table has {checked} rows of the ten it should')
for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
CHECK
echo "the README's format examples are what ombrix-code writes"
