// SPDX-License-Identifier: MIT
#include "preview/PreviewForm_unit.h"

#include "mainwindow/frnOmbrix_unit.h"

#include <QPushButton>

// Sets up a tool window parented to the main window; its view button starts disabled beside a
// white panel.
TPreviewForm::TPreviewForm(TfrmOmbrix* mainWindow) : QWidget(mainWindow, Qt::Tool)
{
    ViewBtn = new QPushButton(this);
    ViewBtn->setEnabled(false);
    FontPanel = new ombrix::widgets::Panel(this, ombrix::clWhite);
}

void TPreviewForm::dock() {}
