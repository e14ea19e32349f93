// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour_template.h"
#include "core/base/code_form.h"
#include "core/letters/cp1251_letters.h"
#include "core/base/hex_pairs.h"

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
          lengths_{letterAt_ + 1 + tailLength_, spaceLineOf(form).size()}
    {
        char* at = std::copy(f.prefix.begin(), f.prefix.end(), images_[plain].data());
        at = std::copy(f.middle.begin(), f.middle.end(), at + 6);
        std::copy(f.suffix.begin(), f.suffix.end(), tail_.data());
        std::memcpy(tail_.data() + f.suffix.size(), lineEnd.data(), lineEnd.size());
        std::memcpy(at + 1, tail_.data(), tailLength_);
        std::memcpy(images_[blank].data(), spaceLine.data(), lengths_[blank]);
    }

    /** Whether a blank's line ends before the place of the digits and of the letter, so that
     *  a blank may be written as a plain letter is, the digits and letter going past its end. */
    bool blankEndsFirst() const { return lengths_[blank] <= hexAt_ && lengths_[blank] <= letterAt_; }

    /** Writes a plain letter's line, or a blank's (see blankEndsFirst), with `digits`: the six
     *  digits and the two bytes after them (see afterDigits); returns its end. */
    char* writeWithDigits(char* at, unsigned char letter, CodePageLetters::Kind kind, std::uint64_t digits) const
    {
        // The line picked by index, not by a branch: blanks come at no pattern.
        static_assert(CodePageLetters::Plain == plain && CodePageLetters::Space == blank);
        const auto image = static_cast<std::size_t>(kind) & 1u;
        std::memcpy(at, images_[image].data(), W);
        std::memcpy(at + hexAt_, &digits, sizeof digits);
        at[letterAt_] = static_cast<char>(letter);
        return at + lengths_[image];
    }

    /** The two bytes of the line after its digits, in place in an eight-byte
     *  store of the digits (the letter's place among them gets the letter after). */
    std::uint64_t afterDigits() const
    {
        std::uint64_t after = 0;
        std::memcpy(reinterpret_cast<char*>(&after) + 6, images_[plain].data() + hexAt_ + 6, 2);
        return after;
    }

    /** A plain letter's line (kind Plain) or a blank's (Space), zero where the digits and the
     *  letter go, padded with zeros to W bytes. */
    const char* image(CodePageLetters::Kind kind) const { return images_[static_cast<std::size_t>(kind) & 1u].data(); }
    std::size_t length(CodePageLetters::Kind kind) const { return lengths_[static_cast<std::size_t>(kind) & 1u]; }
    std::size_t hexAt() const { return hexAt_; }
    std::size_t letterAt() const { return letterAt_; }

    /** Writes the lines of `count` letters of `text` at `at`, the digits of each taken from
     *  `digits` (see afterDigits); returns their end. Plain letters, and blanks where the
     *  layout allows, take one fixed copy, one store of the digits and one of the letter,
     *  without a branch between the two; a blank's digits and letter go just past its end,
     *  where the next line overwrites them. Entities, and blanks that the digits would
     *  overwrite, take write(). */
    char* writeRun(char* at, const unsigned char* text, std::int64_t count, const std::uint64_t* digits,
                   const CodePageLetters& table) const
    {
        const auto fastBelow = blankEndsFirst() ? CodePageLetters::Entity : CodePageLetters::Space;
        for (std::int64_t i = 0; i < count; ++i) {
            const unsigned char letter = text[i];
            const auto kind = table.kind[letter];
            if (kind < fastBelow) [[likely]] {
                at = writeWithDigits(at, letter, kind, digits[i]);
                continue;
            }
            char* const line = at;
            at = write(at, letter, table);
            if (kind == CodePageLetters::Entity)
                std::memcpy(digitsOf(line), &digits[i], 6);
        }
        return at;
    }

    std::size_t plainLength() const { return lengths_[plain]; }
    std::size_t spaceLength() const { return lengths_[blank]; }
    std::size_t longestLine() const { return std::max(spaceLine.size(), lengths_[plain] - 1 + longestEntity); }

    /** Where the colour's digits stand in a line written at `line`. */
    char* digitsOf(char* line) const { return line + hexAt_; }

    /** Writes the line of one letter in the current colour; returns its end. */
    char* write(char* at, unsigned char letter, const CodePageLetters& letters) const
    {
        switch (letters.kind[letter]) {
        case CodePageLetters::Plain:
            std::memcpy(at, images_[plain].data(), W);
            at[letterAt_] = static_cast<char>(letter);
            return at + lengths_[plain];
        case CodePageLetters::Space:
            std::memcpy(at, spaceLine.data(), spaceLine.size());
            return at + lengths_[blank];
        case CodePageLetters::Entity:
            break;
        }
        std::memcpy(at, images_[plain].data(), W);
        at += letterAt_;
        std::memcpy(at, letters.entity[letter].data(), longestEntity);
        at += letters.entityLength[letter];
        std::memcpy(at, tail_.data(), W);
        return at + tailLength_;
    }

private:
    static constexpr std::size_t plain = 0, blank = 1;
    std::array<std::array<char, W>, 2> images_{};  // a plain letter's line and a blank's, padded
    std::array<char, W> tail_{};
    std::size_t hexAt_;
    std::size_t letterAt_;
    std::size_t tailLength_;
    std::array<std::size_t, 2> lengths_;
};

} // namespace ombrix::writer
