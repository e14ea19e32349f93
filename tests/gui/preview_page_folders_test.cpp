// SPDX-License-Identifier: MIT
// Where the view button's pages go and how long they stay: the temporary folder and its
// fallbacks, a failed or partial write, the pages' budget, a snap browser's folder, and the
// pages' removal.

#include "preview_fixture.h"

using namespace fixture;
using ombrix::mainwindow::MainWindow;
using ombrix::preview::FontColorDialog;
using ombrix::preview::PreviewWindow;

// Checks where the pages are written, who may read them and when they are removed, by changing the
// process around the presses of ViewBtn: TMPDIR, HOME, the file size limit or the page sandbox.
// These settings hold for the whole process, so the tests take theirs back through ScopedVariable
// or by hand, and closeWindows() clears the error sink and the sandbox. closeWindows() itself
// deletes leftovers only below the fixture's temporary folder; pages elsewhere are left to the
// preview's own removal.
class PreviewPageFoldersTest : public QObject, public PreviewFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBrowser(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void shouldPutThePageInTmpWithoutAUsableTmpdir_data();
    void shouldPutThePageInTmpWithoutAUsableTmpdir();
    void shouldRemoveAndNotOpenAPageThatCannotBeWrittenWhole();
    void shouldKeepOnlyTheNewestPages();
    void shouldReportWhenNoPageCanBeMade();
    void shouldHandTheShellTheFileUrlOfAPathOutsideTheCodePage();
    void shouldPutPagesForASnapBrowserInTheSnapsFolder();
    void shouldCopyAPictureThatASnapCannotReadBesideThePage_data();
    void shouldCopyAPictureThatASnapCannotReadBesideThePage();
    void shouldDeleteThePagesWhenDestroyed();
};

void PreviewPageFoldersTest::shouldPutThePageInTmpWithoutAUsableTmpdir_data()
{
    QTest::addColumn<QByteArray>("tmpdir");  // "@" stands for a folder of the test's own
    QTest::newRow("missing folder") << QByteArray("@/no such folder");
    QTest::newRow("a file") << QByteArray("@/file");
    QTest::newRow("bytes that do not decode") << QByteArray("@/\xFF\xFE");
    QTest::newRow("relative") << QByteArray("plain");
    QTest::newRow("empty") << QByteArray();
}

void PreviewPageFoldersTest::shouldPutThePageInTmpWithoutAUsableTmpdir()
{
    QFETCH(QByteArray, tmpdir);
    const QByteArray root = QFile::encodeName(temp.path());
    QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("plain"))));
    QVERIFY(QFile(temp.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    const QByteArray undecodable = root + "/\xFF\xFE";
    // The folder is made and removed by system calls because its name is not valid UTF-8 and would
    // not survive a QString.
    QVERIFY(::mkdir(undecodable.constData(), 0700) == 0);
    // The relative row has no @ and stays plain, which names a real folder once the working folder
    // is changed below; it must be passed over even so.
    const ScopedVariable variable("TMPDIR", tmpdir.replace('@', root));
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temp.path()));  // where a relative page would land
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    // Goes back before the comparisons, since a failed QCOMPARE returns at once and would leave
    // later tests in this folder.
    QDir::setCurrent(workingFolder);
    ::rmdir(undecodable.constData());
    QCOMPARE(preview->writtenPages.size(), 1);
    const QFileInfo page(preview->writtenPages.constFirst());
    QCOMPARE(pageFolderIn(page.filePath()), QStringLiteral("/tmp"));
    QCOMPARE(readFile(page.filePath()), startPage());
    QCOMPARE(shell.opened, (QList<QByteArray>{QUrl::fromLocalFile(page.filePath()).toEncoded()}));
    QCOMPARE(QDir(temp.path()).entryList({QStringLiteral("Omb*")}, QDir::Files), QStringList());
    QCOMPARE(QDir(temp.filePath(QStringLiteral("plain"))).entryList(QDir::Files), QStringList());
}

// A file size limit stands in for a full disk: the system takes a page only in part.
void PreviewPageFoldersTest::shouldRemoveAndNotOpenAPageThatCannotBeWrittenWhole()
{
    QStringList reported;
    // The sink refers to a local list; closeWindows() drops it before it deletes the preview.
    ombrix::platform::setErrorSink([&](const QString& text) { reported << text; });
    // Each letter makes about 30 bytes, a font tag pair and the letter, so the page is near 6000
    // bytes and cannot fit in the 1000 allowed below.
    generate(QString(200, u'Ж'));
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with EFBIG, whose text the report has to carry.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered: an unprivileged process could not raise the hard one again.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Не удалось записать страницу просмотра .+/Omb[0-9A-F]+\\.htm: %1\\.$")
                                    .arg(QString::fromLocal8Bit(std::strerror(EFBIG))))
                 .match(reported.constFirst())
                 .hasMatch(),
             qPrintable(reported.constFirst()));
    QCOMPARE(pages(), QStringList());
    QVERIFY(preview->writtenPages.isEmpty());
    QVERIFY(shell.opened.isEmpty());
}

void PreviewPageFoldersTest::shouldKeepOnlyTheNewestPages()
{
    generate(QStringLiteral("Ab"));
    const ombrix::platform::PageBudget budget;

    // Runs from 0 to budget.pages inclusive, one press more than the budget holds, so exactly the
    // first page has to go.
    for (int press = 0; press <= budget.pages; ++press)
        QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), budget.pages + 1);
    QCOMPARE(preview->writtenPages.size(), budget.pages);
    QVERIFY(!QFileInfo::exists(localPath(shell.opened.constFirst())));
    QCOMPARE(preview->writtenPages.constLast(), localPath(shell.opened.constLast()));
    QCOMPARE(pages().size(), budget.pages);
}

void PreviewPageFoldersTest::shouldReportWhenNoPageCanBeMade()
{
    const ScopedVariable variable("TMPDIR", "/proc");  // a folder where no one can create a file
    QStringList reported;
    ombrix::platform::setErrorSink([&](const QString& text) { reported << text; });
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(reported.size(), 1);
    // Unlike the TMPDIR values that are passed over for /tmp, /proc is an existing folder given by
    // its full path: it is chosen, and the failure is reported under its name.
    QVERIFY2(QRegularExpression(QStringLiteral("^Не удалось создать страницу просмотра в папке /proc: .+\\.$"))
                 .match(reported.constFirst())
                 .hasMatch(),
             qPrintable(reported.constFirst()));
    QVERIFY(preview->writtenPages.isEmpty());
    QVERIFY(shell.opened.isEmpty());
}

void PreviewPageFoldersTest::shouldHandTheShellTheFileUrlOfAPathOutsideTheCodePage()
{
    const QString folder = temp.filePath(QStringLiteral("Ümlaut-日本"));
    QVERIFY(QDir().mkdir(folder));
    const ScopedVariable variable("TMPDIR", QFile::encodeName(folder));
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 1);
    const QByteArray url = shell.opened.constFirst();
    // The URL has the UTF-8 bytes in percent form, Ü as C3 9C and 日 as E6 97 A5. The prefix stops
    // at ombrix- because the run folder's digits are not known here.
    const QByteArray expected = "file://" + QFile::encodeName(temp.path()) + "/%C3%9Cmlaut-%E6%97%A5%E6%9C%AC/ombrix-";
    QVERIFY2(url.startsWith(expected) && url.endsWith(".htm"), url.constData());
    QCOMPARE(readFile(localPath(url)), startPage());
    preview.reset();
    // The run folder goes with its page, while the folder that was there before stays.
    QVERIFY(QDir(folder).isEmpty());
}

void PreviewPageFoldersTest::shouldPutPagesForASnapBrowserInTheSnapsFolder()
{
    const QString snapHome = home.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(snapHome));
    const ScopedVariable variable("HOME", QFile::encodeName(snapHome));
    // Set after the windows are built, so the preview has to go by the sandbox that holds at the
    // time of the press.
    ombrix::platform::setPageSandbox({ombrix::SandboxKind::snap, "firefox"});
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    const QString folder = snapHome + QStringLiteral("/snap/firefox/common/ombrix-preview");
    QCOMPARE(QFileInfo(folder).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(preview->writtenPages.size(), 2);
    for (const QString& path : std::as_const(preview->writtenPages)) {
        QCOMPARE(pageFolderIn(path), folder);
        QCOMPARE(QFileInfo(path).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(readFile(path), startPage());
    }
    QCOMPARE(localPath(shell.opened.constLast()), preview->writtenPages.constLast());
    // Destroyed here and not in cleanup(), while HOME still names the test's home.
    preview.reset();
    QVERIFY(!QFileInfo::exists(folder));
    // The test made only the home; the folders above ombrix-preview came with the pages and are
    // left in place.
    QVERIFY(QFileInfo(snapHome + QStringLiteral("/snap/firefox/common")).isDir());
}

void PreviewPageFoldersTest::shouldCopyAPictureThatASnapCannotReadBesideThePage_data()
{
    QTest::addColumn<QString>("picture");  // "~" stands for the home
    QTest::addColumn<bool>("copied");
    // A copy is due only when the picture is a regular file that exists and the snap cannot read
    // it where it lies; the other rows expect the typed path in the page.
    QTest::newRow("hidden folder of the home") << QStringLiteral("~/.cache/sky.png") << true;
    QTest::newRow("under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-sky.png") << true;
    QTest::newRow("plain folder of the home") << QStringLiteral("~/Pictures/sky.png") << false;
    QTest::newRow("missing picture under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-none.png") << false;
    QTest::newRow("FIFO under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-fifo.png") << false;
}

void PreviewPageFoldersTest::shouldCopyAPictureThatASnapCannotReadBesideThePage()
{
    QFETCH(QString, picture);
    QFETCH(bool, copied);
    const QString snapHome = home.filePath(QStringLiteral("home"));
    const ScopedVariable variable("HOME", QFile::encodeName(snapHome));
    picture.replace(u'~', snapHome);
    const QByteArray sky = "pretend picture bytes";
    if (picture.endsWith(QStringLiteral("fifo.png"))) {
        // A FIFO left by a broken run would make mkfifo() fail, as the name is fixed.
        QFile::remove(picture);
        QVERIFY(::mkfifo(QFile::encodeName(picture).constData(), 0600) == 0);  // opening it would wait for a writer
    } else if (!picture.endsWith(QStringLiteral("none.png"))) {
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sky) == sky.size());
    }
    ombrix::platform::setPageSandbox({ombrix::SandboxKind::snap, "firefox"});
    generate(QStringLiteral("Ab"));
    clickRadio(preview->ImageRadioButton);
    fixture::typeKeys(preview->ImageNameEdit, picture);

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    // value(0) gives an empty array when nothing was opened, so the test fails in a comparison and
    // not on an assertion.
    const QString page = localPath(shell.opened.value(0));
    // Drops .htm and adds the picture's ending: Omb1A.htm pairs with Omb1A.png.
    const QString copy = page.chopped(4) + QStringLiteral(".png");
    const QStringList listed = copied ? QStringList{page, copy} : QStringList{page};
    // The copy is listed right after its page, so the preview's removal has to cover it too.
    QCOMPARE(preview->writtenPages, listed);
    const QString background = copied ? copy : picture;
    QCOMPARE(openedPage(), startPage("background=\"file://" + QFile::encodeName(background) + "\">"));
    if (copied) {
        QCOMPARE(readFile(copy), sky);
        QCOMPARE(QFileInfo(copy).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    preview.reset();
    QVERIFY(!QFileInfo::exists(page) && !QFileInfo::exists(copy));
    QFile::remove(picture);
}

void PreviewPageFoldersTest::shouldDeleteThePagesWhenDestroyed()
{
    generate(QStringLiteral("Ab"));
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QCOMPARE(pages().size(), 2);

    preview.reset();

    QCOMPARE(pages(), QStringList());
    // pages() passes over the .lock file, so this looks for the run folder itself, which can only
    // be gone if the lock went as well.
    QCOMPARE(QDir(temp.path()).entryList({QStringLiteral("ombrix-*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

QTEST_MAIN(PreviewPageFoldersTest)
#include "preview_page_folders_test.moc"
