// SPDX-License-Identifier: MIT
// The main window's side of the About window.
#include "mainwindow/frnOmbrix_unit.h"

#include "about/AboutForm_unit.h"

#include <QPointer>

// The window exists only while it is shown: built anew on every click, destroyed when it closes.
void TfrmOmbrix::btnAboutClick(QObject*)
{
    const QPointer<TAboutForm> AboutForm = new TAboutForm(this);
    AboutForm->exec();
    delete AboutForm;
}
