// SPDX-License-Identifier: MIT
// The text box and input methods: composed text shown at the caret until it is committed, and
// the answers an input method asks for, about the text around the caret.
#include "widgets/text_box.h"

#include "platform/codepage.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>

#include <algorithm>

namespace ombrix::widgets {
namespace {

// The text around the caret that an input method is told of: a window, not the whole text.
constexpr std::size_t surroundingReach = 512;

} // namespace

// Qt asks with ShortcutOverride before it tries shortcuts; accepting makes the key arrive as an
// ordinary key press instead of triggering one.
bool TextBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (overridesShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

std::size_t TextBox::surroundingStart() const { return cursorPosition() - std::min(cursorPosition(), surroundingReach); }
std::size_t TextBox::surroundingEnd() const { return std::min(line_.text().size(), cursorPosition() + surroundingReach); }

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        // As in Qt's line edit: the selection goes first, then the replacement counts from the caret.
        if (hasSelectedText())
            applyEdit(selectionStart(), selectionEnd(), {}, TextEdit::Kind::Typing);
        const long long start = static_cast<long long>(cursorPosition()) + event->replacementStart();
        const auto size = static_cast<long long>(line_.size());
        const auto from = static_cast<std::size_t>(std::clamp<long long>(start, 0, size));
        const auto to = static_cast<std::size_t>(
            std::clamp<long long>(start + event->replacementLength(), static_cast<long long>(from), size));
        preedit_.text.clear();  // the committed text takes the composed text's place
        // Commits are typing: a run of them, as of typed letters, is one step to undo.
        if (event->commitString().isEmpty())
            applyEdit(from, to, {}, TextEdit::Kind::Typing);
        else
            applyUserText(from, to, event->commitString(), TextEdit::Kind::Typing);
    }
    preedit_.text = event->preeditString();
    preedit_.cursor = static_cast<int>(preedit_.text.size());
    preedit_.cursorVisible = true;
    preedit_.formats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit_.cursor = std::clamp(attribute.start, 0, static_cast<int>(preedit_.text.size()));
            preedit_.cursorVisible = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                preedit_.formats.append({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Selection && preedit_.text.isEmpty()) {
            const auto base = static_cast<long long>(surroundingStart());
            const auto clampToText = [this](long long at) {
                return static_cast<std::size_t>(std::clamp<long long>(at, 0, static_cast<long long>(line_.text().size())));
            };
            select(clampToText(base + attribute.start), clampToText(base + attribute.start + attribute.length));
        }
    }
    invalidateView();
    ensureCursorVisible();
    update();
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const std::size_t start = surroundingStart();
    const auto inWindow = [&](std::size_t offset) {
        return static_cast<int>(std::clamp(offset, start, surroundingEnd()) - start);
    };
    const auto window = [this](std::size_t from, std::size_t to) {
        return platform::fromCp1251(std::string_view(line_.text()).substr(from, to - from));
    };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        const QRect anchor = characterRect(line_.caret().anchor);
        return anchor.isEmpty() ? cursorRect() : QRect(anchor.topLeft(), QSize(1, anchor.height()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inWindow(cursorPosition());
    case Qt::ImAnchorPosition:
        return inWindow(line_.caret().anchor);
    case Qt::ImSurroundingText:
        return window(start, surroundingEnd());
    case Qt::ImTextBeforeCursor:
        return window(start, cursorPosition());
    case Qt::ImTextAfterCursor:
        return window(cursorPosition(), surroundingEnd());
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return {};  // no limit
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    case Qt::ImReadOnly:
        return false;
    case Qt::ImInputItemClipRectangle:
        return rect();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace ombrix::widgets
