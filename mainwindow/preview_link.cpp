// SPDX-License-Identifier: MIT
// The main window's side of the preview window: showing it, docking it, its view button,
// the browser picture and the style buttons, and what it hands the preview and hears from it.
#include "mainwindow/main_window.h"

#include "mainwindow/keyboard_paths.h"
#include "preview/DefBrowserIcon.h"
#include "preview/preview_window.h"

#include <QMoveEvent>

#include <utility>

using ombrix::preview::PreviewWindow;

namespace ombrix::mainwindow {

MainWindow::~MainWindow()
{
    delete PreviewForm;
    delete keyboardPaths_;  // it reads this window's controls, and closing it sends events
}

void MainWindow::setPreviewForm(PreviewWindow* preview)
{
    PreviewForm = preview;
    keyboardPaths_->servePreview(preview);
    if (PreviewForm == nullptr)
        return;
    PreviewForm->serve({&codeBox->code(), dlgColor});
    connect(PreviewForm, &PreviewWindow::fontStylesChosen, this, &MainWindow::setStyleButtons);
    connect(PreviewForm, &PreviewWindow::closedByUser, btnPreview, [this] { btnPreview->setChecked(false); });
    setViewEnabled(!codeBox->isEmpty());
    // The page font follows the style buttons from its start: a window made late takes the
    // styles they have set so far.
    const std::pair<ombrix::widgets::SpeedButton*, void (QFont::*)(bool)> styles[] = {
        {btnBld, &QFont::setBold}, {btnItl, &QFont::setItalic}, {btnUndrl, &QFont::setUnderline}};
    for (const auto& [button, setter] : styles)
        if (button->isChecked())
            setFontStyle(setter, true);
}

void MainWindow::makePreviewWhenShown() { previewWhenShown_ = true; }

PreviewWindow* MainWindow::shownPreview()
{
    if (PreviewForm == nullptr && previewWhenShown_) {
        previewWhenShown_ = false;
        setPreviewForm(new PreviewWindow(this));
    }
    return PreviewForm;
}

void MainWindow::makePreviewPicture() { btnPreview->setIcon(QIcon(DefBrowserIcon::buttonPicture())); }

void MainWindow::setViewEnabled(bool enabled)
{
    if (PreviewForm != nullptr)
        PreviewForm->setViewAvailable(enabled);
}

void MainWindow::btnPreviewClick(QObject*)
{
    if (PreviewWindow* preview = shownPreview())
        preview->setVisible(btnPreview->isChecked());
}

void MainWindow::setFontStyle(void (QFont::*setter)(bool), bool on)
{
    if (PreviewForm != nullptr)
        PreviewForm->setFontStyle(setter, on);
}

void MainWindow::btnBldClick(QObject*) { setFontStyle(&QFont::setBold, btnBld->isChecked()); }

void MainWindow::btnItlClick(QObject*) { setFontStyle(&QFont::setItalic, btnItl->isChecked()); }

void MainWindow::btnUndrlClick(QObject*) { setFontStyle(&QFont::setUnderline, btnUndrl->isChecked()); }

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (PreviewForm != nullptr && PreviewForm->isVisible())
        PreviewForm->dock();
}

void MainWindow::setStyleButtons(ombrix::Styles styles)
{
    btnBld->setChecked(styles.bold);
    btnItl->setChecked(styles.italic);
    btnUndrl->setChecked(styles.underline);
}

} // namespace ombrix::mainwindow
