// SPDX-License-Identifier: MIT
#include "widgets/accessible_role.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ombrix::widgets {

namespace {

// The dynamic property that carries the role an object is announced in.
constexpr char kRole[] = "ombrixAccessibleRole";

// An item of a pop-up menu, announced in the role set on its action.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction* item, QMenu* menu, QAccessible::Role role) : item_(item), menu_(menu), role_(role) {}

    // The interface owns neither object, and the guarded pointers go null when Qt deletes them.
    // The other accessors dereference item_ or menu_ without a check, so they need this to hold.
    bool isValid() const override { return !item_.isNull() && !menu_.isNull(); }
    QObject* object() const override { return item_; }
    QWindow* window() const override { return menu_->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return role_; }
    // The text belongs to the action, so a request to change it is ignored.
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return item_->iconText();  // the text without its mnemonic
        // The shortcut is written in the platform's own notation; kinds other than the two handled
        // here get a null string.
        if (kind == QAccessible::Accelerator)
            return item_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        // actionGeometry() measures in the menu's coordinates, while assistive technology expects
        // screen ones. Mapping the corner is enough, as the size stays the same.
        const QRect place = menu_->actionGeometry(item_);
        return QRect(menu_->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // An action can be visible while its menu is closed, so both are checked.
        state.invisible = !item_->isVisible() || !menu_->isVisible();
        state.disabled = !item_->isEnabled();
        state.focusable = true;
        // An action has no keyboard focus of its own; the item highlighted in the menu stands for
        // the focused one.
        state.focused = menu_->activeAction() == item_;
        state.checkable = item_->isCheckable();
        state.checked = item_->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to come before the conversion to void*: the class has two bases, and the
        // caller turns the pointer straight back into a QAccessibleActionInterface*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // A disabled item offers no action, in step with doAction(), which refuses to press it.
        return item_->isEnabled() ? QStringList{pressAction()} : QStringList();
    }

    // Queued, as every action of ours: what the item triggers may open a modal window, and the
    // assistive technology that asked waits for the answer.
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !item_->isEnabled())
            return;
        // The lambda copies the guarded pointers instead of capturing `this`, because the
        // interface may be gone when the event loop gets to the call. With the menu as context, Qt
        // drops the call if the menu is destroyed first.
        QMetaObject::invokeMethod(
            menu_,
            [item = item_, menu = menu_] {
                if (menu)
                    menu->hide();
                // Tested after hide(), since handlers that run as the menu closes may delete the
                // action.
                if (item)
                    item->trigger();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> item_;
    QPointer<QMenu> menu_;
    QAccessible::Role role_;
};

QMenu* menuOf(QAction* item)
{
    // An action may sit in a tool bar as well as in a menu, so objects of other types are passed
    // over. Of several menus the first in the list wins; an action in no menu gives null.
    for (QObject* shown : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(shown))
            return menu;
    }
    return nullptr;
}

// A factory that Qt calls when an object needs an interface. The class name is ignored, as the
// property alone decides; nullptr leaves the object to the other factories. Qt takes ownership of
// the interface returned.
QAccessibleInterface* roleAccessible(const QString&, QObject* object)
{
    const QVariant role = object->property(kRole);
    if (!role.isValid())
        return nullptr;
    const auto announced = static_cast<QAccessible::Role>(role.toInt());
    if (object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), announced);
    if (auto* item = qobject_cast<QAction*>(object)) {
        if (QMenu* menu = menuOf(item))
            return new MenuItemAccessible(item, menu, announced);
    }
    return nullptr;
}

void mark(QObject* object, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(roleAccessible), true);
    Q_UNUSED(installed);
    object->setProperty(kRole, static_cast<int>(role));
    // An interface made before the mark keeps the plain role (Qt 6.8 makes a window's while the
    // form is set up, and AT-SPI then shows a filler): drop it, so that the next query makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object); made != nullptr && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) { mark(widget, role); }

void setAccessibleRole(QAction* item, QAccessible::Role role) { mark(item, role); }

} // namespace ombrix::widgets
