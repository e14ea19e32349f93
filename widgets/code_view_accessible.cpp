// SPDX-License-Identifier: MIT
#include "widgets/code_view_accessible.h"

#include "widgets/accessible_text.h"
#include "widgets/code_view.h"

namespace ombrix::widgets {
namespace {

// Presents a code view to accessibility tools as text. The shared text base does the work on two
// things supplied here, the view's code bytes and its viewport, while the state is the widget's
// own plus three flags.
class CodeViewAccessible final : public AccessibleText<CodeView> {
public:
    using AccessibleText::AccessibleText;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

private:
    std::string_view bytes() const override { return target()->code(); }
    QWidget* surface() const override { return target()->viewport(); }
};

} // namespace

void installCodeViewAccessibility() { installAccessibleText<CodeView, CodeViewAccessible>(); }

} // namespace ombrix::widgets
