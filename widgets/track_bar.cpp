// SPDX-License-Identifier: MIT
#include "widgets/track_bar.h"

#include "widgets/panel.h"

#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace ombrix::widgets {
namespace {

// Gives a horizontal slider its own look while the slider class keeps handling range, position and
// input. The slider owns a private style that reports a fixed thumb length and paints the whole
// control itself, groove first and thumb over it; everything else falls through to the base style.
// Separately, changes of value or range rewrite the accessible text.
constexpr int thumbLength = 10;

// The application's style, but for the track bar's groove and its pointed thumb. The
// thumb's length is a metric, so the slider's own hit testing uses the same thumb.
class TrackBarStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return thumbLength;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // The cast yields null for an option of another type, so the drawing below can dereference
        // the slider option freely.
        if (control != CC_Slider || slider == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        drawGroove(*slider, painter, widget);
        drawThumb(*slider, painter, widget);
    }

private:
    void drawGroove(const QStyleOptionSlider& slider, QPainter* painter, const QWidget* widget) const
    {
        const QRect groove = subControlRect(CC_Slider, &slider, SC_SliderGroove, widget);
        // The 4-pixel channel starts 2 pixels below the groove's middle: a groove with rows 0 to
        // 19 has its centre at 9, so the channel takes rows 11 to 14.
        const QRect channel(groove.left(), groove.center().y() + 2, groove.width(), 4);
        painter->fillRect(channel, slider.palette.brush(QPalette::Base));
        bevel::drawPanel(*painter, channel, slider.palette, true);
    }

    void drawThumb(const QStyleOptionSlider& slider, QPainter* painter, const QWidget* widget) const
    {
        const QRect h = subControlRect(CC_Slider, &slider, SC_SliderHandle, widget);
        // Both edges are inclusive, hence the -1: with left at 20, right is 29 and the tip stands
        // at 25.
        const int left = h.left(), right = h.left() + thumbLength - 1, top = h.top(), bottom = h.bottom();
        const int middle = left + thumbLength / 2;
        const QPolygon thumb({QPoint(middle, top), QPoint(right, top + 5), QPoint(right, bottom),
                              QPoint(left, bottom), QPoint(left, top + 5)});
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(slider.palette.button());
        painter->drawPolygon(thumb);
        painter->setPen(slider.palette.color(QPalette::Light));
        painter->drawPolyline(QPolygon({QPoint(left, bottom), QPoint(left, top + 5), QPoint(middle, top)}));
        painter->setPen(slider.palette.color(QPalette::Shadow));
        // Drawn after the light edge, so the shadow colour wins at the two points they share, the
        // tip and the bottom left corner.
        painter->drawPolyline(QPolygon({QPoint(middle, top), QPoint(right, top + 5), QPoint(right, bottom),
                                        QPoint(left, bottom)}));
        painter->restore();
        if (slider.state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the base part, such as state and palette; the rectangle is then
            // replaced, so the focus frame surrounds the whole slider, not the thumb.
            focus.QStyleOption::operator=(slider);
            focus.rect = slider.rect.adjusted(0, 0, -1, -1);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    auto* style = new TrackBarStyle;
    // setStyle does not take ownership, so the parent link is what deletes the style with the
    // slider.
    style->setParent(this);
    setStyle(style);
    setTickPosition(QSlider::NoTicks);
    // Neither signal has fired yet, so the first description is set by hand.
    describePosition();
    connect(this, &QSlider::valueChanged, this, &TrackBar::describePosition);
    connect(this, &QSlider::rangeChanged, this, &TrackBar::describePosition);
}

void TrackBar::describePosition()
{
    setAccessibleDescription(QStringLiteral("Буква %1 из %2").arg(value()).arg(maximum()));
}

} // namespace ombrix::widgets
