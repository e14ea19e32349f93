// SPDX-License-Identifier: MIT
#include "widgets/text_box_accessible.h"

#include "platform/codepage.h"
#include "widgets/text_box.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace ombrix::widgets {
namespace {

class TextBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            box()->replace(0, box()->cp1251().size(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // --- editable text: edits as the user's ---
    void deleteText(int start, int end) override { box()->replace(offset(start), offset(end), {}); }
    void insertText(int at, const QString& text) override { box()->replace(offset(at), offset(at), text); }
    void replaceText(int start, int end, const QString& text) override { box()->replace(offset(start), offset(end), text); }

    // --- text ---
    void selection(int index, int* start, int* end) const override
    {
        const bool any = index == 0 && selectionCount() == 1;
        *start = any ? static_cast<int>(box()->selectionStart()) : 0;
        *end = any ? static_cast<int>(box()->selectionEnd()) : 0;
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->select(offset(start), offset(end)); }
    int cursorPosition() const override { return static_cast<int>(box()->cursorPosition()); }
    void setCursorPosition(int position) override { box()->setCursorPosition(offset(position)); }

    QString text(int start, int end) const override
    {
        const std::string_view all = box()->cp1251();
        const std::size_t from = std::min(offset(start), all.size());
        const std::size_t to = end < 0 ? all.size() : std::min(offset(end), all.size());  // -1: to the end
        return platform::fromCp1251(all.substr(from, to - std::min(to, from)));
    }
    int characterCount() const override { return static_cast<int>(box()->cp1251().size()); }
    QRect characterRect(int at) const override
    {
        const QRect inBox = box()->characterRect(offset(at));
        return QRect(box()->mapToGlobal(inBox.topLeft()), inBox.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return static_cast<int>(box()->offsetAt(box()->mapFromGlobal(point))); }
    void scrollToSubstring(int start, int end) override { box()->select(offset(end), offset(start)); }
    QString attributes(int at, int* start, int* end) const override
    {
        *start = *end = at;
        return {};
    }

private:
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
    static std::size_t offset(int value) { return static_cast<std::size_t>(std::max(0, value)); }
};

QAccessibleInterface* textBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TextBox::staticMetaObject.className()) && object->isWidgetType())
        return new TextBoxAccessible(static_cast<TextBox*>(object));
    return nullptr;
}

} // namespace

void installTextBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(textBoxFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ombrix::widgets
