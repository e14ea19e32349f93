// SPDX-License-Identifier: MIT
#include "widgets/speed_button.h"

#include "widgets/accessible_role.h"
#include "widgets/panel.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace ombrix::widgets {

// The face of the buttons that the pictures are drawn on, and its shades.
namespace {
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kFaceLight(0xFF, 0xFF, 0xFF);
const QColor kFaceMidlight(0xE3, 0xE3, 0xE3);
const QColor kFaceMid(0xC0, 0xC0, 0xC0);
const QColor kFaceDark(0xA0, 0xA0, 0xA0);
const QColor kFaceShadow(0x69, 0x69, 0x69);

// What a screen reader is told of a speed button, and what it can do with it: a toggle offers
// "Toggle" and "Press", a plain button "Press", and each of them runs the click, as the mouse
// does (a toggle's state flips, then its click handler runs). The click is queued: a handler
// may open a modal window, and the assistive technology that asked waits for the answer.
class SpeedButtonAccessible final : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override { return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        state.focusable = button()->isEnabled();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled())
            return {};
        if (button()->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString& action) override
    {
        if (actionNames().contains(action))
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

QAccessibleInterface* speedButtonAccessible(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<SpeedButton*>(object))
        return new SpeedButtonAccessible(button);
    return nullptr;
}

} // namespace

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

QPalette pictureFace(const QPalette& palette)
{
    QPalette face = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        face.setColor(group, QPalette::Window, kFace);
        face.setColor(group, QPalette::Button, kFace);
        face.setColor(group, QPalette::Light, kFaceLight);
        face.setColor(group, QPalette::Midlight, kFaceMidlight);
        face.setColor(group, QPalette::Mid, kFaceMid);
        face.setColor(group, QPalette::Dark, kFaceDark);
        face.setColor(group, QPalette::Shadow, kFaceShadow);
        face.setColor(group, QPalette::WindowText, group == QPalette::Disabled ? kFaceDark : Qt::black);
        face.setColor(group, QPalette::ButtonText, group == QPalette::Disabled ? kFaceDark : Qt::black);
    }
    return face;
}

SpeedButton::SpeedButton(QWidget* parent, const QString& hint, bool toggle) : QToolButton(parent)
{
    static const bool installed = (QAccessible::installFactory(speedButtonAccessible), true);
    Q_UNUSED(installed);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(toggle);
    setHint(hint);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void SpeedButton::setHint(const QString& hint)
{
    setToolTip(hint);
    setAccessibleName(hint);
    setAccessibleDescription(hint);
}

// A hint set from elsewhere (the generate button takes its action's) names the button too.
bool SpeedButton::event(QEvent* event)
{
    const bool handled = QToolButton::event(event);
    if (event->type() == QEvent::ToolTipChange && accessibleName() != toolTip()) {
        setAccessibleName(toolTip());
        setAccessibleDescription(toolTip());
    }
    return handled;
}

void SpeedButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent* event)
{
    if (!isDark(palette())) {
        QToolButton::paintEvent(event);
    } else {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.palette = pictureFace(option.palette);
        painter.fillRect(rect(), kFace);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    // Only the keyboard brings the focus here; a flat button's own focus cue is faint.
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect().adjusted(1, 1, -1, -1), kFace);
    }
}

ToolDivider::ToolDivider(QWidget* parent) : QWidget(parent) { setAccessibleRole(this, QAccessible::Separator); }

void ToolDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bevel::drawVerticalLine(painter, width() / 2 - 1, 0, height() - 1, palette());
}

} // namespace ombrix::widgets
