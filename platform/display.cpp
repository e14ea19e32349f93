// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include <QString>
#include <QtGlobal>

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace ombrix::platform {
namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string shown(const std::string& value) { return value.empty() ? std::string("not set") : value; }

const char* checkedProgram = "ombrix";
QtMessageHandler previousHandler = nullptr;

// Qt's warnings about the platform while the check runs: the first is the reason of a
// failure; after a success they are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> held;

QString firstLine(const QString& text) { return text.section(u'\n', 0, 0).trimmed(); }

void onDisplayMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool aboutPlatform = context.category != nullptr && qstrncmp(context.category, "qt.qpa", 6) == 0;
    if (type != QtFatalMsg) {
        if (aboutPlatform)
            held.append({type, QByteArray(context.category), message});
        else if (previousHandler != nullptr)
            previousHandler(type, context, message);
        return;
    }
    const DisplayEnvironment environment = displayEnvironment();
    const QString reason = held.isEmpty() ? firstLine(message) : firstLine(held.constFirst().text);
    std::fprintf(stderr, "%s: cannot open a window: %s (DISPLAY %s, WAYLAND_DISPLAY %s, QT_QPA_PLATFORM %s)\n",
                 checkedProgram, qPrintable(reason), shown(environment.display).c_str(),
                 shown(environment.waylandDisplay).c_str(), shown(environment.qtPlatform).c_str());
    std::fflush(stderr);
    std::_Exit(1);  // no window exists yet, nothing to tidy up
}

} // namespace

DisplayEnvironment displayEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")};
}

std::string qtPlatformFor(const DisplayEnvironment& environment)
{
    const bool wayland = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    if (!environment.qtPlatform.empty() || !wayland || environment.display.empty())
        return {};
    return "xcb";
}

std::string noDisplayMessage(std::string_view program, const DisplayEnvironment& environment)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    if (!environment.qtPlatform.empty() || !environment.display.empty() || !environment.waylandDisplay.empty())
        return {};
    const std::string name(program);
    return name + ": no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); to run it on a virtual display: xvfb-run -a "
        + name;
#endif
}

void beginDisplayCheck(const char* program)
{
    checkedProgram = program;
    held.clear();
    previousHandler = qInstallMessageHandler(onDisplayMessage);
}

void endDisplayCheck()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(held))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                          message.text);
    held.clear();
    previousHandler = nullptr;
}

} // namespace ombrix::platform
