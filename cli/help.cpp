// SPDX-License-Identifier: MIT
// The text of --help.
#include "cli/messages.h"

namespace ombrix::cli {

namespace {

constexpr const char* englishHelp = R"(Usage: ombrix-code [OPTION]... [TEXT]
Writes colour-ramp markup for TEXT: every letter in a colour of its own, running from
one colour to the next. Without TEXT, or with "-", reads the text from standard input
(UTF-8; one line feed at its end is not part of the text). The output is what the Ombrix
window copies: its code on one line, in HTML unless --bbcode is given.

Colours (#RRGGBB or RRGGBB):
  --from COLOUR        start colour (default #FFFFFF)
  --to COLOUR          end colour (default #000000)
  --middle COLOUR      three-colour mode with this middle colour (default #808080)
  --at N               the letter that takes the middle colour, 1 to the text's length
                       (default the middle letter: (length - 1) div 2 + 1); turns
                       three-colour mode on by itself too
Code:
  --bbcode             BBCode instead of HTML
  --bold, --italic, --underline
                       wrap the code in the style tags
  --lines              the code box's lines instead: one per letter, each ended by CR LF,
                       without style tags
  --encoding ENC       utf-8 (default) or windows-1251, for standard output
Preview page (written in Windows-1251, as the window writes it):
  --page FILE          write the page to FILE instead of the code to standard output
  --background COLOUR  background colour (default #FFFFFF)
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

constexpr const char* russianHelp = R"(Использование: ombrix-code [ПАРАМЕТР]... [ТЕКСТ]
Пишет код омбрикса для ТЕКСТА: каждая буква своего цвета, цвета плавно переходят
один в другой. Без ТЕКСТА или с «-» читает текст со стандартного ввода (UTF-8; один
перевод строки в конце не входит в текст). Вывод — то, что копирует окно Ombrix:
код одной строкой, HTML, если не задан --bbcode.

Цвета (#RRGGBB или RRGGBB):
  --from ЦВЕТ          начальный цвет (по умолчанию #FFFFFF)
  --to ЦВЕТ            конечный цвет (по умолчанию #000000)
  --middle ЦВЕТ        режим трёх цветов с этим промежуточным цветом (по умолчанию #808080)
  --at N               буква промежуточного цвета, от 1 до длины текста (по умолчанию
                       средняя: (длина - 1) div 2 + 1); сам по себе тоже включает
                       режим трёх цветов
Код:
  --bbcode             BBCode вместо HTML
  --bold, --italic, --underline
                       обернуть код в теги стиля
  --lines              строки поля кода: по одной на букву, каждая с CR LF, без тегов стиля
  --encoding КОДИРОВКА utf-8 (по умолчанию) или windows-1251, для стандартного вывода
Страница просмотра (в Windows-1251, как её пишет окно):
  --page ФАЙЛ          записать страницу в ФАЙЛ вместо кода на стандартный вывод
  --background ЦВЕТ    цвет фона (по умолчанию #FFFFFF)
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

std::string helpText(Language language)
{
    return language == Language::russian ? russianHelp : englishHelp;
}

} // namespace ombrix::cli
