// SPDX-License-Identifier: MIT
#include "messages/messages.h"

#include "core/letters/utf8.h"
#include "messages/catalogue.h"
#include "messages/format.h"
#include "messages/markup_names.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrix::messages {
namespace {

// The message `id` in the language, its values filled in.
std::string say(Language l, const char* id, std::initializer_list<std::string_view> values = {})
{
    return formatted(translated(id, l), values);
}

std::string sayPlural(Language l, const char* singular, const char* plural, std::size_t n,
                      std::initializer_list<std::string_view> values)
{
    // The count n only picks the form; to appear in the message it must also be among the values,
    // as text.
    return formatted(translatedPlural(singular, plural, n, l), values);
}

bool isControl(char32_t c)
{
    // These are the controls below the space, with tab and line feed among them, then DEL (0x7F)
    // and the C1 range up to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "\xNN" for each byte.
std::string byteCodes(std::string_view bytes)
{
    std::string out;
    // The byte is taken as unsigned so that 0x9B prints as two digits; a negative char would widen
    // to int and print as FFFFFF9B.
    for (const unsigned char b : bytes) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
        out += buffer;
    }
    return out;
}

// A value as typed, made safe for one line of a UTF-8 terminal: bytes that are not UTF-8 and
// control characters (C1 too, whose U+009B a terminal takes for an escape) are shown by
// their codes.
std::string shown(std::string_view value)
{
    std::string out;
    const char* const end = value.data() + value.size();
    for (const char* p = value.data(); p != end;) {
        // A length of 0 marks a byte that starts no well-formed sequence. It is taken alone and
        // the scan resumes at the next byte, so the loop moves on each time and the valid text
        // after a bad byte is kept.
        const unsigned length = letters::wellFormedLength(p, end);
        const std::string_view piece(p, length == 0 ? 1 : length);
        // The length is tested first, so decodeUtf8 sees only well-formed sequences. A lone byte
        // 9B becomes "\x9B", while U+009B, encoded as two bytes, becomes "\xC2\x9B".
        out += length == 0 || isControl(letters::decodeUtf8(p).code) ? byteCodes(piece) : std::string(piece);
        p += piece.size();
    }
    return out;
}

std::string codePoint(char32_t c)
{
    char buffer[16];
    // Four digits is the least, not the most: a tab gives U+0009, and a character beyond the
    // 16-bit range gives five or six digits, as in U+1F600.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::string glyph(char32_t c)
{
    // Going through shown keeps a control character from reaching the terminal raw: U+0007 comes
    // out as "\x07".
    return shown(letters::encodeUtf8(c).view());
}

std::string decimal(std::uint64_t value)
{
    return std::to_string(value);
}

// The names a choice takes but the last, joined by commas, and the last.
std::pair<std::string, std::string> choices(std::string_view option)
{
    std::vector<std::string_view> names;
    // The option is compared as it is spelt here, and one that is neither of these two gets the
    // format names.
    if (option == "--encoding")
        names = {"utf-8", "windows-1251"};
    else if (option == "--space")
        names = {"rgb", "oklab", "oklch"};
    else
        names = formatChoices();
    // For --space this gives "rgb, oklab" and "oklch", which the message joins as "rgb, oklab or
    // oklch". Of two names, the first part is one name without a comma.
    std::string first;
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        first += (i == 0 ? "" : ", ") + std::string(names[i]);
    return {first, std::string(names.back())};
}

std::string characterMessage(const Failure& f, Language l)
{
    const std::string option = shown(f.option), position = decimal(f.position);
    const std::string code = codePoint(f.character), character = glyph(f.character);
    // An empty option means that the text itself is at fault, and only then does it matter whether
    // the position counts letters or characters; within an option's value it is called a character
    // either way.
    const bool ofText = f.option.empty(), byLetter = ofText && !f.byCharacter;
    // Each case has its whole sentence, since the sentence is the key of its translation; one put
    // together from parts would need an entry for each result.
    if (f.problem == Problem::notInCodePage) {
        if (byLetter)
            return say(l, "letter %s of the text, %s '%s', is not in the Windows-1251 code page", {position, code, character});
        if (ofText)
            return say(l, "character %s of the text, %s '%s', is not in the Windows-1251 code page",
                       {position, code, character});
        return say(l, "character %s of '%s', %s '%s', is not in the Windows-1251 code page",
                   {position, option, code, character});
    }
    if (byLetter)
        return say(l, "letter %s of the text is a control character, %s", {position, code});
    if (ofText)
        return say(l, "character %s of the text is a control character, %s", {position, code});
    return say(l, "character %s of '%s' is a control character, %s", {position, option, code});
}

std::string pinMessage(const Failure& f, Language l)
{
    const std::string stop = decimal(f.item), option = shown(f.option), letter = decimal(f.letter);
    if (f.line == 0)
        return say(l, "stop %s of '%s' is on letter %s, and the text has %s letters",
                   {stop, option, letter, decimal(f.letters)});
    return say(l, "stop %s of '%s' is on letter %s, and line %s has %s letters",
               {stop, option, letter, decimal(f.line), decimal(f.letters)});
}

// The failures to read or write, of a file or of a standard stream (an empty `file`).
std::string streamMessage(const Failure& f, Language l)
{
    const std::string file = shown(f.file), detail = shown(f.detail);
    // An empty file name stands for the standard stream, so a failure on a named file must carry
    // its name or the message will blame standard input or output.
    const bool standard = f.file.empty();
    if (f.problem == Problem::cannotRead)
        return standard ? say(l, "cannot read standard input: %s", {detail}) : say(l, "cannot read '%s': %s", {file, detail});
    if (f.problem == Problem::cannotWrite)
        return standard ? say(l, "cannot write standard output: %s", {detail})
                        : say(l, "cannot write '%s': %s", {file, detail});
    // What remains is readerGone, the third problem that message sends here; it has no detail to
    // show.
    return standard ? say(l, "the reader of standard output has gone") : say(l, "the reader of '%s' has gone", {file});
}

} // namespace

std::string message(const Failure& f, Language l)
{
    // Texts from the failure pass through shown before they enter a message, and numbers through
    // decimal. A new case should do the same, or a control character or line break in a typed
    // value could split the message or act on the terminal.
    const std::string option = shown(f.option), value = shown(f.value);
    switch (f.problem) {
    case Problem::unknownOption:
        return say(l, "unknown option '%s'; see 'ombrix-code --help'", {option});
    case Problem::missingArgument:
        return say(l, "option '%s' needs a value", {option});
    case Problem::badColour:
        return say(l, "'%s' takes a colour as #RRGGBB or RRGGBB, not '%s'", {option, value});
    case Problem::badNumber:
        return say(l, "'%s' takes a whole number from %s to %s, not '%s'",
                   {option, decimal(f.least), decimal(f.most), value});
    case Problem::badChoice: {
        // The option goes in as it came, not as shown, because choices compares it with the plain
        // names.
        const auto [first, last] = choices(f.option);
        return say(l, "'%s' takes %s or %s, not '%s'", {option, first, last, value});
    }
    case Problem::badStop:
        return say(l, "'%s' takes colours as COLOUR or COLOUR@LETTER, separated by commas, and item %s, '%s', is neither",
                   {option, decimal(f.item), value});
    case Problem::tooFewStops:
        return say(l, "'%s' takes at least 2 colours, not '%s'", {option, value});
    case Problem::tooManyStops:
        return say(l, "'%s' takes at most %s colours", {option, decimal(f.most)});
    case Problem::pinsNotIncreasing:
        return say(l, "the letters of '%s' must increase, and stop %s, on letter %s, is not after the stop before it",
                   {option, decimal(f.item), decimal(f.letter)});
    case Problem::badLetter:
        return say(l, "'%s' takes a letter number, 1 or more, not '%s'", {option, value});
    case Problem::extraArgument:
        return say(l, "one text only, and '%s' would be a second; put the text in quotes", {value});
    case Problem::needsOption:
        return say(l, "'%s' works only with '%s'", {option, shown(f.otherOption)});
    case Problem::conflict:
        return say(l, "'%s' cannot go with '%s'", {option, shown(f.otherOption)});
    case Problem::emptyValue:
        return say(l, "'%s' takes a value that is not empty", {option});
    // The position counts bytes here, as text that is not valid UTF-8 cannot be counted in
    // characters throughout.
    case Problem::invalidUtf8:
        if (f.option.empty())
            return say(l, "the text is not valid UTF-8 (byte %s)", {decimal(f.position)});
        return say(l, "'%s' is not valid UTF-8 (byte %s)", {option, decimal(f.position)});
    case Problem::notInCodePage:
    case Problem::controlCharacter:
        return characterMessage(f, l);
    case Problem::tooShort:
        // The count is passed twice, once to pick the form and once to fill it. In English only 1
        // takes the singular, so an empty text "has 0 letters".
        return sayPlural(l, "the text has %s letter; it needs at least 2", "the text has %s letters; it needs at least 2",
                         f.letters, {decimal(f.letters)});
    case Problem::tooShortForThree:
        return say(l, "three colours need a text of at least 3 letters; it has %s", {decimal(f.letters)});
    case Problem::tooShortForStops:
        // Numbered directives let the first value appear twice: with 4 stops and 3 letters it
        // reads "4 colours of '--stops' need a text of at least 4 letters; it has 3". Plain "%s"
        // would take the next value each time.
        return say(l, "%1$s colours of '%2$s' need a text of at least %1$s letters; it has %3$s",
                   {decimal(f.most), option, decimal(f.letters)});
    case Problem::atOutOfRange:
        return say(l, "'%s' takes a letter number from 1 to %s, the text's length, not '%s'",
                   {option, decimal(f.most), value});
    case Problem::pinOutOfRange:
        return pinMessage(f, l);
    case Problem::lineBreak:
        return say(l, "character %s of the text is a line break, which the format '%s' cannot hold",
                   {decimal(f.position), shown(f.format)});
    case Problem::lineTooShort:
        return sayPlural(l, "line %s of the text has %s letter; every line needs at least 2",
                         "line %s of the text has %s letters; every line needs at least 2", f.letters,
                         {decimal(f.line), decimal(f.letters)});
    case Problem::sectionSign:
        return say(l, "character %s of the text is '§', which Minecraft reads as the start of a code; the format '%s' "
                      "cannot hold it",
                   {decimal(f.position), shown(f.format)});
    case Problem::styleUnsupported:
        return say(l, "'%s' has no form in the format '%s'", {option, shown(f.format)});
    case Problem::badTemplate:
        // The doubled signs come out as "%x" and "%s" in the message. A single "%s" there would
        // use up the option or the value meant for another place.
        return say(l, "'%s' takes a template with three %%x fields (red, green, blue) and then %%s (the letter), not '%s'",
                   {option, value});
    case Problem::cannotRead:
    case Problem::cannotWrite:
    case Problem::readerGone:
        return streamMessage(f, l);
    case Problem::outOfMemory:
        return say(l, "not enough memory for the text");
    }
    // Each problem in the enum returns above, so this is reached only by a value outside it, which
    // gives an empty message. With no default in the switch, a compiler that checks enum switches
    // can point out a problem added without its text.
    return {};
}

} // namespace ombrix::messages
