// SPDX-License-Identifier: MIT
#include "textmodel/edit_history.h"

namespace ombrix::textmodel {

void EditHistory::record(TextEdit edit, bool merge)
{
    while (steps_.size() > done_) {
        bytes_ -= cost(steps_.back());
        steps_.pop_back();
    }
    if (merge && open_ && !steps_.empty()) {
        TextEdit& last = steps_.back();
        const std::size_t before = cost(last);
        if (mergeInto(last, edit)) {
            bytes_ = bytes_ - before + cost(last);
            keepWithinBudget();
            return;
        }
    }
    bytes_ += cost(edit);
    steps_.push_back(std::move(edit));
    done_ = steps_.size();
    open_ = steps_.back().kind != TextEdit::Kind::Other;
    keepWithinBudget();
}

bool EditHistory::mergeInto(TextEdit& last, const TextEdit& edit) const
{
    if (last.kind != edit.kind)
        return false;
    switch (edit.kind) {
    case TextEdit::Kind::Typing: {
        // Letters typed one after the other, or committed by an input method that replaces the
        // last letters of the run (a transliteration turning "s" into "sh").
        const std::size_t runEnd = last.at + last.inserted.size();
        if (edit.at < last.at || edit.at + edit.removed.size() != runEnd)
            return false;
        last.inserted.resize(edit.at - last.at);
        last.inserted += edit.inserted;
        return true;
    }
    case TextEdit::Kind::Backspace:  // each letter deleted just before the one before
        if (!edit.inserted.empty() || !last.inserted.empty() || edit.at + edit.removed.size() != last.at)
            return false;
        last.removed.insert(0, edit.removed);
        last.at = edit.at;
        return true;
    case TextEdit::Kind::Delete:  // each letter deleted at the same place
        if (!edit.inserted.empty() || !last.inserted.empty() || edit.at != last.at)
            return false;
        last.removed += edit.removed;
        return true;
    case TextEdit::Kind::Other:
        break;
    }
    return false;
}

void EditHistory::keepWithinBudget()
{
    while (bytes_ > budget_ && steps_.size() > 1 && done_ > 1) {
        bytes_ -= cost(steps_.front());
        steps_.pop_front();
        --done_;
    }
}

void EditHistory::clear()
{
    steps_.clear();
    steps_.shrink_to_fit();
    done_ = 0;
    bytes_ = 0;
    open_ = false;
}

const TextEdit& EditHistory::undo()
{
    open_ = false;
    return steps_[--done_];
}

const TextEdit& EditHistory::redo()
{
    open_ = false;
    return steps_[done_++];
}

} // namespace ombrix::textmodel
