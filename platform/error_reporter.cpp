// SPDX-License-Identifier: MIT
#include "platform/error_reporter.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

namespace ombrix::platform {
namespace {

// Errors end up here as one finished sentence: runGuarded turns whatever its work throws into a
// message, and reportError passes the completed text to the installed sink, or to a modal box
// while the sink is empty.
ErrorSink& sink()
{
    static ErrorSink current;
    return current;
}

void showErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

QString errorText(const QString& message)
{
    // "Disk full" becomes "Disk full.", and an empty message becomes a lone full stop.
    if (message.endsWith(u'.'))
        return message;
    return message + u'.';
}

void reportError(const QString& message)
{
    const QString text = errorText(message);
    if (sink())
        sink()(text);
    else
        showErrorBox(text);
}

void setErrorSink(ErrorSink replacement) { sink() = std::move(replacement); }

void runGuarded(const std::function<void()>& work)
{
    // bad_alloc derives from std::exception, so its handler must stay first.
    try {
        work();
    } catch (const std::bad_alloc&) {
        reportError(QStringLiteral("Недостаточно памяти: действие не выполнено"));
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

} // namespace ombrix::platform
