// SPDX-License-Identifier: MIT
// Where the windows go: the platform chosen for a session, the line for no display, and the
// check around the start that holds Qt's messages about the platform.

#include "platform/display.h"

#include <QLoggingCategory>
#include <QTest>

#include <stdexcept>

using ombrix::platform::DisplayEnvironment;

namespace {

// The name lies under Qt's own "qt.qpa" categories, so the check takes a warning logged here for
// one of the platform's. A plain qWarning goes to the default category and stands for all the
// rest.
Q_LOGGING_CATEGORY(platformMessages, "qt.qpa.ombrixtest")

QStringList seen;  // what reached the handler the test put in place

// qInstallMessageHandler takes a plain function pointer, which can carry no captured state, so the
// messages go to a list at namespace scope.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) { seen.append(message); }

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void shouldRunAWaylandSessionOnXWayland_data();
    void shouldRunAWaylandSessionOnXWayland();
    void shouldNameTheProgramAsStartedWhenNoDisplayIsSet();
    void shouldSayNothingWhenThereIsADisplayOrAChosenPlatform_data();
    void shouldSayNothingWhenThereIsADisplayOrAChosenPlatform();
    void shouldHoldThePlatformsMessagesWhileTheCheckRuns();
    void shouldRefuseASecondCheckWhileOneRuns();
};

void DisplayTest::shouldRunAWaylandSessionOnXWayland_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("chosen");  // empty: Qt's own choice

    QTest::newRow("X session") << "" << ":0" << "" << "x11" << "";
    // Either sign of Wayland is enough, the display's name or the session type, as long as DISPLAY
    // is set too: this row has only the first, the next only the second, and both give "xcb".
    QTest::newRow("Wayland display with XWayland") << "" << ":0" << "wayland-0" << "" << "xcb";
    QTest::newRow("Wayland session with XWayland") << "" << ":0" << "" << "wayland" << "xcb";
    // A platform that the user set wins over both signs of Wayland; the empty result means that
    // nothing is to be put in its place.
    QTest::newRow("user's own platform") << "wayland" << ":0" << "wayland-0" << "wayland" << "";
    // Without DISPLAY there is no X server for "xcb" to connect to, so the choice stays with Qt.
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
    // The four strings are given by position: platform, X display, Wayland display, session type.
    // Two swapped ones would still compile.
    const DisplayEnvironment environment{qtPlatform.toStdString(), display.toStdString(), waylandDisplay.toStdString(),
                                         sessionType.toStdString()};

    QCOMPARE(QString::fromStdString(ombrix::platform::qtPlatformFor(environment)), chosen);
}

void DisplayTest::shouldNameTheProgramAsStartedWhenNoDisplayIsSet()
{
    // A session type alone is no display, so "tty" still brings the message. The program's path
    // appears twice just as it was passed, at the head and in the command to run.
    QCOMPARE(ombrix::platform::noDisplayMessage("/usr/bin/ombrix", DisplayEnvironment{"", "", "", "tty"}),
             std::string("/usr/bin/ombrix: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "to run it on a virtual display (package xvfb): xvfb-run -a /usr/bin/ombrix"));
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

// Other messages pass at once; the platform's wait until the check ends, and the handler
// from before it is back then.
void DisplayTest::shouldHoldThePlatformsMessagesWhileTheCheckRuns()
{
    // The list outlives a single test, so what earlier messages left in it has to go first.
    seen.clear();
    // This has to come before the check is made: the check hands messages on to the handler it
    // finds, and puts that one back at its end.
    const QtMessageHandler before = qInstallMessageHandler(recordMessage);
    {
        const ombrix::platform::DisplayCheck check("ombrix");
        qCWarning(platformMessages, "no such display");
        qWarning("something else");
        QCOMPARE(seen, QStringList{QStringLiteral("something else")});
    }
    // The held message was logged first but arrives last, when the check's destructor lets it out
    // at the closing brace.
    QCOMPARE(seen, (QStringList{QStringLiteral("something else"), QStringLiteral("no such display")}));
    qCWarning(platformMessages, "after the check");
    QCOMPARE(seen.constLast(), QStringLiteral("after the check"));
    qInstallMessageHandler(before);
}

void DisplayTest::shouldRefuseASecondCheckWhileOneRuns()
{
    {
        const ombrix::platform::DisplayCheck first("ombrix");
        // The first check is still alive here, and the refusal comes from the second one's
        // constructor. The braces end the first before the next check is made.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ombrix::platform::DisplayCheck("ombrix"));
    }
    const ombrix::platform::DisplayCheck again("ombrix");  // one after the other is fine
}

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
