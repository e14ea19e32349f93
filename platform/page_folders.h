// SPDX-License-Identifier: MIT
#pragma once

// Each running window keeps its preview pages in a folder of its own that it holds a lock on,
// so that a later start can tell the folders of killed runs from those of living ones.

#include <QString>
#include <QStringList>

namespace ombrix::platform {

/** This run's folder for its pages, made at its first use: "ombrix-" and eight hexadecimal
 *  digits in the page folder (the temporary folder, or a snap browser's folder), 0700, with a
 *  lock file that this process holds until releasePageFolders() or its end. Throws Error. */
QString pageFolderOfThisRun();

/** Removes the page folders that earlier runs left behind when they were killed or crashed:
 *  only folders of this user whose lock no living process holds, and in them only files. */
void removeAbandonedPages();

/** How many preview pages are kept, and how many bytes they may take. */
struct PageBudget {
    int pages = 8;
    qint64 bytes = qint64{100} << 20;
};

/** Deletes the oldest pages of `files` (each page with the files beside it that share its
 *  name) while there are more pages, or more bytes, than `budget` allows, and takes them off
 *  the list. The newest page always stays: the browser may just be opening it. */
void keepWithinBudget(QStringList& files, const PageBudget& budget = {});

/** Gives up this run's page folders: deletes each when it is left empty (and its lock), then
 *  the snap's page folder, when it is left empty. */
void releasePageFolders();

} // namespace ombrix::platform
