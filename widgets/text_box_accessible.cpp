// SPDX-License-Identifier: MIT
#include "widgets/text_box_accessible.h"

#include "widgets/accessible_text.h"
#include "widgets/text_box.h"

namespace ombrix::widgets {
namespace {

// Bridges assistive technology to a text box. Reading is left to the AccessibleText base, which
// gets the text and its widget through bytes() and surface(). Writes pass their positions through
// offset() and end in TextBox::replace, so they report a change as a user's edit does.
class TextBoxAccessible final : public AccessibleText<TextBox>, public QAccessibleEditableTextInterface {
public:
    using AccessibleText::AccessibleText;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The editable-text interface is a second base class with its own address inside the
        // object, so the pointer must be converted before it leaves as void*.
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return AccessibleText::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        // The whole text is replaced as an edit; TextBox::setText would empty the history and
        // report no change.
        if (kind == QAccessible::Value)
            target()->replace(0, target()->cp1251().size(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // --- editable text: edits as the user's ---
    void deleteText(int start, int end) override { target()->replace(offset(start), offset(end), {}); }
    void insertText(int at, const QString& text) override { target()->replace(offset(at), offset(at), text); }
    void replaceText(int start, int end, const QString& text) override
    {
        target()->replace(offset(start), offset(end), text);
    }

private:
    // A view into the box's own string: it must not be kept across an edit.
    std::string_view bytes() const override { return target()->cp1251(); }
    QWidget* surface() const override { return target(); }
};

} // namespace

void installTextBoxAccessibility() { installAccessibleText<TextBox, TextBoxAccessible>(); }

} // namespace ombrix::widgets
