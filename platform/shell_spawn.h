// SPDX-License-Identifier: MIT
#pragma once

// Starting the desktop's opener for a local document without copying this process. Qt starts
// xdg-open through fork(), which copies the page tables of the whole address space, and that
// of a window holding a long code is large; posix_spawn starts it without.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ombrix::platform {

/** The program that the desktop's services hand a local document to, as they find it
 *  (xdg-open on PATH); empty when they would do something else: none is there, or this
 *  program runs in a Flatpak or a snap, where they go through the desktop portal. */
QString documentOpener();

/** Starts `program` with the one argument `argument` in a session of its own, with this
 *  process's environment and standard streams, as QProcess::startDetached does, and reaps it
 *  when it ends; false when it could not be started. */
bool spawnDetached(const QString& program, const QByteArray& argument);

} // namespace ombrix::platform
