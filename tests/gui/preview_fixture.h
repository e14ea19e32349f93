// SPDX-License-Identifier: MIT
#pragma once

// The preview window's tests: the main window with its preview, a default browser of the
// test's own, a shell that records what it is handed and a folder for the pages.

#include "main_window_fixture.h"

#include "platform/error_reporter.h"
#include "platform/codepage.h"
#include "platform/shell.h"
#include "platform/temp_pages.h"
#include "preview/DefBrowserIcon.h"
#include "preview/preview_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fixture {

// What the shell was handed: addresses as written, pages as their encoded file URLs.
class RecordingShell : public ombrix::platform::Shell {
public:
    QList<QByteArray> opened;
    void open(const QByteArray& target) override { opened << target; }
    void openUrl(const QUrl& url) override { opened << url.toEncoded(); }
};

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

inline QString localPath(const QByteArray& encodedUrl) { return QUrl::fromEncoded(encodedUrl).toLocalFile(); }

// "<html><head>...<title>Предпросмотр омбрикса</title></head><body " in Windows-1251.
inline const QByteArray pageHead = "<html><head><meta charset=\"windows-1251\"><title>"
                            "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0 \xEE\xEC\xE1\xF0\xE8\xEA\xF1\xE0"
                            "</title></head><body ";

inline QPoint rightEdgeOf(const QWidget& window) { return window.frameGeometry().topRight() + QPoint(1, 0); }

// The page folder that holds `page`: this run's own folder of the pages, in `base`.
inline QString pageFolderIn(const QString& page)
{
    const QFileInfo folder(QFileInfo(page).path());
    static const QRegularExpression runFolder(QStringLiteral("^ombrix-[0-9A-F]{8}$"));
    const bool own = runFolder.match(folder.fileName()).hasMatch()
        && folder.permissions() == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    return own ? folder.path() : QStringLiteral("(not a run folder) ") + folder.filePath();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A click on the radio button's circle, which always takes it.
inline void clickRadio(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

// The names of the files that a file dialog lists.
inline QStringList listedFiles(QFileDialog* dialog)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    const QModelIndex folder = model->index(dialog->directory().path());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names << model->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

// Runs `act` once `ready` holds, asking again from the event loop so that the modal dialog
// goes on working meanwhile; gives up after five seconds.
inline void whenReady(const std::function<bool()>& ready, const std::function<void()>& act, int triesLeft = 500)
{
    if (ready() || triesLeft == 0) {
        act();
        return;
    }
    QTimer::singleShot(10, qApp, [=] { whenReady(ready, act, triesLeft - 1); });
}

inline QRgb middleOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8); }

// The build folder, unless it lies under /tmp (a checkout there): then /var/tmp, which a
// snap reads like any other folder of the home's kind.
inline QString homeParent()
{
    const QString build = QCoreApplication::applicationDirPath();
    return build.startsWith(QStringLiteral("/tmp/")) ? QStringLiteral("/var/tmp") : build;
}

/** What every preview test stands on; its test class calls setUpBrowser() from
 *  initTestCase(), openWindows() from init() and closeWindows() from cleanup(). */
class PreviewFixture {
public:
    void setUpBrowser();
    void openWindows();
    void closeWindows();

    void generate(const QString& text);
    void showPreview();
    QByteArray startPage(const QByteArray& background = "bgcolor=\"#FFFFFF\">",
                         const QByteArray& font = "'Times New Roman'; font-size: 12px") const;
    QStringList pages() const;
    QByteArray openedPage() const;
    void chooseFont(const std::function<void(QFontDialog*, QComboBox*)>& choose, QDialogButtonBox::StandardButton press);

    // The browser's icon file and desktop entry; a home outside /tmp for a snap browser's pages.
    QTemporaryDir home{homeParent() + QStringLiteral("/preview-home-XXXXXX")};
    QTemporaryDir temp;  // TMPDIR: where the pages go
    RecordingShell shell;
    std::unique_ptr<ombrix::mainwindow::MainWindow> window;
    std::unique_ptr<ombrix::preview::PreviewWindow> preview;
};

// The default browser of this process: a desktop entry of our own with a blue icon file.
inline void PreviewFixture::setUpBrowser()
{
    const QString root = home.path();
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(root + QStringLiteral("/blue.png")));
    QFile program(root + QStringLiteral("/browser"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    QVERIFY(QDir().mkpath(root + QStringLiteral("/data/applications")));
    QFile entry(root + QStringLiteral("/data/applications/ombrix-test.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=%1/browser %u\nIcon=%1/blue.png\n")
                    .arg(root).toUtf8());
    QVERIFY(QDir().mkpath(root + QStringLiteral("/config")));
    QFile list(root + QStringLiteral("/config/mimeapps.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\ntext/html=ombrix-test.desktop\n");
    for (auto [name, dir] : {std::pair{"XDG_DATA_HOME", "/data"}, std::pair{"XDG_CONFIG_HOME", "/config"},
                             std::pair{"XDG_DATA_DIRS", "/none"}, std::pair{"XDG_CONFIG_DIRS", "/none"}})
        qputenv(name, (root + QString::fromLatin1(dir)).toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qputenv("TMPDIR", temp.path().toUtf8());
    ombrix::platform::setShell(&shell);
}

inline void PreviewFixture::openWindows()
{
    DefBrowserIcon::startUp();
    window = fixture::shownMainWindow();
    preview = std::make_unique<ombrix::preview::PreviewWindow>(window.get());
    window->setPreviewForm(preview.get());
    shell.opened.clear();
}

inline void PreviewFixture::closeWindows()
{
    ombrix::platform::setErrorSink(nullptr);
    preview.reset();
    ombrix::platform::setPageSandbox({});
    window.reset();
    DefBrowserIcon::shutDown();
    for (const QString& page : pages())
        QFile::remove(page);
}

inline void PreviewFixture::generate(const QString& text)
{
    fixture::typeText(*window, text);
    QTest::mouseClick(window->generateButton, Qt::LeftButton);
    QVERIFY(!window->codeBox->isEmpty());
}

inline void PreviewFixture::showPreview()
{
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
}

// The page of the code box's lines in the start font, or in `font` ("'family'; font-size: Npx").
inline QByteArray PreviewFixture::startPage(const QByteArray& background, const QByteArray& font) const
{
    const QByteArray code = QByteArray::fromStdString(window->codeBox->code()).replace("\r\n", "");
    return pageHead + background + "<span style=\"font-family: " + font + ";\">" + code + "</span></body></html>";
}

// The bytes of the one page handed to the shell.
inline QByteArray PreviewFixture::openedPage() const
{
    if (shell.opened.size() != 1)
        return "(" + QByteArray::number(shell.opened.size()) + " pages opened)";
    return readFile(localPath(shell.opened.constFirst()));
}

// Every file below the test's temporary folder but the lock of a run's page folder.
inline QStringList PreviewFixture::pages() const
{
    QStringList files;
    QDirIterator found(temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        if (const QString file = found.next(); !file.endsWith(QStringLiteral("/.lock")))
            files << file;
    return files;
}

inline void PreviewFixture::chooseFont(const std::function<void(QFontDialog*, QComboBox*)>& choose,
                                 QDialogButtonBox::StandardButton press)
{
    bool done = false;
    fixture::onNextModal<ombrix::preview::FontColorDialog>([&](ombrix::preview::FontColorDialog* dialog) {
        choose(dialog->findChild<QFontDialog*>(), dialog->findChild<QComboBox*>(QStringLiteral("colors")));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(press), Qt::LeftButton);
    }, &done);
    QTest::mouseDClick(preview->FontPanel, Qt::LeftButton);
    QTRY_VERIFY(done);
}

} // namespace fixture
