// SPDX-License-Identifier: MIT
// The line-text model: edits, the caret, steps of undo and redo (typing and input-method
// commits merging into one run), what a caret change tells, and, over seeded random edits, a
// paste over a selection never leaving a text twice.

#include "textmodel/line_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ombrix::textmodel {
namespace {

using Kind = TextEdit::Kind;

// Types `letters` one by one at the caret, as keys or an input method's commits do.
void type(LineText& line, std::string_view letters)
{
    for (const char letter : letters)
        line.replaceSelection(std::string(1, letter), Kind::Typing);
}

TEST(LineText, shouldEditAtTheCaretAndClampWhatItIsGiven)
{
    LineText line;
    line.setText("abcd");
    EXPECT_EQ(line.caret().cursor, 4u);
    EXPECT_FALSE(line.history().canUndo());
    line.select(1, 99);
    EXPECT_EQ(line.selected(), "bcd");
    EXPECT_TRUE(line.replaceSelection("X", Kind::Other));
    EXPECT_EQ(line.text(), "aX");
    EXPECT_EQ(line.caret().cursor, 2u);
    EXPECT_FALSE(line.replace(7, 9, {}, Kind::Delete));  // nothing by nothing
    EXPECT_FALSE(line.replace(0, 1, "a", Kind::Other));  // the same letters: only the caret moves
    EXPECT_EQ(line.caret().cursor, 1u);
    EXPECT_EQ(line.history().steps(), 1u);
}

TEST(LineText, shouldUndoARunOfTypingAtOnce)
{
    const struct {
        const char* name;
        void (*edit)(LineText&);
        const char* afterOneUndo;
    } rows[] = {
        {"typed letters with blanks", [](LineText& line) { type(line, "mama myla ramu "); }, "start"},
        {"a commit that replaces the run's last letters, as a transliterating input method does",
         [](LineText& line) {
             type(line, "mama s");
             line.replace(line.size() - 1, line.size(), "sh", Kind::Typing);
             type(line, "a");
         },
         "start"},
        {"a caret move ends the run",
         [](LineText& line) {
             type(line, "ab");
             line.moveCursor(line.size(), false);
             type(line, "cd");
         },
         "startab"},
        {"a paste is a step of its own",
         [](LineText& line) {
             type(line, "ab");
             line.replaceSelection("PASTE", Kind::Other);
         },
         "startab"},
        {"a commit elsewhere is a step of its own",
         [](LineText& line) {
             type(line, "ab");
             line.replace(0, 1, "S", Kind::Typing);
         },
         "startab"},
    };
    for (const auto& [name, edit, afterOneUndo] : rows) {
        LineText line;
        line.setText("start");
        edit(line);
        EXPECT_TRUE(line.undo()) << name;
        EXPECT_EQ(line.text(), afterOneUndo) << name;
        while (line.undo()) {
        }
        EXPECT_EQ(line.text(), "start") << name;
    }
}

TEST(LineText, shouldBringTheSelectionBackWithAnUndo)
{
    LineText line;
    line.setText("abcd");
    line.select(3, 1);
    line.replaceSelection("X", Kind::Typing);
    EXPECT_EQ(line.text(), "aXd");
    line.undo();
    EXPECT_EQ(line.text(), "abcd");
    EXPECT_EQ(line.caret().anchor, 3u);
    EXPECT_EQ(line.caret().cursor, 1u);
    line.redo();
    EXPECT_EQ(line.text(), "aXd");
    EXPECT_EQ(line.caret().cursor, 2u);
}

TEST(LineText, shouldTellTheListenerEachChangeAsItIsMade)
{
    LineText line;
    line.setText("abc");
    std::vector<std::string> told;
    line.setListener([&](std::size_t at, std::string_view removed, std::string_view inserted) {
        told.push_back(std::to_string(at) + ":" + std::string(removed) + ">" + std::string(inserted) + "@"
                       + std::to_string(line.caret().cursor));
    });
    line.select(1, 2);
    line.replaceSelection("XY", Kind::Other);
    line.undo();
    line.redo();
    EXPECT_EQ(told, (std::vector<std::string>{"1:b>XY@3", "1:XY>b@2", "1:b>XY@3"}));
}

// A caret change says whether the caret moved and whether the selection changed: selecting
// everything with the caret already at the end moves no caret.
TEST(LineText, shouldTellWhetherTheCaretMovedOrTheSelectionChanged)
{
    const struct {
        Caret before;
        std::size_t anchor, position;
        bool moved, reselected;
    } rows[] = {
        {{5, 5}, 0, 5, false, true},  // Tab into the box: all selected, the caret stays at the end
        {{5, 5}, 5, 5, false, false},
        {{5, 5}, 2, 2, true, false},
        {{4, 2}, 2, 2, false, true},  // the selection goes, the caret stays
        {{4, 2}, 3, 1, true, true},
    };
    for (const auto& [before, anchor, position, moved, reselected] : rows) {
        LineText line;
        line.setText("abcde");
        line.select(before.anchor, before.cursor);
        const CaretChange change = line.select(anchor, position);
        EXPECT_EQ(change.moved, moved) << anchor << "-" << position;
        EXPECT_EQ(change.reselected, reselected) << anchor << "-" << position;
    }
}

// Seeded random typing, input-method commits (replacing letters before the caret), caret
// moves, selections, pastes over them, undos and redos: each edit changes exactly the span it
// was given (a paste over a selection leaves no text twice), and undoing every step gives the
// starting text back, redoing every step the last one.
TEST(LineText, shouldNeverHoldATextTwiceAfterAPasteOverASelection)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
        LineText line;
        line.setText("old");
        const auto edit = [&](std::size_t from, std::size_t to, const std::string& bytes, Kind kind) {
            std::string expected = line.text();
            expected.replace(from, to - from, bytes);
            line.replace(from, to, bytes, kind);
            ASSERT_EQ(line.text(), expected) << "seed " << seed;
            ASSERT_EQ(line.caret().cursor, from + bytes.size()) << "seed " << seed;
        };
        for (int step = 0; step < 400; ++step) {
            const std::size_t cursor = line.caret().cursor;
            switch (below(7)) {
            case 0:  // a typed or committed letter over the selection
                edit(line.caret().start(), line.caret().end(), std::string(1, static_cast<char>('a' + below(26))), Kind::Typing);
                break;
            case 1:  // a commit replacing up to two letters before the caret
                edit(cursor - std::min(cursor, below(3)), cursor, "\xE6", Kind::Typing);
                break;
            case 2:
                line.moveCursor(below(line.size() + 1), below(2) == 0);
                break;
            case 3:
                line.select(0, line.size());
                break;
            case 4:  // a paste over the selection
                edit(line.caret().start(), line.caret().end(), std::string(1 + below(4), 'P'), Kind::Other);
                break;
            case 5:
                line.undo();
                break;
            case 6:
                line.redo();
                break;
            }
            ASSERT_LE(line.caret().end(), line.size());
        }
        while (line.redo()) {
        }
        const std::string last = line.text();
        while (line.undo()) {
        }
        EXPECT_EQ(line.text(), "old") << "seed " << seed;
        while (line.redo()) {
        }
        EXPECT_EQ(line.text(), last) << "seed " << seed;
    }
}

} // namespace
} // namespace ombrix::textmodel
