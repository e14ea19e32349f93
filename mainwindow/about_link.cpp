// SPDX-License-Identifier: MIT
// The main window's side of the About window.
#include "mainwindow/main_window.h"

#include "about/about_window.h"

#include <QPointer>

using ombrix::about::AboutWindow;

namespace ombrix::mainwindow {

// The window exists only while it is shown: built anew on every click, destroyed when it closes.
void MainWindow::btnAboutClick(QObject*)
{
    const QPointer<AboutWindow> AboutForm = new AboutWindow(this);
    AboutForm->exec();
    delete AboutForm;
}

} // namespace ombrix::mainwindow
