// SPDX-License-Identifier: MIT
// The program: start-up and shutdown order.
#include "app/application.h"
#include "mainwindow/frnOmbrix_unit.h"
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

    TfrmOmbrix frmOmbrix;
    TPreviewForm PreviewForm(&frmOmbrix);
    frmOmbrix.setPreviewForm(&PreviewForm);
    frmOmbrix.show();
    // Leaving scope destroys the preview window first (it deletes the pages), then the main window.
    return application.exec();
}
