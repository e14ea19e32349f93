// SPDX-License-Identifier: MIT
#include "textmodel/line_text.h"

namespace ombrix::textmodel {

void LineText::setText(std::string bytes)
{
    text_ = std::move(bytes);
    history_.clear();
    caret_ = {text_.size(), text_.size()};
}

CaretChange LineText::select(std::size_t anchor, std::size_t position)
{
    const Caret before = caret_;
    caret_ = {clamp(anchor), clamp(position)};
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
    from = std::min(from, to);
    if (from == to && bytes.empty())
        return false;
    if (to - from == bytes.size() && text_.compare(from, to - from, bytes) == 0) {
        moveCursor(from + bytes.size(), false);
        return false;
    }
    TextEdit edit{from, text_.substr(from, to - from), std::move(bytes), caret_.anchor, caret_.cursor, kind};
    text_.replace(from, to - from, edit.inserted);
    caret_.moveTo(from + edit.inserted.size(), false);
    if (listener_)
        listener_(from, edit.removed, edit.inserted);
    history_.record(std::move(edit), kind != TextEdit::Kind::Other);
    return true;
}

bool LineText::undo()
{
    if (!history_.canUndo())
        return false;
    const TextEdit& step = history_.undo();
    text_.replace(step.at, step.inserted.size(), step.removed);
    caret_ = {clamp(step.anchorBefore), clamp(step.cursorBefore)};
    if (listener_)
        listener_(step.at, step.inserted, step.removed);
    return true;
}

bool LineText::redo()
{
    if (!history_.canRedo())
        return false;
    const TextEdit& step = history_.redo();
    text_.replace(step.at, step.removed.size(), step.inserted);
    caret_.moveTo(step.at + step.inserted.size(), false);
    if (listener_)
        listener_(step.at, step.removed, step.inserted);
    return true;
}

} // namespace ombrix::textmodel
