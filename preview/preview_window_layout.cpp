// SPDX-License-Identifier: MIT
// The preview window's controls at their places, with their texts, settings and dialogs.
#include "preview/preview_window.h"

#include "widgets/file_filters.h"
#include "widgets/font_fit.h"
#include "widgets/form.h"
#include "widgets/pictures.h"

using ombrix::widgets::named;

namespace ombrix::preview {

// Builds the window's child controls at fixed places, and separately its two dialogs. The controls
// come from two builders, and the second ends with a pass over the whole window, so it belongs
// after the first. Together they leave a colour background chosen, with the picture controls and
// the view button disabled. The dialog builders fill pointers that are null until then and make
// the window the dialogs' parent.
void PreviewWindow::createBackgroundGroup()
{
    backgroundGroup = named(new QGroupBox(QStringLiteral(" Фон "), this), "GroupBox1", QRect(0, 0, 222, 89));
    ColorRadioButton = named(new QRadioButton(QStringLiteral("Цвет"), backgroundGroup), "ColorRadioButton", QRect(5, 16, 97, 17));
    ColorRadioButton->setChecked(true);
    // Both radio buttons have the group box as parent, which is what makes Qt uncheck one when the
    // other is checked.
    ImageRadioButton = named(new QRadioButton(QStringLiteral("Изображение"), backgroundGroup), "ImageRadioButton",
                             QRect(5, 40, 97, 17));
    ImageNameEdit = named(new QLineEdit(backgroundGroup), "ImageNameEdit", QRect(5, 62, 179, 21));
    // Matches the colour choice checked above; the browse button below starts disabled for the
    // same reason.
    ImageNameEdit->setEnabled(false);
    ColorRadioButton->setAccessibleDescription(QStringLiteral("Фон страницы: цвет"));
    ImageRadioButton->setAccessibleDescription(QStringLiteral("Фон страницы: рисунок"));
    ImageNameEdit->setAccessibleName(QStringLiteral("Фоновый рисунок"));
    ImageNameEdit->setAccessibleDescription(QStringLiteral("Путь к рисунку фона страницы"));
    BgColor = named(new ombrix::widgets::Panel(backgroundGroup, ombrix::clWhite), "BgColor", QRect(104, 13, 23, 23));
    btnOpenImage = named(new ombrix::widgets::SpeedButton(backgroundGroup, QString()), "btnOpenImage", QRect(190, 61, 23, 22));
    btnOpenImage->setIcon(ombrix::widgets::oneImageIcon(ombrix::widgets::loadPicture(QStringLiteral(":/pictures/open_folder.png"))));
    btnOpenImage->setEnabled(false);
    btnOpenImage->setAccessibleName(QStringLiteral("Выбор фонового рисунка"));
    btnOpenImage->setAccessibleDescription(QStringLiteral("Открывает окно выбора файла рисунка"));
    BgColor->setAccessibleName(QStringLiteral("Цвет фона"));
}

void PreviewWindow::createOpenDialog()
{
    OpenDialog = new QFileDialog(this, QStringLiteral("Выбор фонового рисунка"));
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setSizeGripEnabled(true);
    OpenDialog->setNameFilters({QStringLiteral("Все типы (*.jpg;*.jpeg;*.gif;*.png)"),
                                QStringLiteral("JPEG (*.jpg; *.jpeg)"), QStringLiteral("GIF (*.gif)"),
                                QStringLiteral("PNG (*.png)")});
    // Qt splits a filter's patterns at spaces, so "*.jpg;*.jpeg;*.gif;*.png" would be one pattern
    // to it. The filters must be set before this call.
    ombrix::widgets::takeSemicolonFilters(OpenDialog);
}

QFont PreviewWindow::startFont() { return QFont(QStringLiteral("Times New Roman"), 12); }

// The dialogs are built at their first use: they are costly to build and most runs never open them.
void PreviewWindow::createFontDialog()
{
    fontDialog = new FontColorDialog(this);
    fontDialog->setObjectName(QStringLiteral("FontDialog1"));
    fontDialog->setSelectedFont(startFont());
    fontDialog->setSelectedColor(palette().color(QPalette::WindowText));
}

// Also makes the view button, a child of the window and not of the group, so its place counts from
// the window's corner: the group ends at 89 + 48 = 137 and the button starts at 144.
void PreviewWindow::createFontGroup()
{
    fontGroup = named(new QGroupBox(QStringLiteral(" Шрифт "), this), "GroupBox2", QRect(0, 89, 222, 48));
    const QColor face = palette().color(QPalette::Window);
    FontPanel = named(new ombrix::widgets::Panel(fontGroup, ombrix::widgets::fromQColor(face)), "FontPanel",
                      QRect(5, 15, 213, 28));
    FontPanel->setCaption(QStringLiteral("ОМБРИКС"));
    FontPanel->setToolTip(QStringLiteral("Двойной щелчок на панели откроет окно выбора шрифта!!!"));
    FontPanel->setAccessibleRole(QAccessible::Button);
    FontPanel->setAccessibleName(QStringLiteral("Шрифт"));
    // Reads back the tooltip, so it must already be set.
    FontPanel->setAccessibleDescription(FontPanel->toolTip());

    ViewBtn = named(new QPushButton(QStringLiteral("Просмотр"), this), "ViewBtn", QRect(128, 144, 91, 25));
    ViewBtn->setEnabled(false);
    ViewBtn->setAccessibleDescription(QStringLiteral("Открывает омбрикс в браузере"));
    // Takes the whole window, so it comes after the last caption is in place.
    ombrix::widgets::fitCaptions(this);  // a smaller font where the window's is too wide for a caption
}

} // namespace ombrix::preview
