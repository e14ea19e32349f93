// SPDX-License-Identifier: MIT
// The text of --help.
#include "cli/messages.h"

namespace ombrix::cli {

namespace {

// A raw string, so quotes, per cent signs and line breaks stand here just as they are printed. The
// first line follows the opening bracket directly, which keeps a blank line from leading the help,
// and a closing bracket followed at once by a double quote would end the literal early. It must
// not serve as a printf format: the %% is what the user types in a template. Descriptions begin
// after 23 columns, and options too long for that have theirs on the next line. The names of
// formats, spaces and encodings repeat the lists in choices() and have to change with them.
constexpr const char* englishHelp = R"(Usage: ombrix-code [OPTION]... [TEXT]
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
1 when the input cannot be read or the output cannot be written. A reader of the
output that goes early (| head) ends the program quietly by SIGPIPE.
)";

// The same options, defaults and exit codes as in the English help, in the same order, so an edit
// to one text needs its twin here. Option names and the values to be typed stay in Latin letters,
// as choices() lists them in both languages; only placeholders such as ЦВЕТ and ФАЙЛ are
// translated. The 23 columns before a description count characters, not bytes, since a Cyrillic
// letter takes two bytes in UTF-8. The rule for --at rounds down: 5 letters give (5 - 1) div 2 + 1
// = 3, and 4 letters give 3 div 2 + 1 = 2.
constexpr const char* russianHelp = R"(Использование: ombrix-code [ПАРАМЕТР]... [ТЕКСТ]
Пишет код цветного перехода для ТЕКСТА: каждая буква своего цвета, цвета плавно
переходят один в другой. Без ТЕКСТА или с «-» читает текст со стандартного ввода
(UTF-8; один перевод строки в конце не входит в текст). Буква — целая графема: эмодзи
с модификаторами, флаг, буква с ударением получают один цвет. В HTML и BBCode текст
целиком из Windows-1251 даёт ровно то, что копирует окно Ombrix.

Цвета (RRGGBB или #RRGGBB):
  --from ЦВЕТ          начальный цвет (по умолчанию FFFFFF)
  --to ЦВЕТ            конечный цвет (по умолчанию 000000)
  --middle ЦВЕТ        режим трёх цветов с этим промежуточным цветом (по умолчанию 808080)
  --at N               буква промежуточного цвета (по умолчанию средняя:
                       (длина - 1) div 2 + 1); сама по себе тоже включает три цвета
  --stops Ц1,Ц2,...    вместо них два цвета или больше, любой можно закрепить за буквой:
                       ЦВЕТ@N (номера возрастают); остальные распределяются поровну
  --space ПРОСТРАНСТВО rgb (по умолчанию: арифметика окна), oklab или oklch
Формат:
  --format ИМЯ         html (по умолчанию), bbcode, span, minimessage, ampersand
                       (&#RRGGBB), bukkit (&x&R&R&G&G&B&B), section (§x§R§R§G§G§B§B),
                       ansi (24-битные цвета терминала) или json (текст Minecraft)
  --bbcode             то же, что --format bbcode
  --template ТЕКСТ     свой шаблон буквы: три %2.2x для красного, зелёного и синего,
                       затем %s для буквы (%% — знак процента)
  --bold, --italic, --underline, --strikethrough
                       стили в записи формата; у html и bbcode нет зачёркивания
  --continuous         один переход на все строки, а не свой в каждой (переводы строк
                       принимают все форматы, кроме html и bbcode)
  --lines              html и bbcode: строки поля кода, по одной на букву, каждая
                       с CR LF, без тегов стиля
  --encoding КОДИРОВКА html и bbcode: utf-8 (по умолчанию) или windows-1251, в любом
                       регистре, с дефисом или без
Страница просмотра (в Windows-1251, как её пишет окно; html и bbcode):
  --page ФАЙЛ          записать страницу в ФАЙЛ вместо кода на стандартный вывод
  --background ЦВЕТ    цвет фона (по умолчанию FFFFFF)
  --picture ПУТЬ       фоновый рисунок вместо цвета
  --font ИМЯ           имя шрифта (по умолчанию «Times New Roman»)
  --size PX            размер шрифта (по умолчанию 12)
  Параметры стиля задают стиль шрифта страницы.

  -h, --help           показать эту справку
  --version            показать версию

Код возврата: 0 — успех, 2 — неверные параметры или текст (ничего не записано),
1 — не удалось прочитать ввод или записать вывод. Если читатель вывода уходит
раньше (| head), программа молча завершается сигналом SIGPIPE.
)";

} // namespace

// Copies the chosen text into a string of its own, which the caller may keep or change without
// touching the constants. Both texts already end in a line feed, as errorLine() and versionText()
// do, so one more at the end would print an empty line. The exit codes that the texts promise are
// those of exitCode(), 1 for input and output and 2 for the rest.
std::string helpText(Language language)
{
    // English is the answer for every value but russian, the same fallback as in messageLanguage()
    // and errorLine(). A third language would show English here until it gets a branch.
    return language == Language::russian ? russianHelp : englishHelp;
}

} // namespace ombrix::cli
