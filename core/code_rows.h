// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrix {

/** A code box's text held once, with what a view needs to show it row by row: where each row
 *  starts and ends, and which row holds an offset. Row r starts after the r-th LF; the last row
 *  is the empty remainder after the final line end when the text ends with one. A row's own
 *  bytes stop before its line end as `lineBounds` cuts it.
 *
 *  The index is built in one pass that counts the line ends of each block of `blockSize`
 *  bytes (and the bytes from 0x80 up on the way); a row's start is then found by scanning one
 *  block. So the index costs a count per block instead of an offset per row. */
class CodeRows {
public:
    static constexpr std::size_t blockSize = 1024;

    CodeRows() : CodeRows(std::string()) {}
    explicit CodeRows(std::string code);

    const std::string& code() const { return code_; }
    /** Hands the code over; the rows are then to be replaced, not read. */
    std::string release() { return std::move(code_); }
    /** How many bytes of the code are from 0x80 up. */
    std::size_t upperBytes() const { return upperBytes_; }

    /** Line ends plus one: every place a caret can stand on its own row. */
    std::size_t rowCount() const { return blockRows_.back() + 1; }
    /** The lines: the rows less an empty remainder after the final line end. */
    std::size_t lineCount() const;

    /** Where row `row` (below rowCount()) starts. */
    std::size_t rowStart(std::size_t row) const;
    /** Where the line end of the row starting at `start` starts (the end of the code for the last row). */
    std::size_t rowEnd(std::size_t start) const;
    /** Where the row after the one starting at `start` starts (the end of the code for the last row). */
    std::size_t nextRowStart(std::size_t start) const;
    /** The bytes of the row starting at `start`, without its line end. */
    std::string_view rowAt(std::size_t start) const;
    /** The row that holds `offset` (up to the end of the code). */
    std::size_t rowOf(std::size_t offset) const;

private:
    std::string code_;
    std::vector<std::size_t> blockRows_;  // line ends before each block, then in all
    std::size_t upperBytes_ = 0;
};

} // namespace ombrix
