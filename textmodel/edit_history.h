// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace ombrix::textmodel {

/** One change of a text: at `at`, `removed` gave way to `inserted`; the selection before and
 *  after (anchor, cursor) come back with an undo and a redo. */
struct TextEdit {
    enum class Kind { Typing, Backspace, Delete, Other };
    std::size_t at = 0;
    std::string removed;
    std::string inserted;
    std::size_t anchorBefore = 0, cursorBefore = 0;
    Kind kind = Kind::Other;
};

/** The undo and redo history of a line of text, in bounded memory: consecutive typing (and
 *  input-method commits that replace the run's last letters), and
 *  consecutive deletions in one direction, merge into one step; the steps' texts and their
 *  bookkeeping count against a byte budget, and the oldest steps are dropped to keep within
 *  it. The newest step is always kept, whatever its size. */
class EditHistory {
public:
    explicit EditHistory(std::size_t budget = 16u << 20) : budget_(budget) {}

    /** Records `edit`, just made; the steps that could be redone are dropped. `merge` says
     *  whether the edit may join the step before (no caret move or other step in between). */
    void record(TextEdit edit, bool merge);
    /** Ends the current step: the next edit starts a step of its own. */
    void close() { open_ = false; }
    void clear();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    /** The step to undo (the caller applies it backwards), then moves back over it. */
    const TextEdit& undo();
    /** The step to redo (the caller applies it again), then moves on over it. */
    const TextEdit& redo();

    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    std::size_t steps() const { return steps_.size(); }

private:
    static std::size_t cost(const TextEdit& edit) { return sizeof(TextEdit) + edit.removed.capacity() + edit.inserted.capacity(); }
    bool mergeInto(TextEdit& last, const TextEdit& edit) const;
    void keepWithinBudget();

    std::deque<TextEdit> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
    std::size_t bytes_ = 0;
    std::size_t budget_;
    bool open_ = false;  // whether the last step may grow
};

} // namespace ombrix::textmodel
