// SPDX-License-Identifier: MIT
// The start-up yardstick: a bare Qt window of the main window's size and frame, and nothing
// else. startup_bench times it against the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(229, 312);
    window.move(244, 115);
    window.show();
    return application.exec();
}
