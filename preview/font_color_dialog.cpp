// SPDX-License-Identifier: MIT
#include "preview/font_color_dialog.h"

#include "widgets/color_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace ombrix::preview {

namespace {

// The sixteen colours that a font dialog offers, by their usual names.
const struct {
    // Written without alpha: QColor(QRgb) ignores that byte and makes the colour opaque, so
    // 0x800000 becomes solid #800000.
    QRgb rgb;
    const char16_t* name;
} fontColors[] = {
    {0x000000, u"Черный"},  {0x800000, u"Бордовый"}, {0x008000, u"Зеленый"},  {0x808000, u"Оливковый"},
    {0x000080, u"Темно-синий"}, {0x800080, u"Фиолетовый"}, {0x008080, u"Сине-зеленый"}, {0x808080, u"Серый"},
    {0xC0C0C0, u"Серебряный"}, {0xFF0000, u"Красный"}, {0x00FF00, u"Лайм"},    {0xFFFF00, u"Желтый"},
    {0x0000FF, u"Синий"},   {0xFF00FF, u"Фуксия"},   {0x00FFFF, u"Голубой"},  {0xFFFFFF, u"Белый"},
};

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    // A one-pixel outline reaches one pixel past the given size, so 15 × 11 frames the whole 16 ×
    // 12 pixmap.
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

FontColorDialog::FontColorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontColorDialog"));
    setWindowTitle(QStringLiteral("Шрифт"));

    fonts_ = new QFontDialog(this);
    fonts_->setObjectName(QStringLiteral("fonts"));
    fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    // A dialog is a window of its own by default; this flag makes it an ordinary child that the
    // layout can hold.
    fonts_->setWindowFlags(Qt::Widget);
    // The embedded dialog takes Esc for its own and hides itself: whatever finishes it
    // finishes the whole dialog instead, as the buttons do.
    connect(fonts_, &QDialog::finished, this, [this](int result) { done(result); });

    colors_ = new QComboBox(this);
    colors_->setObjectName(QStringLiteral("colors"));
    // The colour stored as item data is what showColor searches for and execute reads back; the
    // text is only for display.
    for (const auto& entry : fontColors)
        colors_->addItem(swatch(QColor(entry.rgb)), QString::fromUtf16(entry.name), QColor(entry.rgb));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QFormLayout;
    colorRow->addRow(QStringLiteral("&Цвет:"), colors_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

// Selects the colour, first appending an entry named by its hex code if the list lacks it. With
// the sixteen presets alone, #123456 lands at index 16; it stays there, so a later call finds it
// instead of adding a duplicate.
void FontColorDialog::showColor(const QColor& color)
{
    int index = colors_->findData(color);
    if (index < 0) {
        colors_->addItem(swatch(color), color.name(), color);
        index = colors_->count() - 1;
    }
    colors_->setCurrentIndex(index);
}

bool FontColorDialog::execute()
{
    fonts_->setVisible(true);  // shown again after it has finished itself
    // Both controls are reset from the stored values, so choices left over from a cancelled run
    // don't reappear.
    fonts_->setCurrentFont(font_);
    showColor(color_);
    if (exec() != QDialog::Accepted)
        return false;
    // Reached only on acceptance; after a cancel, font_ and color_ keep their earlier values.
    font_ = fonts_->currentFont();
    color_ = colors_->currentData().value<QColor>();
    return true;
}

// Accepting, rejecting and closing all hide the dialog through this override, so the owner is
// activated first, before the window manager picks another window.
void FontColorDialog::setVisible(bool visible)
{
    if (!visible)
        ombrix::widgets::activateOwnerBeforeHiding(*this);
    QDialog::setVisible(visible);
}

} // namespace ombrix::preview
