// SPDX-License-Identifier: MIT
// The main window's side of the preview window: showing it, docking it, its view button,
// the browser picture and the style buttons.
#include "mainwindow/frnOmbrix_unit.h"

#include "preview/DefBrowserIcon.h"
#include "preview/PreviewForm_unit.h"

#include <QMoveEvent>

void TfrmOmbrix::setPreviewForm(TPreviewForm* preview)
{
    PreviewForm = preview;
    if (PreviewForm != nullptr)
        setViewEnabled(!memHTML->isEmpty());
}

void TfrmOmbrix::makePreviewPicture() { btnPreview->setIcon(QIcon(DefBrowserIcon::buttonPicture())); }

void TfrmOmbrix::setViewEnabled(bool enabled)
{
    if (PreviewForm != nullptr)
        PreviewForm->ViewBtn->setEnabled(enabled);
}

void TfrmOmbrix::btnPreviewClick(QObject*)
{
    if (PreviewForm != nullptr)
        PreviewForm->setVisible(btnPreview->isChecked());
}

void TfrmOmbrix::setFontStyle(void (QFont::*setter)(bool), bool on)
{
    if (PreviewForm == nullptr)
        return;
    QFont font = PreviewForm->FontPanel->font();
    (font.*setter)(on);
    PreviewForm->FontPanel->setFont(font);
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
