// SPDX-License-Identifier: MIT
// The program: start-up and shutdown order.
#include "app/application.h"
#include "mainwindow/frnOmbrix_unit.h"
#include "platform/quit_signals.h"
#include "preview/DefBrowserIcon.h"
#include "preview/PreviewForm_unit.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!ombrix::app::displayAvailable()) {
        std::fprintf(stderr, "%s\n", ombrix::app::noDisplayMessage());
        return 1;
    }
    QApplication application(argc, argv);
    ombrix::app::setUpApplication(application);
    DefBrowserIcon::startUp();  // before any window: both preview buttons draw its icon

    int result = 0;
    {
        TfrmOmbrix frmOmbrix;
        TPreviewForm PreviewForm(&frmOmbrix);
        frmOmbrix.setPreviewForm(&PreviewForm);
        // Ending the session closes the program as the close box does, so the pages go too.
        ombrix::platform::installQuitSignals(&frmOmbrix);
        frmOmbrix.show();
        result = application.exec();
    }  // the preview window goes first (it deletes the pages), then the main window
    DefBrowserIcon::shutDown();
    return result;
}
