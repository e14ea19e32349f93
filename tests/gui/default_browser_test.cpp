// SPDX-License-Identifier: MIT
// The default-browser lookup on data of our own: each row writes a desktop file, a
// mimeapps.list and icons into a temporary XDG home, then runs the real GIO lookup and
// the icon's making in a process of its own (GIO and GLib read the XDG variables once).

#include "platform/default_browser.h"
#include "preview/DefBrowserIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto reportOption = "--report";

// The child: what the lookup found and what the preview buttons' picture shows.
int report(int argc, char** argv)
{
    const ombrix::platform::DefaultBrowser browser = ombrix::platform::lookUpDefaultBrowser();
    QGuiApplication application(argc, argv);
    DefBrowserIcon::startUp();
    const QImage picture = DefBrowserIcon::buttonPicture().toImage();
    const QColor middle = picture.pixelColor(8, 8);
    const char* kinds[] = {"none", "snap", "flatpak"};
    std::printf("class=%s\ncommand=%s\npath=%s\npicture=%dx%d %s\nsandbox=%s %s\n", browser.fileClass.c_str(),
                browser.command.c_str(), browser.path.c_str(), picture.width(), picture.height(),
                middle.alpha() == 0 ? "blank" : qPrintable(middle.name()),
                kinds[static_cast<int>(browser.sandbox.kind)], browser.sandbox.name.c_str());
    DefBrowserIcon::shutDown();
    return 0;
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

void writePicture(const QString& path, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray program(const QString& root) { return (root + QStringLiteral("/bin/ombrix-test-browser")).toUtf8(); }

// A home with two browser programs, a red icon in the theme and a blue icon file.
void makeHome(const QString& root)
{
    const QByteArray script = "#!/bin/sh\nexit 0\n";
    writeFile(QString::fromUtf8(program(root)), script, true);
    writeFile(root + QStringLiteral("/with blank/browser"), script, true);
    writeFile(root + QStringLiteral("/data/icons/hicolor/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    writePicture(root + QStringLiteral("/data/icons/hicolor/16x16/apps/ombrix-test-red.png"), Qt::red);
    writePicture(root + QStringLiteral("/blue.png"), Qt::blue);
    QDir().mkpath(root + QStringLiteral("/system"));
    QDir().mkpath(root + QStringLiteral("/home"));
    if (::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo.png")).constData(), 0600) != 0)
        qFatal("cannot make a FIFO");
}

QByteArray desktopEntry(const QString& exec, const QString& icon)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Test browser\nExec=%1\nIcon=%2\n"
                          "MimeType=text/html;\n")
        .arg(exec, icon)
        .toUtf8();
}

// Makes the desktop entry `id` the home's browser for HTML.
void makeDefault(const QString& root, const QString& id)
{
    writeFile(root + QStringLiteral("/config/mimeapps.list"), "[Default Applications]\ntext/html=" + id.toUtf8() + "\n");
}

QProcessEnvironment environmentFor(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "DESKTOP_SESSION"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    // snapd and Flatpak add their folders of exported desktop files to XDG_DATA_DIRS.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root + QStringLiteral("/system:") + root
                   + QStringLiteral("/var/lib/snapd/desktop:") + root + QStringLiteral("/flatpak/exports/share"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/system"));
    env.insert(QStringLiteral("PATH"), root + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
    return env;
}

// What this program, started again in the home at `root`, reports of the default browser:
// its lines, or one line that says how the run failed.
QStringList reportIn(const QString& root)
{
    QProcess child;
    child.setProcessEnvironment(environmentFor(root));
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(reportOption)});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the report failed: ") + child.errorString() + u' '
                + QString::fromUtf8(child.readAllStandardError())};
    return QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
}

} // namespace

class DefaultBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void shouldFindTheRegisteredBrowserAndItsSmallIcon_data();
    void shouldFindTheRegisteredBrowserAndItsSmallIcon();
    void shouldTellTheBrowsersSandboxAndKeepItsCommand_data();
    void shouldTellTheBrowsersSandboxAndKeepItsCommand();
    void shouldFollowAProgramsLinksIntoSnap_data();
    void shouldFollowAProgramsLinksIntoSnap();
};

void DefaultBrowserTest::shouldFindTheRegisteredBrowserAndItsSmallIcon_data()
{
    // "@" stands for the temporary home; an empty Exec writes a broken desktop file.
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("fileClass");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("picture");

    const QString exec = QStringLiteral("@/bin/ombrix-test-browser %u");
    const QString id = QStringLiteral("ombrix-test.desktop");
    const QString program = QStringLiteral("@/bin/ombrix-test-browser");
    const QString red = QStringLiteral("16x16 #ff0000");
    const QString blank = QStringLiteral("16x16 blank");
    const QString redIcon = QStringLiteral("ombrix-test-red");

    QTest::newRow("themed icon") << exec << redIcon << true << id << program << red;
    QTest::newRow("icon file") << exec << QStringLiteral("@/blue.png") << true << id << program
                               << QStringLiteral("16x16 #0000ff");
    QTest::newRow("quoted path with a blank") << QStringLiteral("\"@/with blank/browser\" %u") << redIcon << true << id
                                              << QStringLiteral("@/with blank/browser") << red;
    QTest::newRow("bare name on PATH") << QStringLiteral("ombrix-test-browser %u") << redIcon << true << id
                                       << QStringLiteral("ombrix-test-browser") << red;
    QTest::newRow("bare name not on PATH") << QStringLiteral("ombrix-\"test-browser\" %u") << redIcon << true << id
                                           << QStringLiteral("ombrix-\"test-browser\"") << blank;
    QTest::newRow("absolute path not a file") << QStringLiteral("\"@/bin\"/ombrix-test-browser %u") << redIcon << true
                                              << id << QStringLiteral("@/bin") << blank;
    QTest::newRow("two double quotes first") << QStringLiteral("\"\"@/bin/ombrix-test-browser %u") << redIcon << true
                                             << id << QString() << blank;
    QTest::newRow("icon file a FIFO") << exec << QStringLiteral("@/fifo.png") << true << id << program << blank;
    QTest::newRow("icon missing") << exec << QStringLiteral("ombrix-test-missing") << true << id << program << blank;
    QTest::newRow("icon file no picture") << exec << program << true << id << program << blank;
    QTest::newRow("no association") << exec << redIcon << false << QString() << QString() << blank;
    QTest::newRow("program missing") << QStringLiteral("@/bin/no-such-browser %u") << redIcon << true << QString()
                                     << QString() << blank;
    QTest::newRow("broken desktop file") << QString() << redIcon << true << QString() << QString() << blank;
}

void DefaultBrowserTest::shouldFindTheRegisteredBrowserAndItsSmallIcon()
{
    QFETCH(QString, exec);
    QFETCH(QString, icon);
    QFETCH(bool, registered);
    QFETCH(QString, fileClass);
    QFETCH(QString, path);
    QFETCH(QString, picture);
    QTemporaryDir home;
    const QString root = home.path();
    makeHome(root);
    exec.replace(u'@', root);
    const QByteArray desktopFile = exec.isEmpty() ? QByteArray("Exec=" + program(root) + "\n")
                                                  : desktopEntry(exec, icon.replace(u'@', root));
    writeFile(root + QStringLiteral("/data/applications/ombrix-test.desktop"), desktopFile);
    if (registered)
        makeDefault(root, QStringLiteral("ombrix-test.desktop"));

    const QStringList lines = reportIn(root);
    QCOMPARE(lines.value(0), QStringLiteral("class=") + fileClass);
    QCOMPARE(lines.value(1), QStringLiteral("command=") + (fileClass.isEmpty() ? QString() : exec));
    QCOMPARE(lines.value(2), QStringLiteral("path=") + path.replace(u'@', root));
    QCOMPARE(lines.value(3), QStringLiteral("picture=") + picture);
}

void DefaultBrowserTest::shouldTellTheBrowsersSandboxAndKeepItsCommand_data()
{
    // "@" stands for the temporary home.
    QTest::addColumn<QString>("desktopFile");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("sandbox");

    QTest::newRow("snap") << QStringLiteral("var/lib/snapd/desktop/applications/firefox_firefox.desktop")
                          << QStringLiteral("env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/"
                                            "firefox_firefox.desktop @/bin/ombrix-test-browser %u")
                          << QStringLiteral("snap firefox");
    // The document portal gets the file through flatpak's "@@u %u @@": the chain stays whole.
    QTest::newRow("flatpak") << QStringLiteral("flatpak/exports/share/applications/org.example.Browser.desktop")
                             << QStringLiteral("@/bin/ombrix-test-browser run --branch=stable --command=browser "
                                               "--file-forwarding org.example.Browser @@u %u @@")
                             << QStringLiteral("flatpak org.example.Browser");
    QTest::newRow("plain") << QStringLiteral("data/applications/firefox_firefox.desktop")
                           << QStringLiteral("@/bin/ombrix-test-browser %u") << QStringLiteral("none ");
}

void DefaultBrowserTest::shouldTellTheBrowsersSandboxAndKeepItsCommand()
{
    QFETCH(QString, desktopFile);
    QFETCH(QString, exec);
    QFETCH(QString, sandbox);
    QTemporaryDir home;
    const QString root = home.path();
    makeHome(root);
    exec.replace(u'@', root);
    const QString id = QFileInfo(desktopFile).fileName();
    writeFile(root + u'/' + desktopFile, desktopEntry(exec, QStringLiteral("ombrix-test-red")));
    makeDefault(root, id);

    const QStringList lines = reportIn(root);
    QCOMPARE(lines.value(0), QStringLiteral("class=") + id);
    QCOMPARE(lines.value(1), QStringLiteral("command=") + exec);
    QCOMPARE(lines.value(4), QStringLiteral("sandbox=") + sandbox);
}

void DefaultBrowserTest::shouldFollowAProgramsLinksIntoSnap_data()
{
    // "@" stands for a folder on PATH. /snap/bin/firefox itself links to snapd's launcher,
    // so the links are followed only as far as /snap/.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("program");
    QTest::newRow("bare name linked into /snap/bin") << QStringLiteral("firefox") << QStringLiteral("/snap/bin/firefox");
    QTest::newRow("through a relative link") << QStringLiteral("browser") << QStringLiteral("/snap/bin/chromium");
    QTest::newRow("absolute path of a link") << QStringLiteral("@/firefox") << QStringLiteral("/snap/bin/firefox");
    QTest::newRow("plain program") << QStringLiteral("plain") << QStringLiteral("@/plain");
    QTest::newRow("not on PATH") << QStringLiteral("no-such-browser") << QStringLiteral("no-such-browser");
    QTest::newRow("empty") << QString() << QString();
}

void DefaultBrowserTest::shouldFollowAProgramsLinksIntoSnap()
{
    QFETCH(QString, path);
    QFETCH(QString, program);
    QTemporaryDir bin;
    const QString folder = bin.path();
    QVERIFY(QFile::link(QStringLiteral("/snap/bin/firefox"), folder + QStringLiteral("/firefox")));
    QVERIFY(QFile::link(QStringLiteral("/snap/bin/chromium"), folder + QStringLiteral("/chromium")));
    QVERIFY(::symlink("chromium", QFile::encodeName(folder + QStringLiteral("/browser")).constData()) == 0);
    writeFile(folder + QStringLiteral("/plain"), "#!/bin/sh\n", true);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder) + ":/usr/bin:/bin");

    const std::string found = ombrix::platform::sandboxProgram(path.replace(u'@', folder).toStdString());

    qputenv("PATH", oldPath);
    QCOMPARE(QString::fromStdString(found), program.replace(u'@', folder));
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], reportOption) == 0)
        return report(argc, argv);
    QCoreApplication application(argc, argv);
    DefaultBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "default_browser_test.moc"
