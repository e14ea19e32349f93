// SPDX-License-Identifier: MIT
#include "widgets/link_label.h"

#include "widgets/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ombrix::widgets {
namespace {

// A link label to a screen reader: a link named by its text and described by its hint and
// target, whose press action clicks it.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(TglLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    // A name or description set on the widget itself wins: the label's own text, hint and target
    // stand in only while that property is empty.
    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const TglLabel*>(widget());
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        if (kind == QAccessible::Description && label->accessibleDescription().isEmpty())
            return describe(label->toolTip(), label->target());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // The click is queued, so its handlers run from the event loop after this call has returned,
    // not inside the screen reader's request. A disabled label ignores the action.
    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(static_cast<TglLabel*>(widget()), &TglLabel::clicked, Qt::QueuedConnection);
    }

private:
    // Joins the two without saying the same thing twice: hint "Help" and target "T" give "Help:
    // T"; equal texts, or an empty hint, give the target alone; an empty target gives the hint.
    static QString describe(const QString& hint, const QString& target)
    {
        if (hint.isEmpty() || hint == target)
            return target;
        return target.isEmpty() ? hint : hint + QStringLiteral(": ") + target;
    }
};

QAccessibleInterface* linkAccessible(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<TglLabel*>(object))
        return new LinkAccessible(label);
    // Null tells Qt that this factory doesn't handle the object, so it goes on to the others.
    return nullptr;
}

} // namespace

TglLabel::TglLabel(QWidget* parent, const QString& text) : QLabel(text, parent)
{
    // The static initialiser runs once, with the first label, so the factory isn't installed again
    // for each one.
    static const bool installed = (QAccessible::installFactory(linkAccessible), true);
    Q_UNUSED(installed);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::TabFocus);
    setColors(Qt::black, Qt::black);
    connect(&platform::cursors(), &platform::CursorTable::changed, this, &TglLabel::showCursor);
}

void TglLabel::setColors(const QColor& text, const QColor& textActive)
{
    text_ = text;
    textActive_ = textActive;
    // Reapplies the present state, so new colours show at once, even under the pointer.
    setActive(active_);
}

void TglLabel::setTarget(const QString& target)
{
    target_ = target;
    // The target is part of the accessible description, so a listening screen reader is told that
    // it changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TglLabel::setCursorNumber(platform::TCursor number)
{
    cursorNumber_ = number;
    showCursor(number);
}

// The frame that the label keeps around its text for raised and recessed styles.
QSize TglLabel::sizeHint() const { return QLabel::sizeHint() + QSize(2, 2); }

void TglLabel::enterEvent(QEnterEvent* event)
{
    setActive(true);
    QLabel::enterEvent(event);
}

void TglLabel::leaveEvent(QEvent* event)
{
    setActive(false);
    // A press doesn't outlast the pointer's leaving: a release after that finds no press to
    // complete.
    pressed_ = false;
    QLabel::leaveEvent(event);
}

void TglLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TglLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before `pressed_` is cleared. The signal goes out last, after the base class has
    // handled the event, so nothing here touches the label once the handlers have run.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void TglLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            emit clicked();
        // Returning without the base class consumes the key, repeats included, so a held key
        // clicks once.
        return;
    }
    QLabel::keyPressEvent(event);
}

void TglLabel::focusInEvent(QFocusEvent* event)
{
    // Whether the frame shows depends on its previous state as well as on this event, so both
    // focus handlers pass the old value through.
    focusShown_ = focusFrameShown(focusShown_, *event);
    QLabel::focusInEvent(event);
    update();
}

void TglLabel::focusOutEvent(QFocusEvent* event)
{
    focusShown_ = focusFrameShown(focusShown_, *event);
    QLabel::focusOutEvent(event);
    update();
}

void TglLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (focusShown_ && hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect(), palette().color(QPalette::Window));
    }
}

// The colour goes in through the palette's WindowText, which QLabel uses to draw plain text; the
// rest of the palette is kept.
void TglLabel::setActive(bool active)
{
    active_ = active;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, active ? textActive_ : text_);
    setPalette(colours);
}

// Also the slot for the table's change signal, which may name another cursor: numbers other than
// the label's own are ignored. setCursorNumber() therefore stores the number before it calls this.
void TglLabel::showCursor(platform::TCursor number)
{
    if (number != cursorNumber_)
        return;
    // Unsetting lets the label take its parent's cursor again instead of fixing one of its own.
    if (number == platform::crDefault)
        unsetCursor();
    else
        setCursor(platform::cursors().cursor(number));
}

} // namespace ombrix::widgets
