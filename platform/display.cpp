// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include <QString>
#include <QtGlobal>

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace ombrix::platform {
namespace {

// Chooses the Qt platform to ask for and turns Qt's fatal display error into one line on stderr.
// The environment is read once into a DisplayEnvironment, from which qtPlatformFor and
// noDisplayMessage work without further lookups. A DisplayCheck installs State::onMessage as Qt's
// handler, and the two share the State through the static pointer `current`. Platform messages are
// held there; a fatal one goes to fail(), which ends the process, while the destructor replays the
// held ones.
std::string variable(const char* name)
{
    // A variable set to nothing and one that is not set both come out empty, and count as the same
    // from here on.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string shown(const std::string& value) { return value.empty() ? std::string("not set") : value; }

QString firstLine(const QString& text) { return text.section(u'\n', 0, 0).trimmed(); }

} // namespace

// Qt's warnings about the platform while the check runs: the first is the reason of a
// failure; after a success they are passed on as they came. Messages may come from any
// thread, so the list has a lock.
struct DisplayCheck::State {
    struct HeldMessage {
        QtMsgType type;
        // A copy, since the message is replayed long after the handler's call and its context have
        // ended.
        QByteArray category;
        QString text;
    };

    const char* program;
    QtMessageHandler previousHandler = nullptr;
    std::mutex lock;
    QList<HeldMessage> held;

    // The check that runs: a message handler is a plain function, so it finds it here.
    static inline std::atomic<State*> current{nullptr};

    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    [[noreturn]] void fail(const QString& message);
};

void DisplayCheck::State::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    State* state = current.load();
    if (state == nullptr) {  // the check has just ended: to the handler it put back
        qt_message_output(type, context, message);
        return;
    }
    // A prefix match, so "qt.qpa.plugin" and "qt.qpa.xcb" count as well as "qt.qpa".
    const bool aboutPlatform = context.category != nullptr && qstrncmp(context.category, "qt.qpa", 6) == 0;
    // Before the lock is taken: fail() locks the same mutex, which is not recursive.
    if (type == QtFatalMsg)
        state->fail(message);
    if (aboutPlatform) {
        const std::lock_guard<std::mutex> guard(state->lock);
        state->held.append({type, QByteArray(context.category), message});
    } else if (state->previousHandler != nullptr) {
        state->previousHandler(type, context, message);
    }
}

void DisplayCheck::State::fail(const QString& message)
{
    const DisplayEnvironment environment = displayEnvironment();
    QString reason;
    {
        const std::lock_guard<std::mutex> guard(lock);
        reason = held.isEmpty() ? firstLine(message) : firstLine(held.constFirst().text);
    }
    std::fprintf(stderr, "%s: cannot open a window: %s (DISPLAY %s, WAYLAND_DISPLAY %s, QT_QPA_PLATFORM %s)\n",
                 program, qPrintable(reason), shown(environment.display).c_str(),
                 shown(environment.waylandDisplay).c_str(), shown(environment.qtPlatform).c_str());
    // Flushed by hand, as _Exit runs no exit handlers or destructors and need not flush streams.
    std::fflush(stderr);
    std::_Exit(1);  // no window exists yet, nothing to tidy up
}

DisplayCheck::DisplayCheck(const char* program) : state_(std::make_unique<State>())
{
    state_->program = program;
    State* none = nullptr;
    // Claimed before the handler is installed, so a second check throws without disturbing the
    // first one's handler.
    if (!State::current.compare_exchange_strong(none, state_.get()))
        throw std::logic_error("only one display check can run at a time");
    state_->previousHandler = qInstallMessageHandler(&State::onMessage);
}

DisplayCheck::~DisplayCheck()
{
    // The old handler goes back before the replay; otherwise the messages would come round to
    // onMessage again.
    qInstallMessageHandler(state_->previousHandler);
    State::current.store(nullptr);
    QList<State::HeldMessage> held;
    {
        // Only the swap is locked, so the replay below runs handlers without holding the mutex.
        const std::lock_guard<std::mutex> guard(state_->lock);
        held.swap(state_->held);
    }
    for (const State::HeldMessage& message : std::as_const(held))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                          message.text);
}

DisplayEnvironment displayEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")};
}

std::string qtPlatformFor(const DisplayEnvironment& environment)
{
    const bool wayland = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    // With WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0" the answer is "xcb"; without DISPLAY it is
    // empty.
    if (!environment.qtPlatform.empty() || !wayland || environment.display.empty())
        return {};
    return "xcb";
}

std::string noDisplayMessage(std::string_view program, const DisplayEnvironment& environment)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    // The session type does not count here, since it names no display to connect to.
    if (!environment.qtPlatform.empty() || !environment.display.empty() || !environment.waylandDisplay.empty())
        return {};
    const std::string name(program);
    return name + ": no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "to run it on a virtual display (package xvfb): xvfb-run -a " + name;
#endif
}

} // namespace ombrix::platform
