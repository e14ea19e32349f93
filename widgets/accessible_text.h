// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <string_view>

class QWidget;

namespace ombrix::widgets {

/** The characters from `start` to `end` of `cp1251` (one byte a character) as Unicode; the
 *  offsets are clamped to the text, and an `end` below 0 stands for the text's end. */
QString accessibleSlice(std::string_view cp1251, int start, int end);

/** The text interface, as assistive technology reads it, of a widget of ours that holds its
 *  text as Windows-1251 bytes, one byte a character, so that offsets are byte offsets.
 *  `Widget` offers text(), selectionStart(), selectionEnd(), cursorPosition(),
 *  select(anchor, position), characterRect(offset) and offsetAt(point); the last two measure in
 *  the coordinates of `surface()`. A negative offset counts as 0. */
template <class Widget>
class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleText(Widget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return target()->text();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        const bool any = index == 0 && selectionCount() == 1;
        *start = any ? static_cast<int>(target()->selectionStart()) : 0;
        *end = any ? static_cast<int>(target()->selectionEnd()) : 0;
    }
    int selectionCount() const override { return target()->selectionStart() != target()->selectionEnd() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { target()->select(target()->cursorPosition(), target()->cursorPosition()); }
    void setSelection(int, int start, int end) override { target()->select(offset(start), offset(end)); }
    int cursorPosition() const override { return static_cast<int>(target()->cursorPosition()); }
    void setCursorPosition(int position) override { target()->select(offset(position), offset(position)); }

    QString text(int start, int end) const override { return accessibleSlice(bytes(), start, end); }
    int characterCount() const override { return static_cast<int>(bytes().size()); }
    QRect characterRect(int at) const override
    {
        const QRect local = target()->characterRect(offset(at));
        return QRect(surface()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(target()->offsetAt(surface()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int end) override { target()->select(offset(end), offset(start)); }
    // One run without attributes holds the whole text: a reader that takes the run's end for a
    // line's end would otherwise cut the line's last character.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    Widget* target() const { return static_cast<Widget*>(widget()); }
    static std::size_t offset(int value) { return static_cast<std::size_t>(std::max(0, value)); }

private:
    /** The text as the widget holds it. */
    virtual std::string_view bytes() const = 0;
    /** The widget whose coordinates characterRect and offsetAt use. */
    virtual QWidget* surface() const = 0;
};

/** Has assistive technology read every `Widget` through an `Accessible` made for it; the
 *  factory is installed once, however often this is called. */
template <class Widget, class Accessible>
void installAccessibleText()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object->isWidgetType())
                return new Accessible(static_cast<Widget*>(object));
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace ombrix::widgets
