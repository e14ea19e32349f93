// SPDX-License-Identifier: MIT
#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace ombrix::app {

void setUpApplication(QApplication& application)
{
    // The title of the application and of its error boxes; no display name, which Qt
    // would append to every window caption.
    QApplication::setApplicationName(QStringLiteral("Ombrix"));
    // The installed desktop entry's name, so that docks match the window to the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(OMBRIX_APP_ID));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/ombrix_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace ombrix::app
