// SPDX-License-Identifier: MIT
#include "widgets/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace ombrix::widgets {

namespace bevel {
namespace {

// Paints in device pixels while it lives: the painter's world transform is set so that one
// unit is one device pixel, and put back at the end.
class DeviceCoordinates {
public:
    explicit DeviceCoordinates(QPainter& painter) : painter_(painter)
    {
        painter_.save();
        painter_.setWorldTransform(painter_.deviceTransform().inverted() * painter_.worldTransform());
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~DeviceCoordinates() { painter_.restore(); }
    DeviceCoordinates(const DeviceCoordinates&) = delete;
    DeviceCoordinates& operator=(const DeviceCoordinates&) = delete;

private:
    QPainter& painter_;
};

// Fills the edges of `device`, `width` pixels deep: `topLeft` along the top and the left,
// `bottomRight` along the bottom and the right.
void fillEdges(QPainter& painter, const QRect& device, int width, const QColor& topLeft, const QColor& bottomRight)
{
    const int w = std::min({width, device.width() / 2, device.height() / 2});
    if (w <= 0)
        return;
    const QRect r = device;
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), bottomRight);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), bottomRight);
    painter.fillRect(QRect(r.left(), r.top(), r.width() - w, w), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height() - w), topLeft);
}

} // namespace

QRect toDevice(const QPainter& painter, const QRect& rect)
{
    const QRectF mapped = painter.deviceTransform().mapRect(QRectF(rect));
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

int lineWidth(const QPainter& painter)
{
    return std::max(1, qRound(painter.deviceTransform().m22()));
}

void drawPanel(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken, int depth)
{
    const int width = lineWidth(painter);
    const QRect device = toDevice(painter, rect).adjusted(depth * width, depth * width, -depth * width, -depth * width);
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    DeviceCoordinates inDevice(painter);
    fillEdges(painter, device, width, sunken ? dark : light, sunken ? light : dark);
}

void drawVerticalLine(QPainter& painter, int x, int top, int bottom, const QPalette& palette)
{
    const QRect device = toDevice(painter, QRect(x, top, 2, bottom - top + 1));
    const int width = std::min(lineWidth(painter), device.width() / 2);
    DeviceCoordinates inDevice(painter);
    painter.fillRect(QRect(device.left(), device.top(), width, device.height()), palette.color(QPalette::Dark));
    painter.fillRect(QRect(device.left() + width, device.top(), width, device.height()), palette.color(QPalette::Light));
}

} // namespace bevel

namespace {

// What a screen reader is told of a panel: its hint as its name, its colour (or the
// description set on it) as its description, and a press action that does what a
// double-click does. Screen readers announce a colour chooser by the label it is labelled
// by, not by its name, so the panel is labelled by a label holding its name: a window of
// its own that is never shown, so that no control is added to the panel's group.
class PanelAccessible final : public QAccessibleWidget {
public:
    explicit PanelAccessible(Panel* panel) : QAccessibleWidget(panel, panel->accessibleRole()) {}
    ~PanelAccessible() override { delete label_; }
    PanelAccessible(const PanelAccessible&) = delete;
    PanelAccessible& operator=(const PanelAccessible&) = delete;

    QString text(QAccessible::Text kind) const override
    {
        const QWidget* panel = widget();
        if (kind == QAccessible::Name)
            return panel->accessibleName().isEmpty() ? panel->toolTip() : panel->accessibleName();
        if (kind == QAccessible::Description && panel->accessibleDescription().isEmpty())
            return colourName(static_cast<const Panel*>(panel)->color());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = widget()->isEnabled();
        if (isCoveredBySibling(widget()) && !widget()->hasFocus())
            state.invisible = true;  // what is seen there, and what a click reaches, is the panel above
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        // First: a screen reader takes the first label, and the group box is one too.
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        const QString name = text(QAccessible::Name);
        if ((match & QAccessible::Label) && role() == QAccessible::ColorChooser && !name.isEmpty())
            found.append({QAccessible::queryAccessibleInterface(nameLabel(name)), QAccessible::Label});
        return found + QAccessibleWidget::relations(match);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        // Queued: the dialog that the double-click opens is modal, and the assistive
        // technology that asked waits for the answer.
        if (action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(static_cast<Panel*>(widget()), &Panel::doubleClicked, Qt::QueuedConnection);
    }

private:
    QLabel* nameLabel(const QString& name) const
    {
        if (label_.isNull()) {
            label_ = new QLabel(nullptr, Qt::Window);
            label_->setObjectName(widget()->objectName() + QStringLiteral("Label"));
        }
        label_->setText(name);
        return label_;
    }

    mutable QPointer<QLabel> label_;
};

QAccessibleInterface* panelAccessible(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<Panel*>(object))
        return new PanelAccessible(panel);
    return nullptr;
}

} // namespace

QString colourName(TColor color)
{
    return QStringLiteral("#%1").arg(static_cast<uint>(toQColor(color).rgb() & 0xFFFFFF), 6, 16, QChar(u'0')).toUpper();
}

QColor toQColor(TColor color) { return QColor(red(color), green(color), blue(color)); }

TColor fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

Panel::Panel(QWidget* parent, TColor color) : QWidget(parent), color_(color)
{
    static const bool installed = (QAccessible::installFactory(panelAccessible), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setColor(TColor color)
{
    color_ = color;
    if (QAccessible::isActive() && accessibleDescription().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(outer, toQColor(color_));
    bevel::drawPanel(painter, outer, palette(), false);    // raised outer bevel
    bevel::drawPanel(painter, outer, palette(), true, 1);  // lowered inner bevel
    if (!caption_.isEmpty()) {
        painter.setFont(font());
        painter.setPen(textColor_);
        painter.drawText(inner.adjusted(1, 1, -1, -1), Qt::AlignCenter, caption_);
    }
    if (focusShown_ && hasFocus())
        drawFocusFrame(painter, inner.adjusted(2, 2, -2, -2), toQColor(color_));
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void Panel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        emit doubleClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Panel::focusInEvent(QFocusEvent* event)
{
    focusShown_ = focusFrameShown(focusShown_, *event);
    QWidget::focusInEvent(event);
    update();
}

void Panel::focusOutEvent(QFocusEvent* event)
{
    focusShown_ = focusFrameShown(focusShown_, *event);
    QWidget::focusOutEvent(event);
    update();
}

bool isCoveredBySibling(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr)
        return false;
    const QObjectList& siblings = parent->children();  // in stacking order, the top last
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (above != nullptr && !above->isWindow() && above->isVisible() && above->geometry().contains(widget->geometry()))
            return true;
    }
    return false;
}

bool focusFrameShown(bool shownBefore, const QFocusEvent& event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return shownBefore;
    return event.gotFocus()
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
}

void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(background.lightness() < 128 ? Qt::white : Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace ombrix::widgets
