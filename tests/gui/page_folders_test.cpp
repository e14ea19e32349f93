// SPDX-License-Identifier: MIT
// The preview pages' run folders: which leftovers a start removes, and the pages' budget.
#include "platform/page_folders.h"
#include "platform/temp_pages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A failed check marks the test as failed but returns only from this helper, not from its caller.
// The file is closed on return, so its full size is on disk by then.
void writeFile(const QString& path, qint64 size = 1)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(size, 'x')) == size);
}

QStringList names(const char* spaced) { return QString::fromLatin1(spaced).split(u' '); }

} // namespace

// The tests lay out real files and locks on disk, call the page folder functions and then look at
// what is left.
class PageFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shouldRemoveOnlyFoldersWhoseLockIsFree_data();
    void shouldRemoveOnlyFoldersWhoseLockIsFree();
    void shouldNeverRemoveTheFolderOfThisRun();
    void shouldDropTheOldestPagesWithTheirCopiesFirst_data();
    void shouldDropTheOldestPagesWithTheirCopiesFirst();

private:
    std::unique_ptr<QTemporaryDir> temp;
};

void PageFoldersTest::init()
{
    temp = std::make_unique<QTemporaryDir>();
    qputenv("TMPDIR", QFile::encodeName(temp->path()));
}

void PageFoldersTest::cleanup()
{
    // This run's page folder lies inside the temporary directory, so it is released before that
    // directory is deleted.
    ombrix::platform::releasePageFolders();
    temp.reset();
}

void PageFoldersTest::shouldRemoveOnlyFoldersWhoseLockIsFree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");  // what stands at `name`
    QTest::addColumn<bool>("removed");
    // A run folder's name is the prefix and eight upper-case hexadecimal digits. The near misses
    // below each break one part of that and must stay although their lock is free.
    const QString run = QStringLiteral("ombrix-0123ABCD");
    // The system drops a process's file locks when it dies, so a killed run leaves its lock file
    // behind with nobody holding it.
    QTest::newRow("a killed run's folder") << run << QByteArray("free lock") << true;
    QTest::newRow("a living run's folder") << run << QByteArray("held lock") << false;
    QTest::newRow("a folder without a lock") << run << QByteArray("no lock") << false;
    QTest::newRow("another name") << QStringLiteral("ombrix-data") << QByteArray("free lock") << false;
    QTest::newRow("lower-case digits") << QStringLiteral("ombrix-0123abcd") << QByteArray("free lock") << false;
    QTest::newRow("a digit too many") << QStringLiteral("ombrix-0123ABCD0") << QByteArray("free lock") << false;
    // The folder behind the link has a free lock and the link has a fitting name, so only its
    // being a link keeps it.
    QTest::newRow("a link to a folder") << run << QByteArray("link") << false;
}

void PageFoldersTest::shouldRemoveOnlyFoldersWhoseLockIsFree()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(bool, removed);
    const QString folder = temp->filePath(name);
    const QString target = kind == "link" ? temp->filePath(QStringLiteral("elsewhere")) : folder;
    QVERIFY(QDir().mkdir(target));
    if (kind == "link")
        QVERIFY(QFile::link(target, folder));
    writeFile(target + QStringLiteral("/Omb00000001.htm"));
    if (kind != "no lock")
        writeFile(target + QStringLiteral("/.lock"));
    // flock() locks belong to the opened file, not to the process, so a lock taken here conflicts
    // with one tried through another open() in this same process. That lets the test stand in for
    // another living run.
    const int held = kind == "held lock" ? ::open(QFile::encodeName(target + QStringLiteral("/.lock")).constData(), O_RDONLY) : -1;
    if (held >= 0)
        QVERIFY(::flock(held, LOCK_EX | LOCK_NB) == 0);

    ombrix::platform::removeAbandonedPages();

    // Closing the descriptor frees the lock, so this has to wait until the removal has run.
    if (held >= 0)
        ::close(held);
    QCOMPARE(QFileInfo::exists(folder), !removed);
    // Looking at the page in the target also shows whether a link was followed and the folder
    // behind it emptied.
    QCOMPARE(QFileInfo::exists(target + QStringLiteral("/Omb00000001.htm")), !removed);
}

void PageFoldersTest::shouldNeverRemoveTheFolderOfThisRun()
{
    // The call has to create the folder as well, since writing the page below makes no
    // directories.
    const QString folder = ombrix::platform::pageFolderOfThisRun();
    writeFile(folder + QStringLiteral("/Omb00000001.htm"));

    ombrix::platform::removeAbandonedPages();

    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Omb00000001.htm")));
    // This proves that the folder stood where the removal looks; otherwise it could have survived
    // just by lying elsewhere.
    QCOMPARE(QFileInfo(folder).path(), temp->path());
}

void PageFoldersTest::shouldDropTheOldestPagesWithTheirCopiesFirst_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QStringList>("kept");
    // Three pages and one copy of 100 bytes each make 400 bytes. The copy OmbA.png adds to the
    // bytes but not to the page count, so a limit of 3 pages holds.
    QTest::newRow("within the budget") << 3 << qint64{1000} << names("OmbA.htm OmbA.png OmbB.htm OmbC.htm");
    QTest::newRow("one page too many") << 2 << qint64{1000} << names("OmbB.htm OmbC.htm");
    // Dropping OmbA with its copy frees 200 of the 400 bytes, and the remaining 200 fit into 250.
    QTest::newRow("too many bytes") << 3 << qint64{250} << names("OmbB.htm OmbC.htm");
    // The newest page stays even though its 100 bytes exceed the budget of 10.
    QTest::newRow("the newest alone is over") << 3 << qint64{10} << names("OmbC.htm");
}

void PageFoldersTest::shouldDropTheOldestPagesWithTheirCopiesFirst()
{
    QFETCH(int, pages);
    QFETCH(qint64, bytes);
    QFETCH(QStringList, kept);
    QStringList files;
    for (const char* name : {"OmbA.htm", "OmbA.png", "OmbB.htm", "OmbC.htm"}) {
        files << temp->filePath(QLatin1String(name));
        writeFile(files.constLast(), 100);
    }

    // The list is ordered from oldest to newest. The call both deletes files and shortens this
    // list, so the two are compared separately below.
    ombrix::platform::keepWithinBudget(files, {pages, bytes});

    QStringList names;
    for (const QString& file : std::as_const(files))
        names << QFileInfo(file).fileName();
    QCOMPARE(names, kept);
    QCOMPARE(QDir(temp->path()).entryList(QDir::Files), kept);
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(PageFoldersTest)
#include "page_folders_test.moc"
