// SPDX-License-Identifier: MIT
// The main window's side of the preview window: showing it, docking it, its view button,
// the browser picture and the style buttons, and what it hands the preview and hears from it.
#include "mainwindow/frnOmbrix_unit.h"

#include "mainwindow/keyboard_paths.h"
#include "preview/DefBrowserIcon.h"
#include "preview/PreviewForm_unit.h"

#include <QMoveEvent>

#include <utility>

TfrmOmbrix::~TfrmOmbrix()
{
    delete PreviewForm;
    delete keyboardPaths_;  // it reads this window's controls, and closing it sends events
}

void TfrmOmbrix::setPreviewForm(TPreviewForm* preview)
{
    PreviewForm = preview;
    keyboardPaths_->servePreview(preview);
    if (PreviewForm == nullptr)
        return;
    PreviewForm->serve({&memHTML->code(), dlgColor});
    connect(PreviewForm, &TPreviewForm::fontStylesChosen, this, &TfrmOmbrix::setStyleButtons);
    connect(PreviewForm, &TPreviewForm::closedByUser, btnPreview, [this] { btnPreview->setChecked(false); });
    setViewEnabled(!memHTML->isEmpty());
    // The page font follows the style buttons from its start: a window made late takes the
    // styles they have set so far.
    const std::pair<ombrix::widgets::SpeedButton*, void (QFont::*)(bool)> styles[] = {
        {btnBld, &QFont::setBold}, {btnItl, &QFont::setItalic}, {btnUndrl, &QFont::setUnderline}};
    for (const auto& [button, setter] : styles)
        if (button->isChecked())
            setFontStyle(setter, true);
}

void TfrmOmbrix::makePreviewWhenShown() { previewWhenShown_ = true; }

TPreviewForm* TfrmOmbrix::shownPreview()
{
    if (PreviewForm == nullptr && previewWhenShown_) {
        previewWhenShown_ = false;
        setPreviewForm(new TPreviewForm(this));
    }
    return PreviewForm;
}

void TfrmOmbrix::makePreviewPicture() { btnPreview->setIcon(QIcon(DefBrowserIcon::buttonPicture())); }

void TfrmOmbrix::setViewEnabled(bool enabled)
{
    if (PreviewForm != nullptr)
        PreviewForm->setViewAvailable(enabled);
}

void TfrmOmbrix::btnPreviewClick(QObject*)
{
    if (TPreviewForm* preview = shownPreview())
        preview->setVisible(btnPreview->isChecked());
}

void TfrmOmbrix::setFontStyle(void (QFont::*setter)(bool), bool on)
{
    if (PreviewForm != nullptr)
        PreviewForm->setFontStyle(setter, on);
}

void TfrmOmbrix::btnBldClick(QObject*) { setFontStyle(&QFont::setBold, btnBld->isChecked()); }

void TfrmOmbrix::btnItlClick(QObject*) { setFontStyle(&QFont::setItalic, btnItl->isChecked()); }

void TfrmOmbrix::btnUndrlClick(QObject*) { setFontStyle(&QFont::setUnderline, btnUndrl->isChecked()); }

void TfrmOmbrix::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (PreviewForm != nullptr && PreviewForm->isVisible())
        PreviewForm->dock();
}

void TfrmOmbrix::setStyleButtons(ombrix::Styles styles)
{
    btnBld->setChecked(styles.bold);
    btnItl->setChecked(styles.italic);
    btnUndrl->setChecked(styles.underline);
}
