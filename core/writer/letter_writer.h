// SPDX-License-Identifier: MIT
#pragma once

// One letter, a space or a line break written in a markup's shape.

#include "core/colour.h"
#include "core/writer/markup.h"
#include "core/writer/output.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ombrix::writer {

class LetterWriter {
public:
    explicit LetterWriter(const Shape& shape);

    /** A letter of the bytes [begin, end) in the colour. */
    void letter(Output& out, TColor colour, const char* begin, const char* end) const;
    /** A space; `inRun` when it follows a space or begins a line. */
    void space(Output& out, bool inRun) const { out.put(inRun && !shape_.spaceRun.empty() ? shape_.spaceRun : shape_.space); }
    /** A line break of the bytes [begin, end), as it came. */
    void lineBreak(Output& out, const char* begin, const char* end) const;

private:
    char* digits(char* at, TColor colour) const;
    char* escaped(char* at, const char* begin, const char* end) const;
    std::size_t mostFor(std::size_t letterBytes) const { return fixed_ + 8 * letterBytes; }

    const Shape& shape_;
    std::size_t fixed_;  // the most that a letter's pieces but its text take
};

} // namespace ombrix::writer
