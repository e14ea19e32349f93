// SPDX-License-Identifier: MIT
#pragma once

#include "textmodel/caret.h"
#include "textmodel/edit_history.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ombrix::textmodel {

/** One line of Windows-1251 text (one byte a character) as an editor holds it: the text, the
 *  caret and its selection, the edits a user makes and their undo history. Every offset it is
 *  given is clamped to the text. A listener hears of each change of the text as it is made. */
class LineText {
public:
    /** Told after each change by an edit, an undo or a redo: at `at`, `removed` gave way to
     *  `inserted`; the caret already stands where the change leaves it. */
    using Listener = std::function<void(std::size_t at, std::string_view removed, std::string_view inserted)>;

    explicit LineText(std::size_t historyBudget = 16u << 20) : history_(historyBudget) {}

    void setListener(Listener listener) { listener_ = std::move(listener); }

    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    const Caret& caret() const { return caret_; }
    std::string_view selected() const { return std::string_view(text_).substr(caret_.start(), caret_.end() - caret_.start()); }

    /** Replaces the whole text, without an edit: the caret goes to the end, the history is
     *  emptied and the listener is not told. */
    void setText(std::string bytes);

    /** Selects from `anchor` to `position`; the caret goes to `position`. The typing step ends. */
    CaretChange select(std::size_t anchor, std::size_t position);
    /** Moves the caret to `position`, keeping the anchor or not. The typing step ends. */
    CaretChange moveCursor(std::size_t position, bool keepAnchor);

    /** Replaces the characters from `from` to `to` by `bytes`, as an edit of `kind` that may
     *  join the step before it (typing after typing, deletion after deletion). The caret goes
     *  after the new bytes. Returns whether the text changed: replacing characters by the same
     *  ones only moves the caret, and nothing by nothing does nothing. */
    bool replace(std::size_t from, std::size_t to, std::string bytes, TextEdit::Kind kind);
    /** Replaces the selection. */
    bool replaceSelection(std::string bytes, TextEdit::Kind kind) { return replace(caret_.start(), caret_.end(), std::move(bytes), kind); }

    /** Undoes the last step: its text and the selection before it come back. False when there is none. */
    bool undo();
    /** Makes the next undone step again; the caret goes after its text. False when there is none. */
    bool redo();

    const EditHistory& history() const { return history_; }
    /** Ends the current step: the next edit starts one of its own. */
    void closeStep() { history_.close(); }

private:
    void put(std::size_t at, std::string_view out, std::string_view in, Caret caret);
    std::size_t clamp(std::size_t offset) const { return std::min(offset, text_.size()); }

    std::string text_;
    Caret caret_;
    EditHistory history_;
    Listener listener_;
};

} // namespace ombrix::textmodel
