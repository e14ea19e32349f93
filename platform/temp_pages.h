// SPDX-License-Identifier: MIT
#pragma once

#include "core/browser_sandbox.h"
#include "platform/page_folders.h"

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

/** The folder where pages go, made when it is a snap's and missing: for a snap browser its
 *  own, for any other the temporary folder. Throws Error when a snap's cannot be made. */
QString pageFolder();

/** The snap browser's page folder when pages go there and it exists; empty otherwise. */
QString existingSnapPageFolder();

/** Whether the pages go to a snap's folder, so pictures that the snap cannot read must be
 *  copied beside them. */
bool pagesForSnap();

/** A page file of our own, open for writing until finished. */
class TempPage {
public:
    /** Creates a new file "Omb" + hexadecimal digits + ".htm" in this run's own folder of
     *  the page folder (see pageFolderOfThisRun), readable and writable by its owner only. It
     *  never opens, follows or replaces a file that is already there: a taken name is passed
     *  over. Throws Error, with the system's reason, when no file can be made. */
    static TempPage create();

    TempPage(TempPage&& other) noexcept;
    TempPage& operator=(TempPage&&) = delete;
    ~TempPage();

    QString path() const { return path_; }

    /** Writes all of `bytes` at the end of the file, from where they are; false when the
     *  system took them only in part or not at all (a full disk, say). */
    bool append(std::string_view bytes);

    /** Closes the file; false when that failed, or when an append had failed before. */
    bool finish();

    /** The system's reason for the first failed append or finish. */
    QString failure() const;

private:
    TempPage(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    bool failed(int error);

    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

/** Copies the regular file at `picture` beside `page`, as a new file of the owner's only
 *  named after the page with the picture's extension. The copy's path; empty when the
 *  picture cannot be read (it is then left where it is) or no copy can be made. */
QString copyBeside(const QString& page, const QString& picture);

/** Deletes the files at `paths`, in order, a failure passed over. */
void deletePages(const QStringList& paths);

} // namespace ombrix::platform
