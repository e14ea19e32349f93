// SPDX-License-Identifier: MIT
#include "core/rich_text.h"

#include "core/code_lines.h"
#include "core/colour_template.h"
#include "core/cp1251.h"
#include "core/entities.h"
#include "core/hex.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace ombrix {
namespace {

constexpr std::string_view spaceLine = "&nbsp;";

// A colour element as a code type's colour-letter template writes it: what stands before the
// six hex digits, between them and the letters, and after the letters.
struct ColourElement {
    ColourElement(std::string_view before, std::string_view after, std::string_view closing)
        : beforeDigits(before), afterDigits(after), close(closing), head(before.size() + 6 + after.size()),
          shortest(head + closing.size())
    {
    }
    std::string_view beforeDigits;
    std::string_view afterDigits;
    std::string_view close;
    std::size_t head;      // where the letters begin
    std::size_t shortest;  // the size of an element without letters
};

// The colour elements of both code types, taken from their templates.
const std::vector<ColourElement>& colourElements()
{
    static const std::array<ColourTemplate, 2> templates{ColourTemplate(htmlCodeType.colorFmt),
                                                         ColourTemplate(bbCodeType.colorFmt)};
    static const std::vector<ColourElement> elements = [] {
        std::vector<ColourElement> found;
        for (const ColourTemplate& colourTemplate : templates) {
            if (const auto layout = colourTemplate.fixedLayout())
                found.emplace_back(layout->prefix, layout->middle, layout->suffix);
        }
        return found;
    }();
    return elements;
}

// A letter's colour as its line gives it: its six digits in upper case, as they stand in
// memory, in the first six bytes of a word; or none.
struct LineColour {
    bool coloured = false;
    std::uint64_t digits = 0;
};

// The six bytes at `at` in upper case when they are hexadecimal digits of either case, all at
// once; `readable` says whether two more bytes may be read after them.
std::optional<std::uint64_t> upperHexDigits(const char* at, bool readable)
{
    constexpr auto bytes = [](std::uint64_t b) { return b * 0x0101010101010101u; };
    constexpr std::uint64_t six = std::endian::native == std::endian::little ? 0x0000FFFFFFFFFFFFu : 0xFFFFFFFFFFFF0000u;
    constexpr std::uint64_t high = bytes(0x80) & six;
    std::uint64_t x = 0;
    // One load of eight: six bytes stored apart and read as one would wait for both stores.
    if (readable)
        std::memcpy(&x, at, 8);
    else
        std::memcpy(&x, at, 6);
    x &= six;  // the two bytes after the digits carry into nothing
    if ((x & high) != 0)  // a byte from 0x80 up
        return std::nullopt;
    // Per byte, its top bit set when the byte lies in a range; no byte carries into the next.
    const std::uint64_t digit = (x + bytes(0x80 - '0')) & ~(x + bytes(0x7F - '9'));
    const std::uint64_t lower = x | bytes(0x20);
    const std::uint64_t letter = (lower + bytes(0x80 - 'a')) & ~(lower + bytes(0x7F - 'f'));
    if (((digit | letter) & high) != high)
        return std::nullopt;
    return x & ~((letter & high) >> 2);  // 0x20 off for each letter
}

template <typename Word>
bool sameWord(const char* a, const char* b)
{
    Word x = 0;
    Word y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// Whether `at` holds `part`: inline, in words that may overlap, since the parts of every
// line are short.
[[gnu::always_inline]] inline bool holds(const char* at, std::string_view part)
{
    const char* b = part.data();
    const std::size_t size = part.size();
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            if (!sameWord<std::uint64_t>(at + i, b + i))
                return false;
        }
        return sameWord<std::uint64_t>(at + size - 8, b + size - 8);
    }
    if (size >= 4)
        return sameWord<std::uint32_t>(at, b) && sameWord<std::uint32_t>(at + size - 4, b + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (at[i] != b[i])
            return false;
    }
    return true;
}

// When the line is a colour element of either type: its colour, and its letters left in `line`.
[[gnu::always_inline]] inline bool colourElement(const std::vector<ColourElement>& elements, std::string_view& line,
                                                 LineColour& colour)
{
    for (const ColourElement& element : elements) {
        const char* const at = line.data();
        const std::size_t digitsAt = element.beforeDigits.size();
        if (line.size() < element.shortest || !holds(at, element.beforeDigits)
            || !holds(at + digitsAt + 6, element.afterDigits) || !holds(at + line.size() - element.close.size(), element.close))
            continue;
        const std::optional<std::uint64_t> digits =
            upperHexDigits(at + digitsAt, line.size() >= digitsAt + 8);
        if (!digits)
            continue;
        colour.digits = *digits;
        colour.coloured = true;
        line = line.substr(element.head, line.size() - element.shortest);
        return true;
    }
    return false;
}

// The character that an entity of ours at the start of `text` stands for, and its length.
std::pair<char, std::size_t> letterAt(std::string_view text)
{
    if (text.front() == '&') {
        for (const CharEntity& entity : charEntities) {
            if (text.starts_with(entity.text))
                return {static_cast<char>(entity.code), entity.text.size()};
        }
    }
    return {text.front(), 1};
}

// Calls letter(c, colour) for each letter that the code box's lines stand for, and
// line(size) before the letters of each line.
template <typename Line, typename Letter>
void forEachLetter(std::string_view codeBoxText, Line&& line, Letter&& letter)
{
    const std::vector<ColourElement>& elements = colourElements();
    const LineColour none;
    forEachLine(codeBoxText, [&](std::string_view text) {
        line(text.size());
        if (text == spaceLine)
            return letter(' ', none);
        LineColour colour;
        colourElement(elements, text, colour);
        if (text.size() == 1)  // as nearly every line: a letter that is no entity
            return letter(text.front(), colour);
        while (!text.empty()) {
            const auto [c, length] = letterAt(text);
            letter(c, colour);
            text.remove_prefix(length);
        }
    });
}

// A byte from 0x80 up, written as it is (Windows-1251) or in UTF-8.
char* asCp1251(char* out, unsigned char byte)
{
    *out = static_cast<char>(byte);
    return out + 1;
}

class AsUtf8 {
public:
    char* operator()(char* out, unsigned char byte) const
    {
        const std::array<char, 4>& utf8 = table_[byte];
        std::memcpy(out, utf8.data(), 4);
        return out + utf8[3];
    }

private:
    const std::array<std::array<char, 4>, 256>& table_ = cp1251Utf8Table();
};

// Bytes written through a pointer into a sink, with room asked for ahead. `mark` is a place
// in the bytes written, or null, that moves with them when the sink moves them.
template <typename Upper>
class Output {
public:
    Output(ByteSink& sink, Upper upper) : sink_(sink), upper_(upper) {}
    // Room for `more` bytes, and sixteen more that a letter's UTF-8 form may write past its end.
    void need(std::size_t more)
    {
        if (static_cast<std::size_t>(end_ - at_) >= more + 16)
            return;
        const ByteSink::Room room = sink_.grow(at_, more + 16);
        if (mark != nullptr)
            mark = room.at - (at_ - mark);
        at_ = room.at;
        end_ = room.end;
    }
    void put(std::string_view text)
    {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    // Six digits, as a word whose two last bytes the next bytes written replace.
    void putDigits(std::uint64_t digits)
    {
        std::memcpy(at_, &digits, 8);
        at_ += 6;
    }
    void letter(char c)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            at_ = upper_(at_, static_cast<unsigned char>(c));
        else
            *at_++ = c;
    }
    char* at() const { return at_; }
    void moveTo(char* at) { at_ = at; }
    void finish() { sink_.finish(at_); }

    char* mark = nullptr;

private:
    ByteSink& sink_;
    Upper upper_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

// The HTML fragment, letter by letter. A space that follows a space written as a space, or
// opens the fragment, is written as "&nbsp;", and so is a space that ends it: no reader then
// collapses a run or drops a space at either end. The output's mark is the last letter while
// that is a space written as a space.
template <typename Upper>
class HtmlWriter {
public:
    HtmlWriter(ByteSink& sink, Upper upper, Styles styles) : out_(sink, upper), styles_(styles)
    {
        out_.need(wrapOpen.size() + 32);
        out_.put(wrapOpen);
        out_.put(styles_.underline ? htmlCodeType.underlineOpen : "");
        out_.put(styles_.italic ? htmlCodeType.italicOpen : "");
        out_.put(styles_.bold ? htmlCodeType.boldOpen : "");
    }

    // Room for the letters of a line of `size` bytes: each becomes at most its element and six bytes.
    void line(std::size_t size) { out_.need(letterOpen.size() + 8 + letterClose.size() + 6 * size); }
    void reserve(std::size_t size) { out_.need(size); }

    void letter(char c, const LineColour& colour)
    {
        if (colour.coloured) {
            out_.put(letterOpen);
            out_.putDigits(colour.digits);
            out_.put("\">");
        }
        if (c == ' ')
            space();
        else
            escaped(c);
        if (colour.coloured)
            out_.put(letterClose);
    }

    void finish()
    {
        out_.need(nbsp.size() + 32);
        if (out_.mark != nullptr) {  // the last letter is a space written as a space
            char* const after = out_.mark + 1;
            std::memmove(after + nbsp.size() - 1, after, static_cast<std::size_t>(out_.at() - after));
            std::memcpy(out_.mark, nbsp.data(), nbsp.size());
            out_.moveTo(out_.at() + nbsp.size() - 1);
        }
        out_.put(styles_.bold ? htmlCodeType.boldClose : "");
        out_.put(styles_.italic ? htmlCodeType.italicClose : "");
        out_.put(styles_.underline ? htmlCodeType.underlineClose : "");
        out_.put(wrapClose);
        out_.finish();
    }

private:
    static constexpr std::string_view wrapOpen = "<span style=\"white-space:pre-wrap\">";
    static constexpr std::string_view wrapClose = "</span>";
    static constexpr std::string_view letterOpen = "<span style=\"color:#";
    static constexpr std::string_view letterClose = "</span>";
    static constexpr std::string_view nbsp = "&nbsp;";

    void space()
    {
        if (first_ || out_.mark != nullptr) {
            out_.put(nbsp);
            out_.mark = nullptr;
        } else {
            out_.mark = out_.at();
            out_.letter(' ');
        }
        first_ = false;
    }

    void escaped(char c)
    {
        switch (c) {
        case '&': out_.put("&amp;"); break;
        case '<': out_.put("&lt;"); break;
        case '>': out_.put("&gt;"); break;
        case '"': out_.put("&quot;"); break;
        default: out_.letter(c);
        }
        first_ = false;
        out_.mark = nullptr;
    }

    Output<Upper> out_;
    Styles styles_;
    bool first_ = true;  // no letter written yet
};

} // namespace

std::vector<ColouredLetter> colouredLetters(std::string_view codeBoxText)
{
    std::vector<ColouredLetter> letters;
    letters.reserve(codeBoxText.size() / 16);
    forEachLetter(codeBoxText, [](std::size_t) {}, [&letters](char c, const LineColour& colour) {
        char digits[8] = {};
        std::memcpy(digits, &colour.digits, 8);
        int channels[3] = {};
        for (std::size_t i = 0; i < 6 && colour.coloured; ++i)
            channels[i / 2] = channels[i / 2] * 16 + hexValue(digits[i]).value_or(0);
        letters.push_back({c, colour.coloured, rgb(channels[0], channels[1], channels[2])});
    });
    return letters;
}

std::string colouredLettersHtml(const std::vector<ColouredLetter>& letters, Styles styles)
{
    std::string html;
    ResizingSink sink(html);
    HtmlWriter writer(sink, asCp1251, styles);
    for (const ColouredLetter& letter : letters) {
        LineColour colour;
        colour.coloured = letter.coloured;
        std::string digits;
        appendHexColour(digits, letter.colour);
        std::memcpy(&colour.digits, digits.data(), 6);
        writer.line(1);
        writer.letter(letter.letter, colour);
    }
    writer.finish();
    return html;
}

std::string plainLetters(const std::vector<ColouredLetter>& letters)
{
    std::string text;
    text.reserve(letters.size());
    for (const ColouredLetter& letter : letters)
        text.push_back(letter.letter);
    return text;
}

void writeColouredCopy(std::string_view codeBoxText, Styles styles, ByteSink& html, ByteSink& plain)
{
    HtmlWriter htmlWriter(html, AsUtf8(), styles);
    Output plainOut(plain, AsUtf8());
    // A first guess at both sizes from the code box's: its lines mostly are colour elements of
    // one letter, each an eighth shorter than the span that stands for it, or less.
    htmlWriter.reserve(codeBoxText.size() + codeBoxText.size() / 8);
    plainOut.need(codeBoxText.size() / 8);
    forEachLetter(
        codeBoxText,
        [&](std::size_t size) {
            htmlWriter.line(size);
            plainOut.need(3 * size);
        },
        [&](char c, const LineColour& colour) {
            htmlWriter.letter(c, colour);
            plainOut.letter(c);
        });
    htmlWriter.finish();
    plainOut.finish();
}

} // namespace ombrix
