// SPDX-License-Identifier: MIT
#pragma once

// One letter, a space or a line break written in a markup's shape. A letter's pieces are
// copied whole from fixed-size arrays that run past their ends, so the room asked for holds
// those copies too; the next piece overwrites what went past.

#include "core/colour.h"
#include "core/base/hex_pairs.h"
#include "core/writer/markup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace ombrix::writer {

namespace detail {
// Each byte's decimal digits followed by a semicolon, padded to four bytes.
struct Decimals {
    std::array<std::array<char, 4>, 256> digits{};
    std::array<std::uint8_t, 256> length{};  // with the semicolon
    constexpr Decimals()
    {
        for (int v = 0; v < 256; ++v) {
            const auto i = static_cast<std::size_t>(v);
            const int count = v >= 100 ? 3 : v >= 10 ? 2 : 1;
            int rest = v;
            for (int d = count - 1; d >= 0; --d, rest /= 10)
                digits[i][static_cast<std::size_t>(d)] = static_cast<char>('0' + rest % 10);
            digits[i][static_cast<std::size_t>(count)] = ';';
            length[i] = static_cast<std::uint8_t>(count + 1);
        }
    }
};
inline constexpr Decimals decimals;
} // namespace detail

class LetterWriter {
public:
    /** The size of every fixed copy. */
    static constexpr std::size_t width = 64;

    /** Whether the shape's pieces fit the fixed copies. */
    static bool fits(const Shape& shape);

    explicit LetterWriter(const Shape& shape);

    /** The room that a letter of `bytes` bytes may need. */
    std::size_t room(std::size_t bytes) const { return fixedRoom_ + 8 * bytes + 16; }

    /** Whether a letter's size depends on its colour (decimal digits, a general template). */
    bool colourSized() const { return colourSized(shape_); }
    static bool colourSized(const Shape& shape) { return shape.digits == Digits::decimal || shape.general.has_value(); }

    /** The room that `letters` letters of one character each may need, written one after
     *  another: each takes at most its fixed pieces and eight bytes for each of its (at most
     *  four) bytes, or a space, and the last may need all of room(). */
    std::size_t runRoom(std::size_t letters) const { return (letters - 1) * runLetterRoom_ + room(4); }

    /** Writes the letter of the bytes [begin, end), which may be read up to `readable`;
     *  returns the end. */
    [[gnu::always_inline]] char* letter(char* __restrict at, TColor colour, const char* begin, const char* end,
                                        const char* readable) const
    {
        // Everything read before the first store, which could otherwise alias it.
        const Kind kind = kind_;
        const std::size_t first = digitAt_[0];
        const std::size_t stride = stride_;
        const std::size_t headLength = headLength_;
        const std::size_t tailLength = tailLength_;
        if (kind == Kind::general)
            return generalLetter(at, colour, begin, end);
        std::memcpy(at, head_.data(), width);
        if (kind == Kind::decimal) {
            at = decimalDigits(at + headLength, colour);
            std::memcpy(at, middle_.data(), width);
            at += middleLength_;
        } else {
            const int channels[3] = {red(colour), green(colour), blue(colour)};
            for (std::size_t c = 0; c < 3; ++c) {
                const char* pair = hexPair(channels[c]);
                if (kind == Kind::hex) {
                    std::memcpy(at + first + 2 * c, pair, 2);
                } else {
                    at[first + 2 * c * stride] = pair[0];
                    at[first + (2 * c + 1) * stride] = pair[1];
                }
            }
            at += headLength;
        }
        at = text(at, begin, end, readable);
        std::memcpy(at, tail_.data(), width);
        return at + tailLength;
    }

    /** The bytes that letter() writes for the letter in the colour. */
    std::size_t letterSize(TColor colour, const char* begin, const char* end) const
    {
        if (!colourSized() && !needsEscape(begin, end))
            return headLength_ + tailLength_ + static_cast<std::size_t>(end - begin);
        return slowLetterSize(colour, begin, end);
    }

    /** How the digits of a letter in a fixed layout are written. */
    enum class Layout : std::uint8_t { hex, pairs, decimal };
    /** The layout of this markup's letters, or nothing for a general template. */
    std::optional<Layout> layout() const
    {
        if (kind_ == Kind::general)
            return std::nullopt;
        return kind_ == Kind::hex ? Layout::hex : kind_ == Kind::pairs ? Layout::pairs : Layout::decimal;
    }
    /** Whether characterAfterHead() may copy only `narrow` bytes for each fixed piece. */
    bool narrowPieces() const { return narrowPieces_; }
    static constexpr std::size_t narrow = 32;

    /** Whether the letter of one character that starts with `lead` needs no escaping (see
     *  characterSizes_). */
    bool plainLead(char lead) const { return special_[static_cast<unsigned char>(lead)] == 0; }

    /** A letter's head in one colour (its prefix, digits and middle), kept for the letters of
     *  one character that follow in that colour. */
    struct ColourHead {
        TColor colour = 0;
        std::size_t length = 0;
        std::array<char, 3 * width> bytes{};
    };

    template <Layout layout>
    void fillHead(ColourHead& head, TColor colour) const
    {
        head.colour = colour;
        const char* end = colourHead<layout, width>(head.bytes.data(), colour);
        head.length = static_cast<std::size_t>(end - head.bytes.data());
    }

    /** fillHead() in this markup's layout (not a general template's). */
    void fillHead(ColourHead& head, TColor colour) const
    {
        switch (kind_) {
        case Kind::decimal: return fillHead<Layout::decimal>(head, colour);
        case Kind::hex: return fillHead<Layout::hex>(head, colour);
        default: return fillHead<Layout::pairs>(head, colour);
        }
    }

    /** Writes the letter of the bytes [begin, end), which may be read up to `readable`, after
     *  `head`, as letter() does in a layout; returns the end. */
    [[gnu::always_inline]] char* letterAfterHead(char* __restrict at, const ColourHead& head, const char* begin,
                                                 const char* end, const char* readable) const
    {
        const std::size_t tailLength = tailLength_;
        if (head.length <= width)
            std::memcpy(at, head.bytes.data(), width);
        else
            std::memcpy(at, head.bytes.data(), head.length);
        at = text(at + head.length, begin, end, readable);
        std::memcpy(at, tail_.data(), width);
        return at + tailLength;
    }

    /** Writes the letter of one character at `p` (`length` bytes, not a space, taken by
     *  plainLead(); four bytes readable from `p` when `wide`) after `head`, with `copy` bytes
     *  for each fixed piece; returns the end. */
    template <std::size_t copy>
    [[gnu::always_inline]] char* characterAfterHead(char* __restrict at, const ColourHead& head, const char* p,
                                                    unsigned length, bool wide) const
    {
        if (head.length <= copy)
            std::memcpy(at, head.bytes.data(), copy);
        else
            std::memcpy(at, head.bytes.data(), head.length);
        return characterText<copy>(at + head.length, p, length, wide);
    }

    /** The bytes of the letters of one character each [begin, end) (none a line break) when
     *  no letter's size depends on its colour, counted in bulk: `afterSpace` when a space or a
     *  line's start comes before them, `lineEnds` when a line ends at `end`; nothing when a
     *  byte may need escaping. Bytes up to `readable` may be read. */
    std::optional<std::size_t> runSize(const char* begin, const char* end, const char* readable, bool afterSpace,
                                       bool lineEnds) const;

    /** The bytes of the letter of one character that starts with `lead` (not a space) when
     *  its size does not depend on its colour, or 0 when the character needs escaping. */
    std::size_t characterLetterSize(char lead) const { return characterSizes_[static_cast<unsigned char>(lead)]; }

    /** The text of a space, `inRun` when it follows a space or begins a line. */
    std::string_view space(bool inRun) const
    {
        return inRun && !shape_.spaceRun.empty() ? std::string_view(shape_.spaceRun) : std::string_view(shape_.space);
    }

    /** Writes a line break of the bytes [begin, end) as it came; returns the end. */
    char* lineBreak(char* at, const char* begin, const char* end) const;
    std::size_t lineBreakSize(const char* begin, const char* end) const;

private:
    enum class Kind : std::uint8_t { general, decimal, hex, pairs };

    // The head of a letter in the colour, its fixed pieces copied `copy` bytes at a time;
    // returns where the letter's text goes.
    template <Layout layout, std::size_t copy>
    [[gnu::always_inline]] char* colourHead(char* __restrict at, TColor colour) const
    {
        const std::size_t first = digitAt_[0];
        const std::size_t headLength = headLength_;
        const std::size_t middleLength = middleLength_;
        const std::size_t stride = layout == Layout::pairs ? stride_ : 1;
        std::memcpy(at, head_.data(), copy);
        if constexpr (layout == Layout::decimal) {
            at = decimalDigits(at + headLength, colour);
            std::memcpy(at, middle_.data(), copy);
            return at + middleLength;
        } else {
            const int channels[3] = {red(colour), green(colour), blue(colour)};
            for (std::size_t k = 0; k < 3; ++k) {
                const char* pair = hexPair(channels[k]);
                if constexpr (layout == Layout::pairs) {
                    at[first + 2 * k * stride] = pair[0];
                    at[first + (2 * k + 1) * stride] = pair[1];
                } else {
                    std::memcpy(at + first + 2 * k, pair, 2);
                }
            }
            return at + headLength;
        }
    }

    // A letter's character and tail.
    template <std::size_t copy>
    [[gnu::always_inline]] char* characterText(char* __restrict at, const char* p, unsigned length, bool wide) const
    {
        const std::size_t tailLength = tailLength_;
        if (length == 1)
            *at = *p;
        else if (wide)
            std::memcpy(at, p, 4);
        else
            std::memcpy(at, p, length);
        at += length;
        std::memcpy(at, tail_.data(), copy);
        return at + tailLength;
    }

    static const char* hexPair(int value) { return hexOf(value); }
    static char* decimalDigits(char* at, TColor colour)
    {
        for (const int value : {red(colour), green(colour), blue(colour)}) {
            const auto v = static_cast<std::size_t>(value) & 0xFFu;
            std::memcpy(at, detail::decimals.digits[v].data(), 4);
            at += detail::decimals.length[v];
        }
        return at - 1;  // over the last semicolon
    }

    [[gnu::always_inline]] char* text(char* at, const char* begin, const char* end, const char* readable) const
    {
        const auto bytes = static_cast<std::size_t>(end - begin);
        if (!needsEscape(begin, end)) {
            if (bytes <= 16 && readable - begin >= 16)
                std::memcpy(at, begin, 16);
            else
                std::memcpy(at, begin, bytes);
            return at + bytes;
        }
        return escaped(at, begin, end);
    }

    bool needsEscape(const char* begin, const char* end) const
    {
        if (!escapes_)
            return false;
        if (special_[static_cast<unsigned char>(*begin)] != 0)
            return true;
        if (!plainAfterLead(begin + 1, end)) {
            for (const char* p = begin + 1; p != end; ++p) {
                if (special_[static_cast<unsigned char>(*p)] != 0)
                    return true;
            }
        }
        return false;
    }

    // Whether [p, end) surely holds no special byte: in UTF-8, where the special bytes are ASCII
    // and at most one lead byte, the bytes after a cluster's first character are seldom ASCII,
    // and are looked at eight or four at a time.
    bool plainAfterLead(const char* p, const char* end) const
    {
        const std::ptrdiff_t n = end - p;
        if (highSpecial_ < 0 || n < 4)
            return n == 0;
        if (n < 8)
            return plainWord<std::uint32_t>(p) && plainWord<std::uint32_t>(end - 4);
        for (; end - p > 8; p += 8) {
            if (!plainWord<std::uint64_t>(p))
                return false;
        }
        return plainWord<std::uint64_t>(end - 8);
    }

    template <class Word>
    bool plainWord(const char* p) const
    {
        constexpr Word ones = static_cast<Word>(0x0101010101010101u);
        constexpr Word high = static_cast<Word>(0x8080808080808080u);
        Word x;
        std::memcpy(&x, p, sizeof x);
        if ((x & high) != high)
            return false;  // an ASCII byte
        const Word other = x ^ (ones * static_cast<Word>(highSpecial_));  // zero where it is the special one
        return highSpecial_ == 0 || ((other - ones) & ~other & high) == 0;
    }

    char* escaped(char* at, const char* begin, const char* end) const;
    std::size_t slowLetterSize(TColor colour, const char* begin, const char* end) const;
    char* generalLetter(char* at, TColor colour, const char* begin, const char* end) const;

    const Shape& shape_;
    std::size_t fixedRoom_ = 3 * width;  // the fixed copies, or a general template's own text
    std::array<char, width> head_{};    // prefix, the digits' places, middle (for decimal: prefix)
    std::array<char, width> middle_{};  // for decimal digits
    std::array<char, width> tail_{};    // suffix
    std::size_t headLength_ = 0;
    std::size_t middleLength_ = 0;
    std::size_t tailLength_ = 0;
    Kind kind_ = Kind::general;
    std::array<std::size_t, 6> digitAt_{};
    std::size_t stride_ = 1;  // between two digits
    bool escapes_ = false;
    bool countable_ = false;  // whether runSize() may count in bulk
    bool narrowPieces_ = false;
    std::size_t runLetterRoom_ = 0;  // the most that a letter of a run takes besides the last
    std::array<char, 6> specialList_{};  // the special bytes, for runSize()
    int highSpecial_ = 0;  // the one special byte from 0x80, 0 for none, -1 for several
    std::array<std::uint8_t, 256> special_{};  // bytes that may need escaping
    // Of a letter of one character by its lead byte when colour-free; 0 when it may need escaping.
    // A character needs escaping only when its lead byte is special: a continuation byte is
    // special only in the code page, where every lead byte beyond ASCII is too.
    std::array<std::size_t, 256> characterSizes_{};
};

} // namespace ombrix::writer
