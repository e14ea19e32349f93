// SPDX-License-Identifier: MIT
// SIGTERM, SIGINT, SIGHUP and SIGQUIT close the main window the way the user does.

#include "platform/quit_signals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <csignal>

namespace {

class Window : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

} // namespace

class QuitSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void shouldCloseTheMainWindowWhenSignalled_data();
    void shouldCloseTheMainWindowWhenSignalled();
};

void QuitSignalsTest::shouldCloseTheMainWindowWhenSignalled_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGQUIT") << SIGQUIT;
}

void QuitSignalsTest::shouldCloseTheMainWindowWhenSignalled()
{
    QFETCH(int, signal);
    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Has to come before the raise: the default action of each of these four signals ends the
    // process, and with it the test run.
    ombrix::platform::installQuitSignals(&window);

    QCOMPARE(::raise(signal), 0);

    // Retries while the event loop runs, so the close may also come after raise() has returned.
    // Comparing with 1 rather than with "at least one" makes a close that has run twice by then
    // fail the test.
    QTRY_COMPARE(window.closes, 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(QuitSignalsTest)
#include "quit_signals_test.moc"
