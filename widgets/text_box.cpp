// SPDX-License-Identifier: MIT
// The text box's text, selection and edits; the keys, the view and the mouse live beside it.
#include "widgets/text_box.h"

#include "platform/codepage.h"
#include "textmodel/words.h"
#include "widgets/key_moves.h"
#include "widgets/text_box_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

namespace ombrix::widgets {
namespace {

// Each character that the text box takes, as its byte of the code page.
const std::array<unsigned char, 65536>& charToByte()
{
    // Built once, on first use. The array is allocated on the heap, since 64 KB is much for a
    // stack frame.
    static const auto table = [] {
        auto result = std::make_unique<std::array<unsigned char, 65536>>();
        result->fill(0);
        std::array<char, 256> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i);
        // All 256 bytes are decoded in one go, and the index of a character in the result is taken
        // as its byte. This holds only while each byte decodes to exactly one UTF-16 unit.
        const QString chars = platform::fromCp1251(std::string_view(bytes.data(), bytes.size()));
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (platform::isTextCharacter(chars.at(i)))
                (*result)[chars.at(i).unicode()] = static_cast<unsigned char>(i);
        }
        return result;
    }();
    return *table;
}

// What the code page holds of `text`, as its bytes: every other character is left out.
std::string keptBytes(const QString& text)
{
    // The table has an entry for every UTF-16 unit, so no index can run past it. Entries never
    // filled in hold 0, which is why the loop tests the character before it looks up the byte.
    const std::array<unsigned char, 65536>& toByte = charToByte();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (platform::isTextCharacter(c))
            bytes.push_back(static_cast<char>(toByte[c.unicode()]));
    }
    return bytes;
}

} // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent)
{
    line_.setListener([this](std::size_t at, std::string_view removed, std::string_view inserted) {
        textChanged(at, removed, inserted);
    });
    installTextBoxAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    setMouseTracking(true);
}

QString TextBox::text() const { return platform::fromCp1251(line_.text()); }

QString TextBox::selectedText() const { return platform::fromCp1251(line_.selected()); }

void TextBox::setText(const QString& text)
{
    const std::string removed = QAccessible::isActive() ? line_.text() : std::string();
    line_.setText(keptBytes(text));
    preedit_.text.clear();
    first_ = 0;
    shift_ = 0;
    invalidateView();
    ensureCursorVisible();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, platform::fromCp1251(removed), this->text());
        QAccessible::updateAccessibility(&event);
    }
}

void TextBox::select(std::size_t anchor, std::size_t position) { caretChanged(line_.select(anchor, position)); }

void TextBox::moveCursor(std::size_t position, bool keepAnchor) { caretChanged(line_.moveCursor(position, keepAnchor)); }

// --- edits ------------------------------------------------------------------------------------

void TextBox::insert(const QString& text) { applyUserText(selectionStart(), selectionEnd(), text, TextEdit::Kind::Other); }

void TextBox::replace(std::size_t from, std::size_t to, const QString& text)
{
    to = std::min(to, line_.size());
    from = std::min(from, to);
    if (text.isEmpty())
        applyEdit(from, to, {}, TextEdit::Kind::Other);
    else
        applyUserText(from, to, text, TextEdit::Kind::Other);
}

// A text of which the code page holds nothing changes nothing: the selection stays.
void TextBox::applyUserText(std::size_t from, std::size_t to, const QString& text, TextEdit::Kind kind)
{
    std::string bytes = keptBytes(text);
    if (!bytes.empty())
        applyEdit(from, to, std::move(bytes), kind);
}

void TextBox::applyEdit(std::size_t from, std::size_t to, std::string bytes, TextEdit::Kind kind)
{
    const textmodel::Caret before = line_.caret();
    if (line_.replace(from, to, std::move(bytes), kind))
        emit changedByUser();
    else
        caretChanged(textmodel::changeBetween(before, line_.caret()));
}

// The model has changed the text: the view keeps the same letters when the change lies before
// them, and the caret, the input method and assistive technology follow.
void TextBox::textChanged(std::size_t at, std::string_view removed, std::string_view inserted)
{
    const std::size_t to = at + removed.size();
    if (to < first_ || (to == first_ && !removed.empty()))
        first_ = first_ - removed.size() + inserted.size();
    else if (at < first_)
        first_ = at;
    first_ = std::min(first_, line_.size());
    invalidateView();
    ensureCursorVisible();
    restartBlink();
    update();
    updateMicroFocus();  // the input method follows the caret
    if (!QAccessible::isActive())
        return;
    const auto position = static_cast<int>(at);
    if (removed.empty()) {
        QAccessibleTextInsertEvent event(this, position, platform::fromCp1251(inserted));
        QAccessible::updateAccessibility(&event);
    } else if (inserted.empty()) {
        QAccessibleTextRemoveEvent event(this, position, platform::fromCp1251(removed));
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, platform::fromCp1251(removed), platform::fromCp1251(inserted));
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(cursorPosition()));
    QAccessible::updateAccessibility(&cursor);
}

void TextBox::caretChanged(textmodel::CaretChange change)
{
    ensureCursorVisible();
    restartBlink();
    update();
    if (change.moved || change.reselected)
        updateMicroFocus();
    // Only real changes are told: a caret event that moves nothing, just before the focus event,
    // makes a screen reader skip the box's name.
    if (QAccessible::isActive() && change.moved) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(cursorPosition()));
        QAccessible::updateAccessibility(&event);
    }
    if (QAccessible::isActive() && change.reselected) {
        QAccessibleTextSelectionEvent selection(this, static_cast<int>(selectionStart()), static_cast<int>(selectionEnd()));
        QAccessible::updateAccessibility(&selection);
    }
}

void TextBox::deleteBackward(std::size_t to, TextEdit::Kind kind)
{
    if (hasSelectedText())
        del();
    else if (to < cursorPosition())
        applyEdit(to, cursorPosition(), {}, kind);
}

void TextBox::deleteForward(std::size_t to, TextEdit::Kind kind)
{
    if (hasSelectedText())
        del();
    else if (to > cursorPosition())
        applyEdit(cursorPosition(), to, {}, kind);
}

void TextBox::del()
{
    if (hasSelectedText())
        applyEdit(selectionStart(), selectionEnd(), {}, TextEdit::Kind::Other);
}

// An undo that brings a selection back offers it as the selection clipboard, as a selection
// made by the user does.
void TextBox::undo()
{
    if (!line_.undo())
        return;
    copyToSelectionClipboard();
    emit changedByUser();
}

void TextBox::redo()
{
    if (line_.redo())
        emit changedByUser();
}

// --- clipboard ---------------------------------------------------------------------------------

void TextBox::copy() const
{
    // With nothing selected the clipboard keeps what it holds.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextBox::cut()
{
    // Copying comes first, as del collapses the selection. With no selection neither does
    // anything.
    copy();
    del();
}

// Pasted text passes the same filter as any insertion; if nothing of it can be kept, the selection
// stays.
void TextBox::paste() { insert(QGuiApplication::clipboard()->text()); }

void TextBox::copyToSelectionClipboard() const { offerSelection(selectedText()); }

// --- words -------------------------------------------------------------------------------------

void TextBox::selectWordAt(std::size_t offset)
{
    const textmodel::Span word = textmodel::wordAt(line_.text(), offset);
    select(word.start, word.end);
}

} // namespace ombrix::widgets
