// SPDX-License-Identifier: MIT
#include "widgets/context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ombrix::widgets {

namespace {

bool isShiftF10(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

// The widget that the Menu key's context menu goes to: the focused one of an open pop-up, else
// the application's focused widget.
QWidget* menuTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

class ContextMenuKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isShiftF10(event) || !watched->isWidgetType())
            return false;
        QWidget* target = menuTarget();
        if (!target || !target->isEnabled())
            return false;
        const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &menu);
        return menu.isAccepted();  // a control without a menu leaves the key to the others
    }
};

} // namespace

void openContextMenusByShiftF10(QCoreApplication& application)
{
    application.installEventFilter(new ContextMenuKey(&application));
}

} // namespace ombrix::widgets
