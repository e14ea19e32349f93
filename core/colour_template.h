// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** A colour-letter template such as "<font color="#%2.2x%2.2x%2.2x">%s</font>", read once.
 *  Its "%x" conversions take the red, green and blue values in turn and write upper-case
 *  hexadecimal digits; "%s" takes the letter's text, written unchanged; "%%" is a per cent sign.
 *  The letter's text is never read as a format, so a per cent sign in it stays one. */
class ColourTemplate {
public:
    /** Throws std::invalid_argument for a conversion other than these, or more than the four arguments. */
    explicit ColourTemplate(std::string_view format);

    /** The template, or nothing for one that the constructor would refuse. */
    static std::optional<ColourTemplate> read(std::string_view format);

    /** Appends the template filled with the three values and the text. A value outside 0 to
     *  255 is written as its 32-bit two's complement, as printf's "%x" does. */
    void append(std::string& out, int red, int green, int blue, std::string_view text) const;

    /** The most that one filling with a text of `textSize` bytes writes, whatever the values. */
    std::size_t longest(std::size_t textSize) const { return longest_ + textSize; }

    /** Writes the filled template at `at`, which has room for longest(); returns its end. */
    char* write(char* at, int red, int green, int blue, std::string_view text) const;

    /** Whether the template takes all four arguments: the three values, then the letter's text. */
    bool takesEveryArgument() const { return arguments_ == 4; }

    /** The shape of both code types' templates: literal text, the three values in a row as
     *  exactly two hexadecimal digits each, literal text, the letter's text, literal text. */
    struct FixedLayout {
        std::string_view prefix;
        std::string_view middle;
        std::string_view suffix;
    };

    /** The template's pieces when it has the fixed layout; they live as long as the template. */
    std::optional<FixedLayout> fixedLayout() const;

private:
    ColourTemplate() = default;
    bool parse(std::string_view format);

    enum class Kind { Literal, Hex, Text };
    struct Piece {
        Kind kind;
        std::size_t offset = 0;  // Literal: where its characters stand in literals_
        std::size_t length = 0;
        int argument = 0;        // Hex: 0 red, 1 green, 2 blue
        int width = 0;
        int precision = 0;
    };
    std::vector<Piece> pieces_;
    std::string literals_;
    std::size_t longest_ = 0;  // the most that one filling writes, besides the text
    int arguments_ = 0;        // how many of the four arguments the template takes
};

} // namespace ombrix
