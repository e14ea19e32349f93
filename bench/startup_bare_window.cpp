// SPDX-License-Identifier: MIT
// The start-up yardstick: a bare QMainWindow of the main window's size and frame, holding one
// QLabel caption in the windows' font, and nothing else. startup_bench times it against the
// program.
#include "widgets/form.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                                    | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFont(ombrix::widgets::formFont());
    window.setFixedSize(229, 312);
    window.move(244, 115);
    auto* caption = new QLabel(QStringLiteral("Текст и цвета"), &window);
    window.setCentralWidget(caption);
    window.show();
    return application.exec();
}
