// SPDX-License-Identifier: MIT
#include "core/writer/letter_writer.h"

#include "core/cp1251.h"
#include "core/entities.h"
#include "core/letters/graphemes.h"
#include "core/letters/utf8.h"
#include "core/writer/byte_counts.h"

#include <algorithm>
#include <string>

namespace ombrix::writer {
namespace {

// Copies exactly the bytes of text, with no terminator, and returns the place just after them, so
// that calls chain from piece to piece.
char* copy(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}


// The window's entity of each code point below U+0100 that has one.
struct UnicodeEntities {
    std::array<std::string_view, 256> text{};
    UnicodeEntities()
    {
        // The entities are listed by their code page byte; the table is indexed by code point, so
        // each is translated once here.
        for (const CharEntity& e : charEntities)
            text[cp1251ToUnicode(e.code)] = e.text;
    }
};

const UnicodeEntities& unicodeEntities()
{
    // Built at the first call and shared by later ones.
    static const UnicodeEntities table;
    return table;
}

// For the code page each character is turned into its byte and written as CharToHTML gives it;
// otherwise the text stays UTF-8 and only characters with an entity change. The loop steps by
// whole characters and stops only when p equals end, so the range must end between two characters.
char* windowEntities(char* at, const char* p, const char* end, bool windows1251)
{
    const UnicodeEntities& entities = unicodeEntities();
    while (p != end) {
        const letters::Decoded d = letters::decodeUtf8(p);
        if (windows1251) {
            const int byte = unicodeToCp1251(d.code);
            at = copy(at, CharToHTML(static_cast<char>(byte)));
        } else if (d.code < 0x100 && !entities.text[d.code].empty()) {
            at = copy(at, entities.text[d.code]);
        } else {
            // A character without an entity keeps its UTF-8 bytes.
            std::memcpy(at, p, d.length);
            at += d.length;
        }
        p += d.length;
    }
    return at;
}

// Backslash escapes: `special` bytes get a backslash before them; in JSON a line break's
// characters are written as \n and \r.
char* backslashed(char* at, const char* p, const char* end, std::string_view special, bool json)
{
    // Going byte by byte is enough in UTF-8: the bytes of a longer character are all 0x80 or above
    // and match no ASCII special.
    for (; p != end; ++p) {
        const char c = *p;
        if (json && (c == '\n' || c == '\r')) {
            *at++ = '\\';
            *at++ = c == '\n' ? 'n' : 'r';
            continue;
        }
        if (special.find(c) != std::string_view::npos)
            *at++ = '\\';
        *at++ = c;
    }
    return at;
}

char* htmlEscaped(char* at, const char* p, const char* end)
{
    // The longest replacement, &quot;, takes six bytes for one, within the eight per byte that
    // room() counts.
    for (; p != end; ++p) {
        switch (*p) {
        case '&': at = copy(at, "&amp;"); break;
        case '<': at = copy(at, "&lt;"); break;
        case '>': at = copy(at, "&gt;"); break;
        case '"': at = copy(at, "&quot;"); break;
        default: *at++ = *p; break;
        }
    }
    return at;
}

// The bytes that may start something escaped.
std::string_view specialBytes(const Shape& shape)
{
    switch (shape.escape) {
    case Escape::none:
        return {};
    case Escape::windowEntities:
        // C2 only marks a candidate: it also leads characters that have no entity, and
        // windowEntities() copies those unchanged.
        return "\"&<>\xC2";  // and the lead byte of U+00A7…U+00BB
    case Escape::html:
        return "&<>\"";
    case Escape::miniMessage:
        return "<\\";
    case Escape::json:
        break;
    }
    return "\"\\\n\r";
}

} // namespace

// The constructor copies the pieces into its arrays without checking, so a shape without a general
// template has to pass this first. With a one-byte marker the digits count as 6 * (1 + 1) = 12
// bytes.
bool LetterWriter::fits(const Shape& s)
{
    const std::size_t digits = s.digits == Digits::hex ? 6 : 6 * (s.digitMarker.size() + 1);
    return s.prefix.size() + digits + s.middle.size() <= width && s.suffix.size() <= width;
}

// The shape is kept by reference and must outlive the writer.
LetterWriter::LetterWriter(const Shape& shape) : shape_(shape)
{
    const std::string_view special = specialBytes(shape);
    escapes_ = !special.empty() || shape.windows1251;
    for (const char c : special)
        special_[static_cast<unsigned char>(c)] = 1;
    // Each byte beyond ASCII has to be converted for the code page, so all of them count as
    // special.
    if (shape.windows1251)
        std::fill(special_.begin() + 0x80, special_.end(), std::uint8_t{1});
    // One high special byte, such as C2, is kept as its value; a second turns it into -1, which
    // stays and makes needsEscape() look at the bytes one by one.
    for (std::size_t b = 0x80; b < special_.size(); ++b) {
        if (special_[b] != 0)
            highSpecial_ = highSpecial_ == 0 ? static_cast<int>(b) : -1;
    }
    if (shape.general) {
        // A general template leaves kind_ at general and countable_ false, so the fixed pieces
        // below are not needed.
        fixedRoom_ = std::max(fixedRoom_, shape.general->longest(0));
        return;
    }
    kind_ = shape.digits == Digits::decimal ? Kind::decimal : shape.digits == Digits::hex ? Kind::hex : Kind::pairs;
    stride_ = shape.digitMarker.size() + 1;
    char* at = copy(head_.data(), shape.prefix);
    if (shape.digits == Digits::decimal) {
        headLength_ = shape.prefix.size();
        // The middle's copy starts over the last semicolon.
        middleLength_ = shape.middle.size();
        copy(middle_.data(), shape.middle);
    } else {
        // Each digit's place is noted and skipped, staying zero until a colour is written there.
        for (std::size_t d = 0; d < 6; ++d) {
            at = copy(at, shape.digitMarker);
            digitAt_[d] = static_cast<std::size_t>(at - head_.data());
            ++at;
        }
        at = copy(at, shape.middle);
        headLength_ = static_cast<std::size_t>(at - head_.data());
    }
    copy(tail_.data(), shape.suffix);
    tailLength_ = shape.suffix.size();
    // Twelve bytes are the longest decimal digits, "255;255;255;", and four the longest character.
    // Every piece must fit in 32 bytes, or a narrow copy would cut it short.
    narrowPieces_ = headLength_ + 12 <= narrow && middleLength_ + 4 <= narrow && headLength_ + 4 <= narrow
        && tailLength_ <= narrow;
    // The 32 is eight bytes for each of a character's at most four; the space texts are added so
    // that a blank fits too.
    runLetterRoom_ = headLength_ + 12 + middleLength_ + tailLength_ + 32 + shape.space.size() + shape.spaceRun.size();
    countable_ = !colourSized() && !shape.windows1251 && special.size() <= specialList_.size();
    std::copy_n(special.begin(), std::min(special.size(), specialList_.size()), specialList_.begin());
    if (!colourSized()) {
        // Control bytes, 0x7F and bytes that start no character keep size 0, as special ones do.
        // With a head of 20 and a tail of 7, a two-byte lead gets 29.
        for (std::size_t lead = 0x20; lead < 0xF5; ++lead) {
            const bool starts = lead < 0x7F || lead >= 0xC2;
            if (starts && special_[lead] == 0)
                characterSizes_[lead] = headLength_ + tailLength_ + letters::sequenceLength(static_cast<char>(lead));
        }
    }
}


// Reads the first and last byte, so the run must not be empty.
std::optional<std::size_t> LetterWriter::runSize(const char* begin, const char* end, const char* readable,
                                                 bool afterSpace, bool lineEnds) const
{
    if (!countable_)
        return std::nullopt;
    const RunCounts counts = countRun(begin, end, readable, specialList_, special_);
    if (counts.wanted)
        return std::nullopt;
    // The spaces after a space or a line's start, or before a line's end, take the run's text.
    std::size_t inRun = counts.blankPairs + (afterSpace && *begin == ' ' ? 1 : 0);
    // A last blank after another is already in inRun and must not be added twice. At a line's end
    // "a " gives one blank in a run; "a  " also gives one, from its pair, and its first blank
    // stays an ordinary space.
    const bool lastCounted = end - begin > 1 ? end[-2] == ' ' : afterSpace;
    if (lineEnds && end[-1] == ' ' && !lastCounted)
        ++inRun;
    // Blanks get no head or tail, and each is one byte. "é a" has four bytes, three characters and
    // one blank: two letters with three bytes of text.
    const std::size_t letters = counts.characters - counts.blanks;
    const auto bytes = static_cast<std::size_t>(end - begin) - counts.blanks;
    return letters * (headLength_ + tailLength_) + bytes + inRun * space(true).size()
        + (counts.blanks - inRun) * space(false).size();
}

char* LetterWriter::escaped(char* at, const char* begin, const char* end) const
{
    switch (shape_.escape) {
    case Escape::none:
        return copy(at, std::string_view(begin, static_cast<std::size_t>(end - begin)));
    case Escape::windowEntities:
        return windowEntities(at, begin, end, shape_.windows1251);
    case Escape::html:
        return htmlEscaped(at, begin, end);
    case Escape::miniMessage:
        return backslashed(at, begin, end, "<\\", false);
    case Escape::json:
        break;
    }
    return backslashed(at, begin, end, "\"\\", true);
}

char* LetterWriter::generalLetter(char* at, TColor colour, const char* begin, const char* end) const
{
    const std::string_view text(begin, static_cast<std::size_t>(end - begin));  // custom letters are unescaped
    return shape_.general->write(at, red(colour), green(colour), blue(colour), text);
}

// Finds the size by writing the text to a temporary place and measuring it, so it agrees with what
// letter() writes.
std::size_t LetterWriter::slowLetterSize(TColor colour, const char* begin, const char* end) const
{
    const auto bytes = static_cast<std::size_t>(end - begin);
    if (shape_.general) {
        // Filled, as a template need not hold the letter at all.
        std::string filled(shape_.general->longest(bytes), '\0');
        return static_cast<std::size_t>(generalLetter(filled.data(), colour, begin, end) - filled.data());
    }
    // Eight bytes for each of a piece's 64, the same bound as in room().
    char scratch[8 * 64];
    std::size_t size = headLength_ + tailLength_;
    if (shape_.digits == Digits::decimal) {
        for (const int value : {red(colour), green(colour), blue(colour)})
            size += detail::decimals.length[static_cast<std::size_t>(value) & 0xFFu];
        // The lengths include semicolons, and the middle overwrites the last one: 5, 10 and 255
        // give 2 + 3 + 4 - 1 = 8 bytes, "5;10;255".
        size += middleLength_ - 1;
    }
    if (!needsEscape(begin, end))
        return size + bytes;
    // Escaped a piece at a time, each piece at most 64 bytes of text.
    for (const char* p = begin; p != end;) {
        const char* stop = p + std::min<std::ptrdiff_t>(end - p, 64);
        // A character has at most four bytes, so stepping back from 64 still leaves a piece to
        // write.
        while (stop != end && letters::isContinuationByte(*stop))
            --stop;  // not inside a character
        size += static_cast<std::size_t>(escaped(scratch, p, stop) - scratch);
        p = stop;
    }
    return size;
}

char* LetterWriter::lineBreak(char* at, const char* begin, const char* end) const
{
    at = copy(at, shape_.breakOpen);
    // JSON readers take "\r\n" for two breaks: every break is written as one "\n".
    at = shape_.escape == Escape::json ? copy(at, "\\n")
                                       : copy(at, std::string_view(begin, static_cast<std::size_t>(end - begin)));
    return copy(at, shape_.breakClose);
}

// Must agree with lineBreak(): in JSON a break is the two characters of \n, however many bytes it
// came in.
std::size_t LetterWriter::lineBreakSize(const char* begin, const char* end) const
{
    const auto bytes = static_cast<std::size_t>(end - begin);
    return shape_.breakOpen.size() + (shape_.escape == Escape::json ? 2 : bytes) + shape_.breakClose.size();
}

} // namespace ombrix::writer
