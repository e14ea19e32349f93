// SPDX-License-Identifier: MIT
// The text box's text, selection and edits; the keys, the view and the mouse live beside it.
#include "widgets/text_box.h"

#include "platform/codepage.h"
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
    static const auto table = [] {
        auto result = std::make_unique<std::array<unsigned char, 65536>>();
        result->fill(0);
        std::array<char, 256> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i);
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
    const std::array<unsigned char, 65536>& toByte = charToByte();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (platform::isTextCharacter(c))
            bytes.push_back(static_cast<char>(toByte[c.unicode()]));
    }
    return bytes;
}

enum class CharClass { Space, Word, Other };

// The class of each byte, for word moves and double-clicks.
const std::array<CharClass, 256>& charClasses()
{
    static const std::array<CharClass, 256> table = [] {
        std::array<CharClass, 256> result{};
        for (std::size_t i = 0; i < result.size(); ++i) {
            const char byte = static_cast<char>(i);
            const QChar c = platform::fromCp1251(std::string_view(&byte, 1)).at(0);
            result[i] = c.isSpace() ? CharClass::Space
                        : (c.isLetterOrNumber() || c == u'_' || c.isMark()) ? CharClass::Word
                                                                           : CharClass::Other;
        }
        return result;
    }();
    return table;
}

CharClass classOf(char byte) { return charClasses()[static_cast<unsigned char>(byte)]; }

} // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent)
{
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

QString TextBox::text() const { return platform::fromCp1251(text_); }

QString TextBox::selectedText() const
{
    return platform::fromCp1251(std::string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart()));
}

void TextBox::setText(const QString& text)
{
    std::string bytes = keptBytes(text);
    const std::string removed = QAccessible::isActive() ? text_ : std::string();
    text_ = std::move(bytes);
    preedit_.clear();
    history_.clear();
    anchor_ = cursor_ = text_.size();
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

void TextBox::select(std::size_t anchor, std::size_t position)
{
    anchor_ = std::min(anchor, text_.size());
    moveCursor(std::min(position, text_.size()), true);
}

// --- edits ------------------------------------------------------------------------------------

void TextBox::insert(const QString& text) { applyUserText(selectionStart(), selectionEnd(), text, TextEdit::Kind::Other); }

void TextBox::replace(std::size_t from, std::size_t to, const QString& text)
{
    to = std::min(to, text_.size());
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
    if (from == to && bytes.empty())
        return;
    if (to - from == bytes.size() && text_.compare(from, to - from, bytes) == 0) {
        moveCursor(from + bytes.size(), false);
        return;
    }
    TextEdit edit{from, text_.substr(from, to - from), {}, anchor_, cursor_, kind};
    replaceBytes(from, to, bytes);
    edit.inserted = std::move(bytes);
    anchor_ = cursor_ = from + edit.inserted.size();
    notifyTextChange(from, edit.removed, edit.inserted);
    history_.record(std::move(edit), kind != TextEdit::Kind::Other);
    emit changedByUser();
}

void TextBox::replaceBytes(std::size_t from, std::size_t to, const std::string& bytes)
{
    text_.replace(from, to - from, bytes);
    // Keep the same letters in view when the edit lies before them.
    if (to < first_ || (to == first_ && from < to))
        first_ = first_ - (to - from) + bytes.size();
    else if (from < first_)
        first_ = from;
    first_ = std::min(first_, text_.size());
    invalidateView();
}

void TextBox::notifyTextChange(std::size_t at, const std::string& removed, const std::string& inserted)
{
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
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(cursor_));
    QAccessible::updateAccessibility(&cursor);
}

void TextBox::moveCursor(std::size_t position, bool keepAnchor)
{
    const std::size_t oldStart = selectionStart();
    const std::size_t oldEnd = selectionEnd();
    const bool moved = position != cursor_;
    cursor_ = position;
    if (!keepAnchor)
        anchor_ = position;
    const bool reselected = selectionStart() != oldStart || selectionEnd() != oldEnd;
    history_.close();
    ensureCursorVisible();
    restartBlink();
    update();
    if (moved || reselected)
        updateMicroFocus();
    // Only real changes are told: a caret event that moves nothing, just before the focus event,
    // makes a screen reader skip the box's name.
    if (QAccessible::isActive() && moved) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(cursor_));
        QAccessible::updateAccessibility(&event);
    }
    if (QAccessible::isActive() && reselected) {
        QAccessibleTextSelectionEvent selection(this, static_cast<int>(selectionStart()), static_cast<int>(selectionEnd()));
        QAccessible::updateAccessibility(&selection);
    }
}

void TextBox::deleteBackward(std::size_t to, TextEdit::Kind kind)
{
    if (hasSelectedText())
        del();
    else if (to < cursor_)
        applyEdit(to, cursor_, {}, kind);
}

void TextBox::deleteForward(std::size_t to, TextEdit::Kind kind)
{
    if (hasSelectedText())
        del();
    else if (to > cursor_)
        applyEdit(cursor_, to, {}, kind);
}

void TextBox::del()
{
    if (hasSelectedText())
        applyEdit(selectionStart(), selectionEnd(), {}, TextEdit::Kind::Other);
}

void TextBox::undo()
{
    if (!history_.canUndo())
        return;
    const TextEdit& step = history_.undo();
    replaceBytes(step.at, step.at + step.inserted.size(), step.removed);
    anchor_ = std::min(step.anchorBefore, text_.size());
    cursor_ = std::min(step.cursorBefore, text_.size());
    notifyTextChange(step.at, step.inserted, step.removed);
    emit changedByUser();
}

void TextBox::redo()
{
    if (!history_.canRedo())
        return;
    const TextEdit& step = history_.redo();
    replaceBytes(step.at, step.at + step.removed.size(), step.inserted);
    anchor_ = cursor_ = step.at + step.inserted.size();
    notifyTextChange(step.at, step.removed, step.inserted);
    emit changedByUser();
}

// --- clipboard ---------------------------------------------------------------------------------

void TextBox::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextBox::cut()
{
    copy();
    del();
}

void TextBox::paste() { insert(QGuiApplication::clipboard()->text()); }

void TextBox::copyToSelectionClipboard() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// --- words -------------------------------------------------------------------------------------

// The start of the next word: over the rest of this word (or run of signs), then the blanks.
std::size_t TextBox::nextWord(std::size_t from) const
{
    std::size_t at = from;
    const std::size_t end = text_.size();
    if (at < end && classOf(text_[at]) != CharClass::Space) {
        const CharClass run = classOf(text_[at]);
        while (at < end && classOf(text_[at]) == run)
            ++at;
    }
    while (at < end && classOf(text_[at]) == CharClass::Space)
        ++at;
    return at;
}

// The start of this word, or of the word before: back over the blanks, then the word.
std::size_t TextBox::previousWord(std::size_t from) const
{
    std::size_t at = from;
    while (at > 0 && classOf(text_[at - 1]) == CharClass::Space)
        --at;
    if (at > 0) {
        const CharClass run = classOf(text_[at - 1]);
        while (at > 0 && classOf(text_[at - 1]) == run)
            --at;
    }
    return at;
}

// The word (or run of blanks or signs) of the letter at `offset`.
void TextBox::selectWordAt(std::size_t offset)
{
    if (text_.empty())
        return;
    const std::size_t at = std::min(offset, text_.size() - 1);
    const CharClass run = classOf(text_[at]);
    std::size_t start = at;
    std::size_t end = at + 1;
    while (start > 0 && classOf(text_[start - 1]) == run)
        --start;
    while (end < text_.size() && classOf(text_[end]) == run)
        ++end;
    select(start, end);
}

} // namespace ombrix::widgets
