// SPDX-License-Identifier: MIT
// The text of --help: English as the catalogue's message id, Russian in po/ru.po.
#include "cli/messages.h"
#include "messages/catalogue.h"

namespace ombrix::cli {

// Returns the whole --help text by using the English wording itself as the key into the message
// catalogue for the given language. Nothing here is derived from the parser or the request code:
// the option names repeat those that options.cpp recognises, the colour defaults repeat the
// fallbacks in gradient_request.cpp (white, black and gray), and the exit statuses repeat exitCode
// in messages.cpp. A change in one of those places therefore needs the same change in this text,
// and then in its Russian translation.
std::string helpText(Language language)
{
    // Even a changed space or line break makes a different message id, so po/ru.po has to carry
    // exactly the same English text for its translation to be found. The raw string keeps
    // backslashes, quotes and line breaks as they stand and ends at the first closing parenthesis
    // directly followed by a double quote, so the text must not contain that pair. Its per cent
    // signs are plain characters here, not a format. The text begins right after the opening
    // parenthesis and ends with a line feed, so it prints without a blank first line.
    return std::string(messages::translated(R"(Usage: ombrix-code [OPTION]... [TEXT]
Writes colour-gradient markup for TEXT: every letter in a colour of its own, running from
one colour to the next. Without TEXT, or with "-", reads the text from standard input
(UTF-8; one line feed at its end is not part of the text). A letter is a whole grapheme:
an emoji with its modifiers, a flag, a letter with its accents take one colour. In HTML
or BBCode, a text all of Windows-1251 gives exactly what the Ombrix window copies.

Colours (RRGGBB or #RRGGBB):
  --from COLOUR        start colour (default FFFFFF)
  --to COLOUR          end colour (default 000000)
  --middle COLOUR      three-colour mode with this middle colour (default 808080)
  --at N               the letter that takes the middle colour (default the middle
                       letter: (length - 1) div 2 + 1); turns three-colour mode on too
  --stops C1,C2,...    two or more colours instead, each optionally pinned to a letter
                       as COLOUR@N (the pins increase); the others spread evenly
  --space SPACE        rgb (default: the window's arithmetic), oklab or oklch
Format:
  --format NAME        html (default), bbcode, span, minimessage, ampersand (&#RRGGBB),
                       bukkit (&x&R&R&G&G&B&B), section (§x§R§R§G§G§B§B), ansi
                       (24-bit terminal colours) or json (Minecraft's text component)
  --bbcode             the same as --format bbcode
  --template TEXT      your own per-letter template: three %2.2x for red, green and blue,
                       then %s for the letter (%% for a per cent sign)
  --bold, --italic, --underline, --strikethrough
                       the styles, in the format's own form; html and bbcode have no
                       strikethrough
  --continuous         one ramp over all lines, not each line's own (the formats but
                       html and bbcode take line breaks)
  --lines              html and bbcode: the code box's lines instead, one per letter,
                       each ended by CR LF, without style tags
  --encoding ENC       html and bbcode: utf-8 (default) or windows-1251, in any case,
                       with or without the hyphen
Preview page (written in Windows-1251, as the window writes it; html and bbcode):
  --page FILE          write the page to FILE instead of the code to standard output
  --background COLOUR  background colour (default FFFFFF)
  --picture PATH       background picture instead of the colour
  --font NAME          font name (default "Times New Roman")
  --size PX            font size (default 12)
  The style options set the page font's styles.

  -h, --help           show this help
  --version            show the version

Exit status: 0 on success, 2 for bad options or text (nothing is written),
1 when the input cannot be read, the output cannot be written or memory runs out.
A reader of the output that goes early (| head) ends the program quietly by SIGPIPE.
)", language));
}

} // namespace ombrix::cli
