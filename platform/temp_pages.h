// SPDX-License-Identifier: MIT
#pragma once

#include "core/browser_sandbox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>

namespace ombrix::platform {

/** The temporary folder, always an absolute path: TMPDIR when it names an existing folder
 *  (and its bytes decode as a file name), else /tmp. Never the working folder. */
QString temporaryFolder();

/** Tells where pages go from now on: for a snap browser, a folder of the snap's own that it
 *  can read, ~/snap/<snap>/common/ombrix-preview; for any other browser the temporary folder. */
void setPageSandbox(const ombrix::BrowserSandbox& sandbox);

/** Whether the pages go to a snap's folder, so pictures that the snap cannot read must be
 *  copied beside them. */
bool pagesForSnap();

/** A page file of our own, open for writing until written. */
class TempPage {
public:
    /** Creates a new file "Omb" + hexadecimal digits + ".htm" in the page folder (made 0700
     *  when it is a snap's and missing), readable and writable by its owner only. It never
     *  opens, follows or replaces a file that is already there: a taken name is passed over.
     *  Throws Error, with the system's reason, when no file can be made. */
    static TempPage create();

    TempPage(TempPage&& other) noexcept;
    TempPage& operator=(TempPage&&) = delete;
    ~TempPage();

    QString path() const { return path_; }

    /** Writes all of `bytes`, in one call where the system takes them so, and closes the
     *  file; false when that failed. The bytes are written from where they are, not copied. */
    bool write(std::string_view bytes);

private:
    TempPage(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

    QString path_;
    int fd_ = -1;
};

/** Copies the regular file at `picture` beside `page`, as a new file of the owner's only
 *  named after the page with the picture's extension. The copy's path; empty when the
 *  picture cannot be read (it is then left where it is) or no copy can be made. */
QString copyBeside(const QString& page, const QString& picture);

/** Deletes the files at `paths`, in order, a failure passed over; then the snap's page
 *  folder, when it is left empty. */
void deletePages(const QStringList& paths);

} // namespace ombrix::platform
