// SPDX-License-Identifier: MIT
#include "preview/preview_window.h"

#include "core/browser_sandbox.h"
#include "platform/codepage.h"
#include "platform/error_reporter.h"
#include "platform/shell.h"
#include "platform/temp_pages.h"
#include "preview/DefBrowserIcon.h"
#include "widgets/accessible_role.h"
#include "widgets/color_dialog.h"
#include "widgets/enter_clicks.h"
#include "widgets/file_filters.h"
#include "widgets/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMoveEvent>
#include <QShowEvent>
#include <QWindow>

using ombrix::platform::guarded;

namespace ombrix::preview {

PreviewWindow::PreviewWindow(QWidget* host)
    : QWidget(host, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      hostWindow_(host)
{
    ombrix::widgets::setUpForm(this, "PreviewForm", QStringLiteral("Просмотр омбрикса"), QRect(421, 120, 222, 173));
    ombrix::widgets::setAccessibleRole(this, QAccessible::Window);

    createBackgroundGroup();
    createFontGroup();
    // The panels take the focus with Tab, and Space or Enter opens their dialogs.
    for (ombrix::widgets::Panel* panel : {BgColor, FontPanel})
        panel->setFocusPolicy(Qt::TabFocus);
    setTabOrder(ColorRadioButton, ImageRadioButton);
    setTabOrder(ImageRadioButton, ImageNameEdit);
    setTabOrder(ImageNameEdit, BgColor);
    setTabOrder(BgColor, ViewBtn);
    setTabOrder(ViewBtn, FontPanel);
    connectHandlers();
    ombrix::platform::runGuarded([this] { FormCreate(this); });
}

PreviewWindow::~PreviewWindow()
{
    ombrix::platform::runGuarded([this] { FormDestroy(this); });
}

void PreviewWindow::connectHandlers()
{
    // A radio button's click handler runs when it becomes selected, by mouse or keyboard.
    const auto selected = [this](QRadioButton* button, void (PreviewWindow::*handler)(QObject*)) {
        connect(button, &QRadioButton::toggled, this, [this, button, handler](bool checked) {
            if (checked)
                ombrix::platform::runGuarded([&] { (this->*handler)(button); });
        });
    };
    selected(ColorRadioButton, &PreviewWindow::ColorRadioButtonClick);
    selected(ImageRadioButton, &PreviewWindow::ImageRadioButtonClick);
    connect(btnOpenImage, &QToolButton::clicked, this,
            guarded<PreviewWindow, QObject>(this, &PreviewWindow::btnOpenImageClick, btnOpenImage));
    connect(ViewBtn, &QPushButton::clicked, this, guarded<PreviewWindow, QObject>(this, &PreviewWindow::ViewBtnClick, ViewBtn));
    ombrix::widgets::clickOnEnter(*ViewBtn);
    connect(BgColor, &ombrix::widgets::Panel::doubleClicked, this,
            guarded<PreviewWindow, QObject>(this, &PreviewWindow::BgColorDblClick, BgColor));
    connect(FontPanel, &ombrix::widgets::Panel::doubleClicked, this,
            guarded<PreviewWindow, QObject>(this, &PreviewWindow::FontPanelDblClick, FontPanel));
}

void PreviewWindow::FormCreate(QObject*)
{
    ViewBtn->setIconSize(QSize(16, 16));
    ViewBtn->setIcon(QIcon(DefBrowserIcon::buttonPicture()));
    writtenPages.clear();
    FontPanel->setFont(startFont());
    FontPanel->setTextColor(palette().color(QPalette::WindowText));
}

void PreviewWindow::ColorRadioButtonClick(QObject*)
{
    BgColor->setEnabled(true);
    ImageNameEdit->setEnabled(false);
    btnOpenImage->setEnabled(false);
}

void PreviewWindow::ImageRadioButtonClick(QObject*)
{
    BgColor->setEnabled(false);
    ImageNameEdit->setEnabled(true);
    btnOpenImage->setEnabled(true);
}

void PreviewWindow::btnOpenImageClick(QObject*)
{
    if (OpenDialog == nullptr)
        createOpenDialog();
    const QString allTypes = OpenDialog->nameFilters().constFirst();
    OpenDialog->selectNameFilter(allTypes);
    ombrix::widgets::applyFilter(OpenDialog, allTypes);
    if (OpenDialog->exec() == QDialog::Accepted && !OpenDialog->selectedFiles().isEmpty())
        ImageNameEdit->setText(OpenDialog->selectedFiles().constFirst());
}

void PreviewWindow::BgColorDblClick(QObject*)
{
    if (host_.colorDialog == nullptr)
        return;
    host_.colorDialog->execute(this, [this](ombrix::TColor colour) { BgColor->setColor(colour); });
}

ombrix::PageSettings PreviewWindow::pageSettings() const
{
    using ombrix::platform::toCp1251;
    using ombrix::platform::toStdString;
    const QFont font = FontPanel->font();
    ombrix::PageSettings settings;
    settings.pictureMode = !ColorRadioButton->isChecked();
    settings.background = BgColor->color();
    settings.picture = toStdString(toCp1251(ImageNameEdit->text()));
    settings.fontName = toStdString(toCp1251(font.family()));
    settings.fontPoints = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
    settings.styles = {font.bold(), font.italic(), font.underline()};
    return settings;
}

// Each press writes a page of its own; the pages of the last few presses stay until the
// window is destroyed. When no page can be made, or it cannot be written whole (a full disk),
// the error box says why: nothing is left of it, nothing opened.
void PreviewWindow::ViewBtnClick(QObject*)
{
    if (host_.codeLines == nullptr || host_.codeLines->empty())
        return;
    const std::string& code = *host_.codeLines;  // the bytes as the generator wrote them
    ombrix::platform::TempPage page = ombrix::platform::TempPage::create();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const qsizetype listed = writtenPages.size();
    writtenPages.append(page.path());
    if (!writePage(page, pageSettingsFor(page.path()), code)) {
        const QStringList unwritten = writtenPages.mid(listed);
        writtenPages.resize(listed);
        ombrix::platform::deletePages(unwritten);
        throw ombrix::platform::Error(
            QStringLiteral("Не удалось записать страницу просмотра %1: %2").arg(page.path(), page.failure()).toStdString());
    }
    ombrix::platform::keepWithinBudget(writtenPages);
    ombrix::platform::shell().openUrl(ombrix::platform::fileUrl(page.path()));
}

// A megabyte at a time from a buffer that stays warm, rather than the whole page built first.
bool PreviewWindow::writePage(ombrix::platform::TempPage& page, const ombrix::PageSettings& settings, const std::string& code)
{
    constexpr std::size_t pieceSize = std::size_t{1} << 20;
    const bool written = ombrix::writePreviewPage(settings, code, pieceSize,
                                                  [&page](std::string_view piece) { return page.append(piece); });
    return page.finish() && written;
}

// A snap browser cannot read a picture under /tmp or in a hidden folder of the home: the
// page then shows a copy beside it, listed with the pages so that it goes with them.
ombrix::PageSettings PreviewWindow::pageSettingsFor(const QString& page)
{
    ombrix::PageSettings settings = pageSettings();
    const QString picture = ImageNameEdit->text();
    if (!settings.pictureMode || !ombrix::platform::pagesForSnap()
        || !ombrix::snapCannotRead(picture.toStdString(), QDir::homePath().toStdString()))
        return settings;
    const QString copy = ombrix::platform::copyBeside(page, picture);
    if (copy.isEmpty())
        return settings;
    writtenPages.append(copy);
    settings.picture = QFile::encodeName(copy).toPercentEncoding("/").toStdString();
    return settings;
}

void PreviewWindow::FormDestroy(QObject*)
{
    ombrix::platform::deletePages(writtenPages);
    writtenPages.clear();
    ombrix::platform::releasePageFolders();
}

void PreviewWindow::FontPanelDblClick(QObject*)
{
    if (fontDialog == nullptr)
        createFontDialog();
    fontDialog->setSelectedFont(FontPanel->font());
    fontDialog->setSelectedColor(FontPanel->textColor());
    const bool chosen = fontDialog->execute();
    // Where the dialog could not give the focus back itself, the window manager may have
    // handed it to the main window.
    activateWindow();
    if (chosen) {
        FontPanel->setFont(fontDialog->selectedFont());
        FontPanel->setTextColor(fontDialog->selectedColor());
    }
    const QFont font = FontPanel->font();
    emit fontStylesChosen({font.bold(), font.italic(), font.underline()});
}

void PreviewWindow::FormClose(QObject*) { emit closedByUser(); }

void PreviewWindow::serve(const PreviewHost& host) { host_ = host; }

void PreviewWindow::setViewAvailable(bool available) { ViewBtn->setEnabled(available); }

void PreviewWindow::setFontStyle(void (QFont::*setter)(bool), bool on)
{
    QFont font = FontPanel->font();
    (font.*setter)(on);
    FontPanel->setFont(font);
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    ombrix::platform::runGuarded([this] { FormClose(this); });
    event->accept();  // the window is hidden, not destroyed
}

void PreviewWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    dock();
}

// The first showing docks the window before its native window exists: a position set then
// is taken as the frame's corner and handed to the window manager as such. Set later (the
// move notification that comes with the first showing), it would place the client area,
// because the frame's size is not known until the manager has framed the window; and once
// it has, no move notification would follow to set it right.
void PreviewWindow::setVisible(bool visible)
{
    if (visible && !testAttribute(Qt::WA_WState_Created))
        dock();
    QWidget::setVisible(visible);
}

// Shown, the window takes the focus, so that the keyboard works in it and a screen reader
// announces it.
void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activateWindow();
}

void PreviewWindow::dock()
{
    const QRect main = hostWindow_->frameGeometry();
    const QPoint docked(main.left() + main.width(), main.top());
    if (frameGeometry().topLeft() == docked)
        return;
    // A shown window is placed by its frame's corner, which the window manager honours also
    // while the frame's size is still unknown here.
    if (QWindow* window = windowHandle(); window != nullptr && isVisible())
        window->setFramePosition(docked);
    else
        move(docked);
}

} // namespace ombrix::preview
