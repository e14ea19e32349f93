// SPDX-License-Identifier: MIT
#pragma once

// Every handler of the program runs through guarded(): an error that escapes it is shown
// in one error box and the program goes on. No exception ever crosses Qt's event loop.

#include <QString>

#include <functional>
#include <stdexcept>
#include <utility>

class QWidget;

namespace ombrix::platform {

/** The text that the error box shows: `message` with a full stop added when it lacks one. */
QString errorText(const QString& message);

/** Shows the error box: error icon, caption "Ombrix", errorText(message). */
void reportError(const QString& message);

/** Where reported errors go; the default shows the error box. A test may catch them instead. */
using ErrorSink = std::function<void(const QString& text)>;
void setErrorSink(ErrorSink sink);

/** Runs `work`; any exception that escapes it is reported and swallowed. */
void runGuarded(const std::function<void()>& work);

/** A callable for `connect` that runs `handler` on `receiver` through the guard. */
template <typename Receiver, typename Sender>
auto guarded(Receiver* receiver, void (Receiver::*handler)(Sender*), Sender* sender)
{
    return [receiver, handler, sender](auto&&...) { runGuarded([&] { (receiver->*handler)(sender); }); };
}

/** An error of the program's own, with the message that the error box shows. */
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ombrix::platform
