// SPDX-License-Identifier: MIT
#include "widgets/code_view_accessible.h"

#include "platform/codepage.h"
#include "widgets/code_view.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace ombrix::widgets {
namespace {

class CodeViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CodeViewAccessible(CodeView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return view()->text();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        const bool any = index == 0 && selectionCount() == 1;
        *start = any ? static_cast<int>(view()->selectionStart()) : 0;
        *end = any ? static_cast<int>(view()->selectionEnd()) : 0;
    }
    int selectionCount() const override { return view()->selectionStart() != view()->selectionEnd() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { view()->select(view()->cursorPosition(), view()->cursorPosition()); }
    void setSelection(int, int start, int end) override { view()->select(offset(start), offset(end)); }
    int cursorPosition() const override { return static_cast<int>(view()->cursorPosition()); }
    void setCursorPosition(int position) override { view()->select(offset(position), offset(position)); }

    QString text(int start, int end) const override
    {
        const std::string_view code = view()->code();
        const std::size_t from = std::min(offset(start), code.size());
        const std::size_t to = end < 0 ? code.size() : std::min(offset(end), code.size());  // -1: to the end
        return platform::fromCp1251(code.substr(from, to - std::min(to, from)));
    }
    int characterCount() const override { return static_cast<int>(view()->code().size()); }
    QRect characterRect(int at) const override
    {
        const QRect inView = view()->characterRect(offset(at));
        return QRect(view()->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int end) override { view()->select(offset(end), offset(start)); }
    QString attributes(int at, int* start, int* end) const override
    {
        *start = *end = at;
        return {};
    }

private:
    CodeView* view() const { return static_cast<CodeView*>(widget()); }
    static std::size_t offset(int value) { return static_cast<std::size_t>(std::max(0, value)); }
};

QAccessibleInterface* codeViewFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CodeView::staticMetaObject.className()) && object->isWidgetType())
        return new CodeViewAccessible(static_cast<CodeView*>(object));
    return nullptr;
}

} // namespace

void installCodeViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(codeViewFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ombrix::widgets
