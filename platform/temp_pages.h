// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ombrix::platform {

/** A page file of our own in the temporary directory, open for writing until written. */
class TempPage {
public:
    /** Creates a new file "Omb" + hexadecimal digits + ".htm" in QDir::tempPath(),
     *  readable and writable by its owner only. It never opens, follows or replaces a file
     *  that is already there: a taken name is passed over. Nothing when no file can be made. */
    static std::optional<TempPage> create();

    TempPage(TempPage&& other) noexcept;
    TempPage& operator=(TempPage&&) = delete;
    ~TempPage();

    QString path() const { return path_; }

    /** Writes all of `bytes` and closes the file; false when that failed. */
    bool write(const QByteArray& bytes);

private:
    TempPage(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

    QString path_;
    int fd_ = -1;
};

/** Deletes the files at `paths`, in order; a failure is passed over. */
void deletePages(const QStringList& paths);

} // namespace ombrix::platform
