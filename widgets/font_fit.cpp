// SPDX-License-Identifier: MIT
#include "widgets/font_fit.h"
#include "widgets/font_fit_bounds.h"

#include "core/hex.h"
#include "core/code_types.h"
#include "core/colour_template.h"
#include "core/entities.h"
#include "platform/codepage.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <string>

namespace ombrix::widgets {
namespace {

constexpr int kGroupTitleIndent = 8; // where a group box's title begins, and its room at the right

// The room a button leaves its text: its width less its indicator or icon and the style's margins.
int buttonRoom(const QAbstractButton* button)
{
    const QStyle* style = button->style();
    if (qobject_cast<const QRadioButton*>(button) != nullptr)
        return button->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
               - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    int room = button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

// A control draws its caption in the window's font unless a font of its own was set on it.
bool usesWindowFont(const QWidget* control) { return !control->testAttribute(Qt::WA_SetFont); }

} // namespace

QFont fittingFont(const QFont& font, std::span<const Caption> captions)
{
    QFont fitted = font;
    const int own = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int size = own; size >= kSmallestPixelSize; --size) {
        fitted.setPixelSize(size);
        if (allFit(fitted, captions))
            return fitted;
    }
    return fitted;
}

std::vector<Caption> captionsOf(const QWidget* window)
{
    std::vector<Caption> captions;
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
        if (usesWindowFont(box) && !box->title().isEmpty())
            captions.push_back({box->title(), box->width() - 2 * kGroupTitleIndent});
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const bool captioned = qobject_cast<const QRadioButton*>(button) != nullptr
                               || qobject_cast<const QPushButton*>(button) != nullptr;
        if (captioned && usesWindowFont(button) && !button->text().isEmpty())
            captions.push_back({button->text(), buttonRoom(button)});
    }
    return captions;
}

void fitCaptions(QWidget* window)
{
    const std::vector<Caption> captions = captionsOf(window);
    const QFont fitted = fittingFont(window->font(), captions);
    if (fitted.pixelSize() != window->font().pixelSize())
        window->setFont(fitted);
}

void fitLines(QWidget* view, const QFont& font, const QStringList& lines, int room)
{
    std::vector<Caption> captions;
    captions.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        captions.push_back({line, room});
    const QFont fitted = fittingFont(font, captions);
    if (fitted != view->font())
        view->setFont(fitted);
}

namespace {

// Refits the view's font whenever its viewport changes size.
class LineFitter final : public QObject {
public:
    LineFitter(QAbstractScrollArea* view, const QStringList& lines, int margin)
        : QObject(view), view_(view), viewport_(view->viewport()), font_(view->font()), lines_(lines),
          margin_(margin)
    {
        viewport_->installEventFilter(this);
    }

    // The viewport is kept from the start: while the view is being destroyed its events still
    // arrive here, and the half-destroyed view must not be asked for anything.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == viewport_ && event->type() == QEvent::Resize)
            fitLines(view_, font_, lines_, viewport_->width() - 2 * margin_);
        return false;
    }

private:
    QAbstractScrollArea* view_;
    QWidget* viewport_;
    QFont font_;
    QStringList lines_;
    int margin_;
};

} // namespace

void keepLinesFitting(QAbstractScrollArea* view, const QStringList& lines, int margin)
{
    new LineFitter(view, lines, margin);
}

QStringList widestCodeLines(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString digits = QString::fromLatin1(hexDigits.data(), static_cast<qsizetype>(hexDigits.size()));
    const auto widest = std::max_element(digits.begin(), digits.end(), [&](QChar a, QChar b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
    const int value = static_cast<int>(widest - digits.begin()) * 0x11;

    QStringList lines;
    for (const CodeType* type : {&htmlCodeType, &bbCodeType}) {
        const ColourTemplate colour(type->colorFmt);
        for (int code = ' '; code < 256; ++code) {
            const char letter = static_cast<char>(code);
            if (!platform::isTextCharacter(platform::fromCp1251(std::string_view(&letter, 1)).front()))
                continue;  // the text box refuses it (DEL, the byte without a character)
            std::string line;
            colour.append(line, value, value, value, CharToHTML(letter));
            lines.append(platform::fromCp1251(line));
        }
    }
    return lines;
}

} // namespace ombrix::widgets
