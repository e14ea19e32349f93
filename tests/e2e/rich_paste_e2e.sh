#!/usr/bin/env bash
# Copies a text with runs of spaces, and spaces at both ends, as coloured text, and pastes the
# HTML flavour into readers that collapse white space where the HTML does not keep it:
# LibreOffice Writer (its HTML import, through a headless conversion to text) and Chromium (an
# HTML paste into an editable page, read back as the text it shows). Each must show every
# space, as the plain flavour holds them.
# Usage: rich_paste_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
dir=$(mktemp -d)
log=$dir/log
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { cat "$log" >&2; e2e_fail "$*"; }
for tool in soffice chromium; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is missing: scripts/install-deps.sh installs it"
done

start_ombrix "$program" "$log"
pid=$E2E_PID window=$E2E_MAIN
html_flavour() { xclip -o -selection clipboard -t text/html 2>/dev/null; }
holds_html() { [[ "$(html_flavour)" == *'style="color:#'* ]]; }
holds_code() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == '&nbsp;&nbsp;<font color='* ]]; }

text='  Два  слова   и '
click "$window" $((6 + 20)) $((29 + 16 + 10))   # the text box
type_into_focus "$text"
xdotool key --clearmodifiers ctrl+h
click "$window" $((64 + 12)) $((2 + 11))        # the copy button, once there is code
wait_for "the generated code on the clipboard" holds_code
xdotool mousemove --sync --window "$window" $((5 + 50)) $((132 + 15 + 40)) click 3   # the code box
wait_for "the code box's context menu" menu_open
xdotool key Up Return                            # its last item: copy as coloured text
wait_for "the coloured text on the clipboard" holds_html
[[ "$(xclip -o -selection clipboard)" == "$text" ]] || fail "text/plain: '$(xclip -o -selection clipboard)'"
fragment=$(html_flavour)

# shown READER TEXT: TEXT (no-break spaces read as spaces) is the typed text.
shown() {
  local got=${2//$'\u00a0'/ }
  [[ "$got" == "$text" ]] || fail "$1 shows '$got' (${#got} letters) for '$text' (${#text} letters)"
  echo "$1 shows all ${#text} letters"
}

# LibreOffice Writer reads the flavour with its HTML import, as its paste does.
printf '<html><head><meta charset="utf-8"></head><body>%s</body></html>' "$fragment" >"$dir/pasted.html"
soffice -env:UserInstallation="file://$dir/office" --headless --convert-to 'txt:Text (encoded):UTF8' \
  --outdir "$dir" "$dir/pasted.html" >>"$log" 2>&1 || fail "LibreOffice did not convert the flavour"
writer=$(sed '1s/^\xEF\xBB\xBF//' "$dir/pasted.txt")
shown "LibreOffice Writer" "$writer"

# Chromium pastes the flavour into an editable element; its innerText is what it shows.
cat >"$dir/paste.html" <<PAGE
<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<div id="editor" contenteditable="true"></div><pre id="shown"></pre>
<script>
const editor = document.getElementById('editor');
editor.focus();
const html = new TextDecoder().decode(Uint8Array.from(atob('$(printf '%s' "$fragment" | base64 -w0)'), c => c.charCodeAt(0)));
document.execCommand('insertHTML', false, html);
document.getElementById('shown').textContent = '[' + editor.innerText.replaceAll('\u00a0', ' ') + ']';
</script></body></html>
PAGE
page=$(chromium --headless=new --no-sandbox --disable-gpu --user-data-dir="$dir/chromium" \
  --dump-dom "file://$dir/paste.html" 2>>"$log") || fail "Chromium did not load the page"
chromium_text=$(sed -n 's/.*<pre id="shown">\[\(.*\)\]<\/pre>.*/\1/p' <<<"$page")
shown "Chromium" "$chromium_text"
