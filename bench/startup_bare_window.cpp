// SPDX-License-Identifier: MIT
// The start-up yardstick: a bare QMainWindow of the main window's size and frame, holding one
// QLabel caption in Liberation Sans of the windows' size (the face a desktop without "MS Sans
// Serif" shows), linked with Qt alone, and nothing else. startup_bench times it against the
// program.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                                    | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(11);
    window.setFont(face);
    window.setFixedSize(229, 312);
    window.move(244, 115);
    auto* caption = new QLabel(QStringLiteral("Текст и цвета"), &window);
    window.setCentralWidget(caption);
    window.show();
    return application.exec();
}
