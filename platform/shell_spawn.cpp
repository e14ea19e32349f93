// SPDX-License-Identifier: MIT
#include "platform/shell_spawn.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

// Finds the desktop's opener and starts it through posix_spawn, leaving a small waiting thread
// behind for each child. A caller asks documentOpener first, takes an empty path as the sign to go
// another way, and hands any other path to spawnDetached.
extern char** environ;

namespace ombrix::platform {

QString documentOpener()
{
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

bool spawnDetached(const QString& program, const QByteArray& argument)
{
    const QByteArray path = QFile::encodeName(program);
    // argv needs writable pointers, so the argument gets a buffer of its own.
    QByteArray copy = argument;
    char* argv[] = {const_cast<char*>(path.constData()), copy.data(), nullptr};

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    sigset_t piped;
    sigemptyset(&piped);
    sigaddset(&piped, SIGPIPE);  // the one signal that Qt's own start gives back its default
    posix_spawnattr_setsigdefault(&attributes, &piped);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, so zero means success.
    const bool started = posix_spawn(&pid, path.constData(), nullptr, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    // An ended child stays a zombie until waited for; the thread holds only a copy of the pid.
    if (started)
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    return started;
}

} // namespace ombrix::platform
