// SPDX-License-Identifier: MIT
// Where the windows go: the platform chosen for a session, and the line for no display.

#include "platform/display.h"

#include <QTest>

using ombrix::platform::DisplayEnvironment;

class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void shouldRunAWaylandSessionOnXWayland_data();
    void shouldRunAWaylandSessionOnXWayland();
    void shouldNameTheProgramAsStartedWhenNoDisplayIsSet();
    void shouldSayNothingWhenThereIsADisplayOrAChosenPlatform_data();
    void shouldSayNothingWhenThereIsADisplayOrAChosenPlatform();
};

void DisplayTest::shouldRunAWaylandSessionOnXWayland_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("chosen");  // empty: Qt's own choice

    QTest::newRow("X session") << "" << ":0" << "" << "x11" << "";
    QTest::newRow("Wayland display with XWayland") << "" << ":0" << "wayland-0" << "" << "xcb";
    QTest::newRow("Wayland session with XWayland") << "" << ":0" << "" << "wayland" << "xcb";
    QTest::newRow("user's own platform") << "wayland" << ":0" << "wayland-0" << "wayland" << "";
    QTest::newRow("Wayland without XWayland") << "" << "" << "wayland-0" << "wayland" << "";
    QTest::newRow("nothing set") << "" << "" << "" << "" << "";
}

void DisplayTest::shouldRunAWaylandSessionOnXWayland()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sessionType);
    QFETCH(QString, chosen);
    const DisplayEnvironment environment{qtPlatform.toStdString(), display.toStdString(), waylandDisplay.toStdString(),
                                         sessionType.toStdString()};

    QCOMPARE(QString::fromStdString(ombrix::platform::qtPlatformFor(environment)), chosen);
}

void DisplayTest::shouldNameTheProgramAsStartedWhenNoDisplayIsSet()
{
    QCOMPARE(ombrix::platform::noDisplayMessage("/usr/bin/ombrix", DisplayEnvironment{"", "", "", "tty"}),
             std::string("/usr/bin/ombrix: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "to run it on a virtual display: xvfb-run -a /usr/bin/ombrix"));
}

void DisplayTest::shouldSayNothingWhenThereIsADisplayOrAChosenPlatform_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::newRow("X display") << "" << ":0" << "";
    QTest::newRow("Wayland display") << "" << "" << "wayland-0";
    QTest::newRow("chosen platform") << "offscreen" << "" << "";
}

void DisplayTest::shouldSayNothingWhenThereIsADisplayOrAChosenPlatform()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    const DisplayEnvironment environment{qtPlatform.toStdString(), display.toStdString(), waylandDisplay.toStdString(), ""};

    QCOMPARE(ombrix::platform::noDisplayMessage("ombrix", environment), std::string());
}

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
