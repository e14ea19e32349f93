// SPDX-License-Identifier: MIT
#include "app/application.h"

#include "widgets/context_menu_key.h"
#include "widgets/program_icon.h"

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
    // Drawn, not decoded from the pictures: the same pixels at every size for a fraction of
    // the work at start.
    QApplication::setWindowIcon(ombrix::widgets::programIcon());
    ombrix::widgets::openContextMenusByShiftF10(application);

    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace ombrix::app
