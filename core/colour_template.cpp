// SPDX-License-Identifier: MIT
#include "core/colour_template.h"

#include "core/hex.h"

#include <algorithm>
#include <stdexcept>

namespace ombrix {
namespace {

// Stops after three significant digits, so the result is at most 999 and cannot overflow. With no
// digit at `at` it gives 0 and leaves `at` alone. In "1234x" it reads 123 and leaves the 4, which
// `parse` then rejects as a conversion.
int readNumber(std::string_view format, std::size_t& at)
{
    int value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9' && value < 100)
        value = value * 10 + (format[at++] - '0');
    return value;
}

// Writes `value` in upper-case hexadecimal, at least `precision` digits, padded with
// blanks to `width`; returns the end of what it wrote.
char* writeHex(char* at, int value, int width, int precision)
{
    constexpr std::string_view digits = hexDigits;
    if (precision == 2 && width <= 2 && value >= 0 && value < 256) {  // "%2.2x", the usual case
        *at++ = digits[value >> 4];
        *at++ = digits[value & 0xF];
        return at;
    }
    char reversed[16];
    int length = 0;
    // As unsigned, a negative value shifts down to zero and ends the loop; -1 gives FFFFFFFF.
    auto rest = static_cast<unsigned>(value);
    // The digits come out lowest first, and the body runs once even for 0, which so gives "0".
    do {
        reversed[length++] = digits[rest & 0xFu];
        rest >>= 4;
    } while (rest != 0 && length < 16);
    // Zeros fill up to the precision, then blanks up to the width: 0xAB with width 6 and precision
    // 4 gives two blanks, then "00AB".
    const int padded = std::max(length, precision);
    for (int i = padded; i < width; ++i)
        *at++ = ' ';
    for (int i = length; i < padded; ++i)
        *at++ = '0';
    while (length > 0)
        *at++ = reversed[--length];
    return at;
}

} // namespace

ColourTemplate::ColourTemplate(std::string_view format)
{
    if (!parse(format))
        throw std::invalid_argument("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::optional<ColourTemplate> ColourTemplate::read(std::string_view format)
{
    std::optional<ColourTemplate> read(ColourTemplate{});
    if (!read->parse(format))
        return std::nullopt;
    return read;
}

// Splits the format into pieces in writing order. A false return can leave the members half
// filled, so both callers drop the object then.
bool ColourTemplate::parse(std::string_view format)
{
    pieces_.reserve(8);
    literals_.reserve(format.size());
    int nextArgument = 0;
    std::size_t literalStart = 0;
    // Closes the literal gathered since the last conversion. Empty ones are left out, so
    // conversions that touch are neighbours in `pieces_`, which `fixedLayout` relies on. A piece
    // keeps an offset, not a pointer, into `literals_`.
    const auto endLiteral = [&] {
        if (literals_.size() > literalStart)
            pieces_.push_back({Kind::Literal, literalStart, literals_.size() - literalStart});
        literalStart = literals_.size();
    };
    for (std::size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            literals_.push_back(format[at++]);
            continue;
        }
        ++at;
        // A doubled percent sign joins the current literal: "a%%b" is the single piece "a%b".
        if (at < format.size() && format[at] == '%') {
            literals_.push_back(format[at++]);
            continue;
        }
        Piece piece{Kind::Hex};
        piece.width = readNumber(format, at);
        if (at < format.size() && format[at] == '.')
            piece.precision = readNumber(format, ++at);
        // `nextArgument` is 0 to 2 while colours are due, 3 when the text is due and 4 after it.
        // Any conversion after the text fails here, as does a format that ends inside a
        // conversion; a format with fewer conversions is accepted.
        if (at >= format.size() || nextArgument > 3)
            return false;
        const char conversion = format[at++];
        if ((conversion == 'x' || conversion == 'X') && nextArgument < 3) {
            piece.argument = nextArgument++;
            // A 32-bit value has at most 8 hexadecimal digits.
            longest_ += static_cast<std::size_t>(std::max({piece.width, piece.precision, 8}));
        } else if (conversion == 's' && nextArgument == 3) {
            piece.kind = Kind::Text;
            ++nextArgument;
        } else {
            return false;
        }
        // The literal before the conversion must go in first, or the two would be written in the
        // wrong order.
        endLiteral();
        pieces_.push_back(piece);
    }
    endLiteral();
    longest_ += literals_.size();
    arguments_ = nextArgument;
    return true;
}

// Checks no bounds: `at` needs room for everything written, as `append` provides through
// `longest`.
char* ColourTemplate::write(char* at, int red, int green, int blue, std::string_view text) const
{
    const int values[3] = {red, green, blue};
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Literal:
            at = std::copy_n(literals_.data() + piece.offset, piece.length, at);
            break;
        case Kind::Hex:
            at = writeHex(at, values[piece.argument], piece.width, piece.precision);
            break;
        case Kind::Text:
            at = std::copy(text.begin(), text.end(), at);
            break;
        }
    }
    return at;
}

std::optional<ColourTemplate::FixedLayout> ColourTemplate::fixedLayout() const
{
    // The same condition as the short path of `writeHex`, so a value from 0 to 255 takes exactly
    // two characters.
    const auto twoDigits = [](const Piece& p) { return p.kind == Kind::Hex && p.precision == 2 && p.width <= 2; };
    const auto literal = [this](const Piece* p) {
        return std::string_view(literals_).substr(p->offset, p->length);
    };
    const Piece* at = pieces_.data();
    const Piece* const end = at + pieces_.size();
    FixedLayout layout;
    if (at != end && at->kind == Kind::Literal)
        layout.prefix = literal(at++);
    // The three colours must touch: "%2.2x%2.2x%2.2x%s" passes, but a comma between two of them
    // gives no layout.
    for (int argument = 0; argument < 3; ++argument, ++at) {
        if (at == end || !twoDigits(*at))
            return std::nullopt;
    }
    if (at != end && at->kind == Kind::Literal)
        layout.middle = literal(at++);
    if (at == end || at->kind != Kind::Text)
        return std::nullopt;
    if (++at != end && at->kind == Kind::Literal)
        layout.suffix = literal(at++);
    if (at != end)
        return std::nullopt;
    return layout;
}

// Grows `out` to the upper bound, writes in place, then cuts it to what was written. `text` must
// not point into `out`, since the first resize may move its bytes.
void ColourTemplate::append(std::string& out, int red, int green, int blue, std::string_view text) const
{
    const std::size_t start = out.size();
    out.resize(start + longest(text.size()));
    char* end = write(out.data() + start, red, green, blue, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace ombrix
