// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour_template.h"
#include "core/generator.h"
#include "core/letters/cp1251_letters.h"
#include "core/writer/hex_pairs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ombrix::writer {

inline constexpr std::string_view spaceLine = "&nbsp;\r\n";
inline constexpr std::string_view lineEnd = "\r\n";

/** A blank's line in the form: with its line end or without. */
inline std::string_view spaceLineOf(CodeForm form) { return form.lineEnds ? spaceLine : spaceLine.substr(0, 6); }

using letters::CodePageLetters;
using letters::longestEntity;

// The lines of a template with the fixed layout, copied in pieces of W bytes.
template <std::size_t W>
class FixedLines {
public:
    static bool fits(const ColourTemplate::FixedLayout& f)
    {
        return f.prefix.size() + 6 + f.middle.size() + 1 + f.suffix.size() + 2 <= W;
    }

    FixedLines(const ColourTemplate::FixedLayout& f, CodeForm form)
        : hexAt_(f.prefix.size()), letterAt_(hexAt_ + 6 + f.middle.size()),
          tailLength_(f.suffix.size() + (form.lineEnds ? lineEnd.size() : 0)),
          plainLength_(letterAt_ + 1 + tailLength_), spaceLength_(spaceLineOf(form).size())
    {
        char* at = std::copy(f.prefix.begin(), f.prefix.end(), line_.data());
        at = std::copy(f.middle.begin(), f.middle.end(), at + 6);
        std::copy(f.suffix.begin(), f.suffix.end(), tail_.data());
        std::memcpy(tail_.data() + f.suffix.size(), lineEnd.data(), lineEnd.size());
        std::memcpy(at + 1, tail_.data(), tailLength_);
        std::memcpy(space_.data(), spaceLine.data(), spaceLength_);
    }

    /** Whether a blank's line ends before the place of the digits and of the letter, so that
     *  a blank may be written as a plain letter is, the digits and letter going past its end. */
    bool blankEndsFirst() const { return spaceLength_ <= hexAt_ && spaceLength_ <= letterAt_; }

    /** Writes a plain letter's line, or a blank's (see blankEndsFirst), with `digits`: the six
     *  digits and the two bytes after them (see afterDigits); returns its end. */
    char* writeWithDigits(char* at, unsigned char letter, bool blank, std::uint64_t digits) const
    {
        std::memcpy(at, blank ? space_.data() : line_.data(), W);
        std::memcpy(at + hexAt_, &digits, sizeof digits);
        at[letterAt_] = static_cast<char>(letter);
        return at + (blank ? spaceLength_ : plainLength_);
    }

    /** The two bytes of the line after its digits, in place in an eight-byte
     *  store of the digits (the letter's place among them gets the letter after). */
    std::uint64_t afterDigits() const
    {
        std::uint64_t after = 0;
        std::memcpy(reinterpret_cast<char*>(&after) + 6, line_.data() + hexAt_ + 6, 2);
        return after;
    }

    std::size_t plainLength() const { return plainLength_; }
    std::size_t spaceLength() const { return spaceLength_; }
    std::size_t longestLine() const { return std::max(spaceLine.size(), plainLength_ - 1 + longestEntity); }

    /** Puts the channel's two digits into the line that every letter copies. */
    void setColour(int channel, int value) { std::memcpy(line_.data() + hexAt_ + 2 * channel, hexOf(value), 2); }

    /** Where the colour's digits stand in a line written at `line`. */
    char* digitsOf(char* line) const { return line + hexAt_; }

    /** Writes the line of one letter in the current colour; returns its end. */
    char* write(char* at, unsigned char letter, const CodePageLetters& letters) const
    {
        switch (letters.kind[letter]) {
        case CodePageLetters::Plain:
            std::memcpy(at, line_.data(), W);
            at[letterAt_] = static_cast<char>(letter);
            return at + plainLength_;
        case CodePageLetters::Space:
            std::memcpy(at, spaceLine.data(), spaceLine.size());
            return at + spaceLength_;
        case CodePageLetters::Entity:
            break;
        }
        std::memcpy(at, line_.data(), W);
        at += letterAt_;
        std::memcpy(at, letters.entity[letter].data(), longestEntity);
        at += letters.entityLength[letter];
        std::memcpy(at, tail_.data(), W);
        return at + tailLength_;
    }

private:
    std::array<char, W> line_{};
    std::array<char, W> tail_{};
    std::array<char, W> space_{};  // a blank's line, padded
    std::size_t hexAt_;
    std::size_t letterAt_;
    std::size_t tailLength_;
    std::size_t plainLength_;
    std::size_t spaceLength_;
};

} // namespace ombrix::writer
