// SPDX-License-Identifier: MIT
#pragma once

// Shared by the main window's tests: a shown main window and small ways to act on it as a user.

#include "mainwindow/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

inline std::unique_ptr<ombrix::mainwindow::MainWindow> shownMainWindow()
{
    auto window = std::make_unique<ombrix::mainwindow::MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the main window was never exposed");
    window->activateWindow();
    window->edText->setFocus();
    return window;
}

/** Types `text` into `widget` one key at a time, Cyrillic letters included. */
inline void typeKeys(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/** Replaces the text box's text as a user would: select all, then type. */
inline void typeText(ombrix::mainwindow::MainWindow& window, const QString& text)
{
    window.edText->setFocus();
    window.edText->selectAll();
    if (text.isEmpty())
        QTest::keyClick(window.edText, Qt::Key_Delete);
    else
        typeKeys(window.edText, text);
}

/** Runs `act` on the modal dialog that opens next, once it is shown. */
template <typename Dialog>
void onNextModal(std::function<void(Dialog*)> act, bool* done)
{
    QTimer::singleShot(0, qApp, [act, done] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            onNextModal<Dialog>(act, done);
            return;
        }
        act(dialog);
        if (done != nullptr)
            *done = true;
    });
}

/** The colour of column `x` of the sample strip. */
inline QRgb stripAt(const ombrix::mainwindow::MainWindow& window, int x)
{
    return window.SampleImage->Picture.pixel(x, 5) & 0xFFFFFFu;
}

} // namespace fixture
