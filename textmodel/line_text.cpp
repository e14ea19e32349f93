// SPDX-License-Identifier: MIT
#include "textmodel/line_text.h"

namespace ombrix::textmodel {

void LineText::setText(std::string bytes)
{
    // The text goes in first, because the caret below is placed by its new size.
    text_ = std::move(bytes);
    history_.clear();
    caret_ = {text_.size(), text_.size()};
}

CaretChange LineText::select(std::size_t anchor, std::size_t position)
{
    const Caret before = caret_;
    caret_ = {clamp(anchor), clamp(position)};
    // Closed even when the caret ends up where it was, so typing after any select starts a new
    // undo step.
    history_.close();
    return changeBetween(before, caret_);
}

CaretChange LineText::moveCursor(std::size_t position, bool keepAnchor)
{
    return select(keepAnchor ? caret_.anchor : position, position);
}

bool LineText::replace(std::size_t from, std::size_t to, std::string bytes, TextEdit::Kind kind)
{
    to = clamp(to);
    // Limiting `from` by the clamped `to` turns a reversed range into an empty one: from 9, to 3
    // in ten characters inserts at 3.
    from = std::min(from, to);
    if (from == to && bytes.empty())
        return false;
    // No step is recorded here, yet moveCursor drops the selection and closes the current step.
    if (to - from == bytes.size() && text_.compare(from, to - from, bytes) == 0) {
        moveCursor(from + bytes.size(), false);
        return false;
    }
    // Built before the text and caret change, since it keeps the old characters and the old
    // selection for undo.
    TextEdit edit{from, text_.substr(from, to - from), std::move(bytes), caret_.anchor, caret_.cursor, kind};
    text_.replace(from, to - from, edit.inserted);
    caret_.moveTo(from + edit.inserted.size(), false);
    // Called before record, which takes over the strings that these views point into.
    if (listener_)
        listener_(from, edit.removed, edit.inserted);
    history_.record(std::move(edit), kind != TextEdit::Kind::Other);
    return true;
}

bool LineText::undo()
{
    if (!history_.canUndo())
        return false;
    // Undo only steps an index back, so the reference still points at a stored step.
    const TextEdit& step = history_.undo();
    put(step.at, step.inserted, step.removed, {step.anchorBefore, step.cursorBefore});
    return true;
}

bool LineText::redo()
{
    if (!history_.canRedo())
        return false;
    const TextEdit& step = history_.redo();
    const std::size_t after = step.at + step.inserted.size();
    put(step.at, step.removed, step.inserted, {after, after});
    return true;
}

// A step of the history undone or made again: `in` takes the place of `out` at `at`.
void LineText::put(std::size_t at, std::string_view out, std::string_view in, Caret caret)
{
    text_.replace(at, out.size(), in);
    // Clamped against the text as just changed, so this must follow the replacement.
    caret_ = {clamp(caret.anchor), clamp(caret.cursor)};
    if (listener_)
        listener_(at, out, in);
}

} // namespace ombrix::textmodel
