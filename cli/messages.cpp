// SPDX-License-Identifier: MIT
#include "cli/messages.h"

#include "core/letters/utf8.h"

#include <cstdio>
#include <string_view>

#ifndef OMBRIX_VERSION
#define OMBRIX_VERSION "unknown"
#endif

namespace ombrix::cli {
namespace {

std::string codePoint(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// A value as typed, made safe for one line of a terminal: bytes that are not UTF-8 and
// control characters are shown by their codes.
std::string shown(std::string_view value)
{
    std::string out;
    for (unsigned char b : value) {
        if (b < 0x20 || b == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string character(char32_t c, Language l)
{
    std::string out = codePoint(c) + (l == Language::russian ? " «" : " '");
    out += letters::encodeUtf8(c).view();
    return out + (l == Language::russian ? "»" : "'");
}

std::string n(std::size_t value)
{
    return std::to_string(value);
}

std::string q(std::string_view text, Language l)
{
    const bool ru = l == Language::russian;
    std::string out(ru ? "«" : "'");
    out += shown(text);
    out += ru ? "»" : "'";
    return out;
}

// The file a failure to read or write names, quoted; `standard` where it was a standard stream.
std::string file(const Failure& f, const char* standard, Language l)
{
    return f.value.empty() ? std::string(standard) : q(f.value, l);
}

// The names an option that takes a choice takes, the last two joined by `or`.
std::string choices(std::string_view option, std::string_view orWord)
{
    const std::string_view names = option == "--encoding" ? "utf-8|windows-1251"
        : option == "--space"                              ? "rgb|oklab|oklch"
                                                           : "html|bbcode|span|minimessage|ampersand|bukkit|section|ansi|json";
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t bar = names.find('|', start);
        out += names.substr(start, bar - start);
        if (bar == std::string_view::npos)
            return out;
        out += names.find('|', bar + 1) == std::string_view::npos ? orWord : std::string_view(", ");
        start = bar + 1;
    }
}

std::string english(const Failure& f)
{
    const Language l = Language::english;
    const std::string where = f.option.empty() ? "the text" : q(f.option, l);
    const bool byLetter = f.option.empty() && !f.byCharacter;
    switch (f.problem) {
    case Problem::unknownOption:
        return "unknown option " + q(f.option, l) + "; see 'ombrix-code --help'";
    case Problem::missingArgument:
        return "option " + q(f.option, l) + " needs a value";
    case Problem::badColour:
        return q(f.option, l) + " takes a colour as #RRGGBB or RRGGBB, not " + q(f.value, l);
    case Problem::badNumber:
        return q(f.option, l) + " takes a whole number from " + n(f.low) + " to " + n(f.high) + ", not " + q(f.value, l);
    case Problem::badChoice:
        return q(f.option, l) + " takes " + choices(f.option, " or ") + ", not " + q(f.value, l);
    case Problem::badStop:
        return q(f.option, l) + " takes colours as COLOUR or COLOUR@LETTER, separated by commas, and item " + n(f.number)
            + ", " + q(f.value, l) + ", is neither";
    case Problem::tooFewStops:
        return q(f.option, l) + " takes at least 2 colours, not " + q(f.value, l);
    case Problem::tooManyStops:
        return q(f.option, l) + " takes at most " + n(f.high) + " colours";
    case Problem::pinsNotIncreasing:
        return "the letters of " + q(f.option, l) + " must increase, and stop " + n(f.number) + ", on letter "
            + n(f.high) + ", is not after the stop before it";
    case Problem::badLetter:
        return q(f.option, l) + " takes a letter number, 1 or more, not " + q(f.value, l);
    case Problem::extraArgument:
        return "one text only, and " + q(f.value, l) + " would be a second; put the text in quotes";
    case Problem::needsOption:
        return q(f.option, l) + " works only with " + q(f.value, l);
    case Problem::conflict:
        return q(f.option, l) + " cannot go with " + q(f.value, l);
    case Problem::emptyValue:
        return q(f.option, l) + " takes a value that is not empty";
    case Problem::invalidUtf8:
        return where + " is not valid UTF-8 (byte " + n(f.number) + ")";
    case Problem::notInCodePage:
        return (byLetter ? "letter " + n(f.number) + " of the text, " : "character " + n(f.number) + " of " + where + ", ")
            + character(f.character, l) + ", is not in the Windows-1251 code page";
    case Problem::controlCharacter:
        return (byLetter ? "letter " + n(f.number) + " of the text" : "character " + n(f.number) + " of " + where)
            + " is a control character, " + codePoint(f.character);
    case Problem::tooShort:
        return "the text has " + n(f.number) + (f.number == 1 ? " letter" : " letters") + "; it needs at least 2";
    case Problem::tooShortForThree:
        return "three colours need a text of at least 3 letters; it has " + n(f.number);
    case Problem::tooShortForStops:
        return n(f.high) + " colours of " + q(f.option, l) + " need a text of at least " + n(f.high)
            + " letters; it has " + n(f.number);
    case Problem::atOutOfRange:
        return "'--at' takes a letter number from 1 to " + n(f.high) + ", the text's length, not " + q(f.value, l);
    case Problem::pinOutOfRange:
        return "stop " + n(f.number) + " of " + q(f.option, l) + " is on letter " + n(f.high) + ", and "
            + (f.low == 0 ? std::string("the text") : "line " + n(f.low)) + " has " + f.value + " letters";
    case Problem::lineBreak:
        return "character " + n(f.number) + " of the text is a line break, which the format " + q(f.value, l)
            + " cannot hold";
    case Problem::sectionSign:
        return "character " + n(f.number) + " of the text is '§', which Minecraft reads as the start of a code; the format "
            + q(f.value, l) + " cannot hold it";
    case Problem::lineTooShort:
        return "line " + n(f.low) + " of the text has " + n(f.number) + (f.number == 1 ? " letter" : " letters")
            + "; every line needs at least 2";
    case Problem::styleUnsupported:
        return q(f.option, l) + " has no form in the format " + q(f.value, l);
    case Problem::badTemplate:
        return "'--template' takes a template with three %x fields (red, green, blue) and then %s (the letter), not "
            + q(f.value, l);
    case Problem::cannotRead:
        return "cannot read " + file(f, "standard input", l) + ": " + f.detail;
    case Problem::cannotWrite:
        return "cannot write " + file(f, "standard output", l) + ": " + f.detail;
    case Problem::readerGone:
        return "the reader of " + file(f, "standard output", l) + " has gone";
    }
    return {};
}

std::string russian(const Failure& f)
{
    const Language l = Language::russian;
    const std::string where = f.option.empty() ? "текст" : "значение " + q(f.option, l);
    const std::string inWhat = f.option.empty() ? " текста" : " в значении " + q(f.option, l);
    const bool byLetter = f.option.empty() && !f.byCharacter;
    switch (f.problem) {
    case Problem::unknownOption:
        return "неизвестный параметр " + q(f.option, l) + "; см. «ombrix-code --help»";
    case Problem::missingArgument:
        return "параметру " + q(f.option, l) + " нужно значение";
    case Problem::badColour:
        return q(f.option, l) + " принимает цвет вида #RRGGBB или RRGGBB, а не " + q(f.value, l);
    case Problem::badNumber:
        return q(f.option, l) + " принимает целое число от " + n(f.low) + " до " + n(f.high) + ", а не " + q(f.value, l);
    case Problem::badChoice:
        return q(f.option, l) + " принимает " + choices(f.option, " или ") + ", а не " + q(f.value, l);
    case Problem::badStop:
        return q(f.option, l) + " принимает цвета вида ЦВЕТ или ЦВЕТ@БУКВА через запятую, а элемент " + n(f.number)
            + ", " + q(f.value, l) + ", ни то ни другое";
    case Problem::tooFewStops:
        return q(f.option, l) + " принимает не меньше 2 цветов, а не " + q(f.value, l);
    case Problem::tooManyStops:
        return q(f.option, l) + " принимает не больше " + n(f.high) + " цветов";
    case Problem::pinsNotIncreasing:
        return "буквы в " + q(f.option, l) + " должны возрастать, а цвет " + n(f.number) + " на букве " + n(f.high)
            + " стоит не после цвета перед ним";
    case Problem::badLetter:
        return q(f.option, l) + " принимает номер буквы, 1 или больше, а не " + q(f.value, l);
    case Problem::extraArgument:
        return "текст может быть только один, а " + q(f.value, l) + " был бы вторым; возьмите текст в кавычки";
    case Problem::needsOption:
        return q(f.option, l) + " действует только вместе с " + q(f.value, l);
    case Problem::conflict:
        return q(f.option, l) + " нельзя сочетать с " + q(f.value, l);
    case Problem::emptyValue:
        return "значение " + q(f.option, l) + " не может быть пустым";
    case Problem::invalidUtf8:
        return where + " не в кодировке UTF-8 (байт " + n(f.number) + ")";
    case Problem::notInCodePage:
        return (byLetter ? "буквы " + n(f.number) + " текста, " : "символа " + n(f.number) + inWhat + ", ")
            + character(f.character, l) + ", нет в кодовой странице Windows-1251";
    case Problem::controlCharacter:
        return (byLetter ? "буква " + n(f.number) + " текста" : "символ " + n(f.number) + inWhat)
            + " — управляющий символ, " + codePoint(f.character);
    case Problem::tooShort:
        return "букв в тексте: " + n(f.number) + "; нужно не меньше 2";
    case Problem::tooShortForThree:
        return "для трёх цветов нужно не меньше 3 букв; букв в тексте: " + n(f.number);
    case Problem::tooShortForStops:
        return "для " + n(f.high) + " цветов " + q(f.option, l) + " нужно не меньше " + n(f.high)
            + " букв; букв в тексте: " + n(f.number);
    case Problem::atOutOfRange:
        return "«--at» принимает номер буквы от 1 до " + n(f.high) + " (длины текста), а не " + q(f.value, l);
    case Problem::pinOutOfRange:
        return "цвет " + n(f.number) + " в " + q(f.option, l) + " стоит на букве " + n(f.high) + ", а букв "
            + (f.low == 0 ? std::string("в тексте") : "в строке " + n(f.low)) + ": " + f.value;
    case Problem::lineBreak:
        return "символ " + n(f.number) + " текста — перевод строки, а в формате " + q(f.value, l) + " его быть не может";
    case Problem::sectionSign:
        return "символ " + n(f.number) + " текста — «§», с которого в Minecraft начинается код; в формате " + q(f.value, l)
            + " его быть не может";
    case Problem::lineTooShort:
        return "букв в строке " + n(f.low) + " текста: " + n(f.number) + "; в каждой строке нужно не меньше 2";
    case Problem::styleUnsupported:
        return "у " + q(f.option, l) + " нет записи в формате " + q(f.value, l);
    case Problem::badTemplate:
        return "«--template» принимает шаблон с тремя полями %x (красный, зелёный, синий) и затем %s (буква), а не "
            + q(f.value, l);
    case Problem::cannotRead:
        return "не удалось прочитать " + file(f, "стандартный ввод", l) + ": " + f.detail;
    case Problem::cannotWrite:
        return "не удалось записать " + file(f, "стандартный вывод", l) + ": " + f.detail;
    case Problem::readerGone:
        return "читатель " + file(f, "стандартного вывода", l) + " ушёл";
    }
    return {};
}

} // namespace

int exitCode(const Failure& failure)
{
    const Problem p = failure.problem;
    return p == Problem::cannotRead || p == Problem::cannotWrite || p == Problem::readerGone ? 1 : 2;
}

Language messageLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value)
            return std::string_view(value).starts_with("ru") ? Language::russian : Language::english;
    }
    return Language::english;
}

std::string errorLine(const Failure& failure, Language language)
{
    return "ombrix-code: " + (language == Language::russian ? russian(failure) : english(failure)) + "\n";
}

std::string versionText()
{
    return "ombrix-code " OMBRIX_VERSION "\n";
}

} // namespace ombrix::cli
