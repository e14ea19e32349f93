// SPDX-License-Identifier: MIT
// The code box's rows without a widget: where each row starts and ends, the row of every
// offset, the lines and the count of upper bytes, across the index's block edges.
#include "core/code_rows.h"

#include "core/byte_scan.h"
#include "core/code_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

constexpr std::size_t block = CodeRows::blockSize;

// Texts of 'a', CR, LF and an upper byte, the line ends as frequent as `lineEnds` in 100.
std::string randomText(std::size_t size, int lineEnds, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        const int p = percent(random);
        text += p < lineEnds ? '\n' : p < lineEnds + 5 ? '\r' : p < lineEnds + 15 ? '\xC0' : 'a';
    }
    return text;
}

std::vector<std::string> texts()
{
    std::vector<std::string> cases = {
        "", "a", "\n", "\r\n", "a\r\nb\r\n", "a\nb", "a\n\nb\n", "x\r", "\r", "a\rb\r\n\xA0\r\n",
        std::string(block - 1, 'a') + "\r\n" + "b",            // CR LF across a block edge
        std::string(block - 1, 'a') + "\n",                    // an LF last in a block
        std::string(block, 'a') + "\n\xFF",                    // an LF first in a block
        std::string(3 * block, '\n'),                          // every byte a line end
        std::string(2 * block, '\xE0'),                        // one row over two blocks
        std::string(block * 5 / 2, 'a') + "\r\n" + std::string(block, 'b'),
    };
    for (const int lineEnds : {1, 3, 30, 80})
        cases.push_back(randomText(5 * block + 37, lineEnds, static_cast<unsigned>(lineEnds)));
    return cases;
}

TEST(CodeRows, EachRowStartsAfterALineEndAndHoldsItsLineAsTheLinesAreCut)
{
    for (const std::string& text : texts()) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)) + " of " + std::to_string(text.size()));
        const CodeRows rows(text);
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n')
                starts.push_back(i + 1);
        }
        ASSERT_EQ(rows.rowCount(), starts.size());
        const std::vector<std::string_view> lines = codeLines(text);
        ASSERT_EQ(rows.lineCount(), lines.size());
        for (std::size_t row = 0; row < starts.size(); ++row) {
            ASSERT_EQ(rows.rowStart(row), starts[row]) << "row " << row;
            const std::string_view own = rows.rowAt(starts[row]);
            EXPECT_EQ(own, row < lines.size() ? lines[row] : std::string_view()) << "row " << row;
            EXPECT_EQ(own.data(), rows.code().data() + starts[row]);
            EXPECT_EQ(rows.rowEnd(starts[row]), starts[row] + own.size());
            EXPECT_EQ(rows.nextRowStart(starts[row]), row + 1 < starts.size() ? starts[row + 1] : text.size());
        }
        EXPECT_EQ(rows.upperBytes(), countUpperBytes(text));
        EXPECT_EQ(rows.code(), text);
    }
}

TEST(CodeRows, TheRowOfEveryOffsetIsTheRowThatHoldsIt)
{
    for (const std::string& text : texts()) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)) + " of " + std::to_string(text.size()));
        const CodeRows rows(text);
        std::size_t row = 0;
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            ASSERT_EQ(rows.rowOf(offset), row) << "offset " << offset;
            if (offset < text.size() && text[offset] == '\n')
                ++row;
        }
        EXPECT_EQ(rows.rowOf(text.size() + 5), rows.rowCount() - 1);  // past the end: the last row
    }
}

TEST(CodeRows, ALongCodeCountedInPartsHasTheRowsOfAPlainScan)
{
    // Long enough to be counted in four parts, the last one longer, with a part block after.
    const std::string text = randomText((16u << 20) + 3 * block + 37, 1, 7);
    const CodeRows rows(text);
    std::size_t row = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            ASSERT_EQ(rows.rowStart(row), start) << "row " << row;
            ASSERT_EQ(rows.rowOf(start), row) << "row " << row;
            ASSERT_EQ(rows.rowOf(i), row) << "row " << row;
            start = i + 1;
            ++row;
        }
    }
    EXPECT_EQ(rows.rowCount(), row);
    EXPECT_EQ(rows.upperBytes(), countUpperBytes(text));
}

TEST(CodeRows, TheLastRowIsTheEmptyRemainderOrTheLastLine)
{
    const struct {
        const char* text;
        std::size_t rows, lines;
        std::string_view lastRow;
    } cases[] = {
        {"", 1, 0, ""},
        {"<a>\r\nz\r\n", 3, 2, ""},
        {"one\r\ntwo", 2, 2, "two"},
        {"c\r", 1, 1, "c"},  // a CR at the very end is a line end
    };
    for (const auto& [text, rowCount, lineCount, lastRow] : cases) {
        const CodeRows rows{std::string(text)};
        EXPECT_EQ(rows.rowCount(), rowCount) << text;
        EXPECT_EQ(rows.lineCount(), lineCount) << text;
        EXPECT_EQ(rows.rowAt(rows.rowStart(rowCount - 1)), lastRow) << text;
        EXPECT_EQ(rows.rowStart(rowCount + 3), rows.rowStart(rowCount - 1)) << text;  // clamped
    }
}

} // namespace
