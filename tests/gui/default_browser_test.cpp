// SPDX-License-Identifier: MIT
// The default-browser lookup on data of our own: each row writes a desktop file, a
// mimeapps.list and icons into a temporary XDG home, then runs the real GIO lookup and
// the icon's making in a process of its own (GIO and GLib read the XDG variables once).

#include "platform/default_browser.h"
#include "preview/DefBrowserIcon.h"
#include "platform/icon_theme.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These two words are the contract between a test and the child process it starts from this same
// program. main() accepts each only with its exact number of arguments: none after reportOption, a
// theme and an icon name after themeOption. A change here or there has to be made on both sides.
constexpr auto reportOption = "--report";
constexpr auto themeOption = "--theme-icon";

// The child: what the lookup found and what the preview buttons' picture shows.
int report(int argc, char** argv)
{
    // The lookup runs before there is an application object, so it has to work without one. The
    // pictures further down need the application, since a QPixmap cannot be made before it.
    const ombrix::platform::DefaultBrowser browser = ombrix::platform::lookUpDefaultBrowser();
    QGuiApplication application(argc, argv);
    DefBrowserIcon::startUp();
    const QImage picture = DefBrowserIcon::buttonPicture().toImage();
    // In a 16x16 picture the pixel (8, 8) lies inside the one-pixel black frame that
    // writePicture() draws, so it shows the fill colour and not the frame.
    const QColor middle = picture.pixelColor(8, 8);
    // The array is indexed by the numeric value of the enum, so the words must stand in the
    // enumerators' order.
    const char* kinds[] = {"none", "snap", "flatpak"};
    // The tests read these lines by position: 0 class, 1 command, 2 path, 3 picture, 4 sandbox.
    // New values belong at the end. A transparent middle is printed as "blank", because name()
    // leaves out the alpha and would show an ordinary colour. With no sandbox name the last line
    // still ends in the blank after the kind.
    std::printf("class=%s\ncommand=%s\npath=%s\npicture=%dx%d %s\nsandbox=%s %s\n", browser.fileClass.c_str(),
                browser.command.c_str(), browser.path.c_str(), picture.width(), picture.height(),
                middle.alpha() == 0 ? "blank" : qPrintable(middle.name()),
                kinds[static_cast<int>(browser.sandbox.kind)], browser.sandbox.name.c_str());
    // The icon's shutdown comes while the application still lives, as the application is destroyed
    // only when this function returns.
    DefBrowserIcon::shutDown();
    return 0;
}

// A null pixmap has no pixel to read, so it gets a word of its own. Otherwise the middle is taken
// from the real size: a 16x8 picture is read at (8, 4), which is clear of the frame.
QString described(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QStringLiteral("null");
    const QImage image = pixmap.toImage();
    return QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(image.pixelColor(image.width() / 2, image.height() / 2).name());
}

// The child for a theme icon: how the cheap lookup answers for argv[3] (in the theme argv[2],
// the system's when empty), whether the browser icon made from it is Qt's own theme icon
// pixel for pixel, and what Qt's icon shows.
int reportThemeIcon(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // The fallback folder is fixed for the desktop (/usr/share/pixmaps): the fixture's instead.
    QIcon::setFallbackSearchPaths({qEnvironmentVariable("XDG_DATA_DIRS").section(u':', 0, 0) + QStringLiteral("/pixmaps")});
    if (argv[2][0] != '\0')
        QIcon::setThemeName(QString::fromUtf8(argv[2]));
    const QString name = QString::fromUtf8(argv[3]);
    // The size 16 here must match the 16x16 at ratio 1.0 asked of Qt below, or the two answers
    // would be about different icons.
    const ombrix::platform::ThemeFile found = ombrix::platform::themeFile(name, 16);
    // Only the first part is filled, with the icon's name, so the picture can come from nothing
    // but that name.
    const QPixmap fast = DefBrowserIcon::smallPixmap({{argv[3]}, {}, {}});
    const QPixmap qt = QIcon::fromTheme(name).pixmap(QSize(16, 16), 1.0);
    // Both images are brought to one format first, because QImage counts images of different
    // formats as unequal even when they look alike. Two null pixmaps compare as the same, which is
    // what the row "nowhere" relies on.
    const bool same = fast.isNull() == qt.isNull() && fast.devicePixelRatio() == qt.devicePixelRatio()
                      && fast.toImage().convertToFormat(QImage::Format_ARGB32)
                             == qt.toImage().convertToFormat(QImage::Format_ARGB32);
    // Indexed by the enum's value as well: the order of the words has to follow the enumerators.
    const char* kinds[] = {"none", "file", "unsure"};
    std::printf("kind=%s\nsame=%s\npicture=%s\n", kinds[static_cast<int>(found.kind)], same ? "yes" : "no",
                qPrintable(described(qt)));
    return 0;
}

void writePicture(const QString& path, QColor color, QSize size = QSize(16, 16))
{
    // Makes the missing folders above the file, since saving an image does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    if (size.width() >= 4) {  // a frame of another colour, so that a scaled copy differs from a filled one
        // The painter lives only in this block, so that it has finished with the image before the
        // image is saved.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height. For 16x16 the rectangle is therefore 15x15, and the frame covers the pixels 0 to
        // 15 on both axes.
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

// The same path is written to disk by makeHome() and expected as "@/bin/ombrix-test-browser" in
// the rows, so the folder and the name must stay in step with them.
QByteArray program(const QString& root) { return (root + QStringLiteral("/bin/ombrix-test-browser")).toUtf8(); }

// A home with two browser programs, a red icon in the theme and a blue icon file.
void makeHome(const QString& root)
{
    const QByteArray script = "#!/bin/sh\nexit 0\n";
    writeFile(QString::fromUtf8(program(root)), script, true);
    writeFile(root + QStringLiteral("/with blank/browser"), script, true);
    // The theme has one folder of fixed size 16, the size of the pictures the rows expect, so the
    // red icon needs no scaling.
    writeFile(root + QStringLiteral("/data/icons/hicolor/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    writePicture(root + QStringLiteral("/data/icons/hicolor/16x16/apps/ombrix-test-red.png"), Qt::red);
    writePicture(root + QStringLiteral("/blue.png"), Qt::blue);
    // This folder stays empty. environmentFor() puts it in place of the machine's data and
    // configuration folders, so that browsers installed on the machine cannot answer.
    QDir().mkpath(root + QStringLiteral("/system"));
    QDir().mkpath(root + QStringLiteral("/home"));
    // Nobody ever writes to this FIFO, so a plain open for reading would block. An icon lookup
    // that opened it would hang the child until the time limit in reportIn() and fail the row.
    if (::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo.png")).constData(), 0600) != 0)
        qFatal("cannot make a FIFO");
}

QByteArray desktopEntry(const QString& exec, const QString& icon)
{
    // Both values go into one arg() call, which fills the places in a single pass. With two
    // chained calls, a "%2" inside the command would be taken for the icon's place. The MimeType
    // line alone registers nothing: GIO takes types from mimeinfo.cache, which is not written
    // here, and the row "no association" expects no browser.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Test browser\nExec=%1\nIcon=%2\n"
                          "MimeType=text/html;\n")
        .arg(exec, icon)
        .toUtf8();
}

// Makes the desktop entry `id` the home's browser for HTML.
void makeDefault(const QString& root, const QString& id)
{
    // The association names only the file's id, not its folder. GIO then searches the applications
    // folders of the data directories for it, so one call serves entries in the home, the snap and
    // the Flatpak folder.
    writeFile(root + QStringLiteral("/config/mimeapps.list"), "[Default Applications]\ntext/html=" + id.toUtf8() + "\n");
}

// This process's environment without `unset`, with the home and its data folder under `root`.
QProcessEnvironment homeEnvironment(const QString& root, std::initializer_list<const char*> unset)
{
    // Starting from the real environment keeps what the child needs to run at all, such as library
    // paths and the choice of the Qt platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : unset)
        env.remove(QString::fromLatin1(name));
    // HOME is moved along with the data folder because Qt also looks for icons in ~/.icons.
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    return env;
}

QProcessEnvironment environmentFor(const QString& root)
{
    // XDG_CURRENT_DESKTOP has to go because GIO reads a mimeapps.list named after the desktop
    // before the plain one, and Qt takes its platform theme from it. The row would then depend on
    // the session the tests run in.
    QProcessEnvironment env =
        homeEnvironment(root, {"XDG_CURRENT_DESKTOP", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "DESKTOP_SESSION"});
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    // snapd and Flatpak add their folders of exported desktop files to XDG_DATA_DIRS.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root + QStringLiteral("/system:") + root
                   + QStringLiteral("/var/lib/snapd/desktop:") + root + QStringLiteral("/flatpak/exports/share"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/system"));
    // The fixture's programs come first on PATH, so a bare "ombrix-test-browser" is found in the
    // temporary home. The rest of PATH stays in place behind it.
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
    // Covers a child that did not start, ran over 30 seconds, crashed or returned an error. The
    // single line returned then differs from the expected "class=" line, so the comparison in the
    // test prints the reason.
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the report failed: ") + child.errorString() + u' '
                + QString::fromUtf8(child.readAllStandardError())};
    return QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
}

// A theme's folders as the common themes describe them: fixed and threshold sizes, a large
// scalable folder that holds PNGs (as hicolor's 256x256 does), one at scale 2, one for SVGs.
const QString themeFolders = QStringLiteral(
    "[8x8/apps]\nSize=8\nType=Threshold\n\n[12x12/apps]\nSize=12\nType=Fixed\n\n[16x16/apps]\nSize=16\n"
    "Context=Applications\nType=Threshold\n\n[16x16@2/apps]\nSize=16\nScale=2\n\n[20x20/apps]\nSize=20\n"
    "Type=Fixed\n\n[22x22/apps]\nSize=22\n\n[32x32/apps]\nSize=32\n\n[48x48/apps]\nSize=48\nType=Threshold\n\n"
    "[256x256/apps]\nMinSize=64\nSize=256\nMaxSize=256\nType=Scalable\n\n[scalable/apps]\nSize=16\nMinSize=8\n"
    "MaxSize=512\nType=Scalable\n");

// The text in `inherits` must bring its own line end, since "Directories" follows it directly.
// That list names only two folders although more sections follow. Icons in the others are still
// found, because Qt takes each section that has a Size.
QString themeIndex(const QString& name, const QString& inherits = QString())
{
    return QStringLiteral("[Icon Theme]\nName=%1\n%2Directories=8x8/apps,16x16/apps\n\n").arg(name, inherits) + themeFolders;
}

// Writes the fixture of `entries` below `root`: "path=WxH:colour" a PNG of that size and colour,
// "path|text" a text file; "~" in a path stands for hicolor's folder in the first data folder.
void writeThemeFixture(const QString& root, const QStringList& entries)
{
    const QString hicolor = root + QStringLiteral("/share/icons/hicolor");
    // Written before the entries, so that a row can replace it with an index of its own, as "a
    // quoted size" does.
    writeFile(hicolor + QStringLiteral("/index.theme"), themeIndex(QStringLiteral("Hicolor")).toUtf8());
    // The entry is a copy, so putting in hicolor's folder leaves the row's list alone.
    // "~/8x8/apps/a.png" becomes "share/icons/hicolor/8x8/apps/a.png", still relative to the root.
    for (QString entry : entries) {
        if (entry.startsWith(u'~'))
            entry.replace(0, 1, hicolor.mid(root.size() + 1));
        // The bar is looked for first, because index files and SVGs contain "=" and ":"
        // themselves. Only the first bar divides the entry; later ones belong to the text.
        if (const qsizetype bar = entry.indexOf(u'|'); bar >= 0) {
            writeFile(root + u'/' + entry.left(bar), entry.mid(bar + 1).toUtf8());
            continue;
        }
        // For "~/48x48/apps/ombrix-test.png=48x24:#00ff00" the first part is the path, and the
        // second divides into the size 48 by 24 and the colour. The path itself must therefore not
        // contain "=".
        const QStringList parts = entry.split(u'=');
        const QStringList picture = parts.value(1).split(u':');
        const QStringList size = picture.value(0).split(u'x');
        writePicture(root + u'/' + parts.value(0), QColor(picture.value(1)), QSize(size.value(0).toInt(), size.value(1).toInt()));
    }
}

QProcessEnvironment themeEnvironmentFor(const QString& root)
{
    // These variables tell Qt which desktop it runs on, and with that which icon theme to start
    // from. Without them the result does not hang on the tester's session.
    QProcessEnvironment env =
        homeEnvironment(root, {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"});
    // The order counts: the child takes the first folder, "share", as the home of its pixmaps
    // folder, and rows with "share2" mean the second place in the search.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root + QStringLiteral("/share:") + root + QStringLiteral("/share2"));
    return env;
}

} // namespace

// Qt Test runs each slot once for each row of the slot that has the same name with "_data" added,
// so the two must be renamed together. The class is declared in a source file, which is why the
// moc output is included at the end.
class DefaultBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void shouldFindTheRegisteredBrowserAndItsSmallIcon_data();
    void shouldFindTheRegisteredBrowserAndItsSmallIcon();
    void shouldTellTheBrowsersSandboxAndKeepItsCommand_data();
    void shouldTellTheBrowsersSandboxAndKeepItsCommand();
    void shouldFollowAProgramsLinksIntoSnap_data();
    void shouldFollowAProgramsLinksIntoSnap();
    void themeIconIsQtsOwnFoundCheaplyWhereThatIsCertain_data();
    void themeIconIsQtsOwnFoundCheaplyWhereThatIsCertain();
};

void DefaultBrowserTest::shouldFindTheRegisteredBrowserAndItsSmallIcon_data()
{
    // "@" stands for the temporary home; an empty Exec writes a broken desktop file.
    QTest::addColumn<QString>("exec");
    // The values of a row follow the order of these columns, and QFETCH finds them by name and
    // type. A new column has to be added in all three places.
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("fileClass");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("picture");

    const QString exec = QStringLiteral("@/bin/ombrix-test-browser %u");
    const QString id = QStringLiteral("ombrix-test.desktop");
    const QString program = QStringLiteral("@/bin/ombrix-test-browser");
    const QString red = QStringLiteral("16x16 #ff0000");
    // A browser without a usable icon still gives a picture of full size, only transparent, and
    // not a null one.
    const QString blank = QStringLiteral("16x16 blank");
    const QString redIcon = QStringLiteral("ombrix-test-red");

    QTest::newRow("themed icon") << exec << redIcon << true << id << program << red;
    QTest::newRow("icon file") << exec << QStringLiteral("@/blue.png") << true << id << program
                               << QStringLiteral("16x16 #0000ff");
    QTest::newRow("quoted path with a blank") << QStringLiteral("\"@/with blank/browser\" %u") << redIcon << true << id
                                              << QStringLiteral("@/with blank/browser") << red;
    // The path is expected back as the bare name, not resolved against PATH, yet the program
    // counts as present and the icon is shown.
    QTest::newRow("bare name on PATH") << QStringLiteral("ombrix-test-browser %u") << redIcon << true << id
                                       << QStringLiteral("ombrix-test-browser") << red;
    // GIO removes the quotes for its own check, finds the program and accepts the entry. The path
    // keeps the quotes as written, no program has that name, and so the icon stays blank.
    QTest::newRow("bare name not on PATH") << QStringLiteral("ombrix-\"test-browser\" %u") << redIcon << true << id
                                           << QStringLiteral("ombrix-\"test-browser\"") << blank;
    // Here the path ends at the closing quote and is the folder "@/bin". GIO joins the two pieces
    // to the real program, so the class is still found, but a folder is no program and the picture
    // is blank.
    QTest::newRow("absolute path not a file") << QStringLiteral("\"@/bin\"/ombrix-test-browser %u") << redIcon << true
                                              << id << QStringLiteral("@/bin") << blank;
    // The leading pair of quotes is an empty first piece, so the path is empty although GIO
    // accepts the whole word.
    QTest::newRow("two double quotes first") << QStringLiteral("\"\"@/bin/ombrix-test-browser %u") << redIcon << true
                                             << id << QString() << blank;
    QTest::newRow("icon file a FIFO") << exec << QStringLiteral("@/fifo.png") << true << id << program << blank;
    QTest::newRow("icon missing") << exec << QStringLiteral("ombrix-test-missing") << true << id << program << blank;
    // The icon is the browser's own shell script: a file that exists and can be read but holds no
    // image.
    QTest::newRow("icon file no picture") << exec << program << true << id << program << blank;
    QTest::newRow("no association") << exec << redIcon << false << QString() << QString() << blank;
    // GIO refuses a desktop entry whose program does not exist, so even the class is empty.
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
    // The broken file has a key before any group header, which the key file parser rejects. The
    // command in it is a good one, so the entry can fail only for its form.
    const QByteArray desktopFile = exec.isEmpty() ? QByteArray("Exec=" + program(root) + "\n")
                                                  : desktopEntry(exec, icon.replace(u'@', root));
    writeFile(root + QStringLiteral("/data/applications/ombrix-test.desktop"), desktopFile);
    if (registered)
        makeDefault(root, QStringLiteral("ombrix-test.desktop"));

    const QStringList lines = reportIn(root);
    QCOMPARE(lines.value(0), QStringLiteral("class=") + fileClass);
    // Without a browser there is no command either. With one, the command must come back whole,
    // field code and quotes included.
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

    // The entry lies in the snap folder of the temporary home, while the "env" word in front of
    // the program checks that the command is kept with its prefix.
    QTest::newRow("snap") << QStringLiteral("var/lib/snapd/desktop/applications/firefox_firefox.desktop")
                          << QStringLiteral("env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/"
                                            "firefox_firefox.desktop @/bin/ombrix-test-browser %u")
                          << QStringLiteral("snap firefox");
    // The document portal gets the file through flatpak's "@@u %u @@": the chain stays whole.
    QTest::newRow("flatpak") << QStringLiteral("flatpak/exports/share/applications/org.example.Browser.desktop")
                             << QStringLiteral("@/bin/ombrix-test-browser run --branch=stable --command=browser "
                                               "--file-forwarding org.example.Browser @@u %u @@")
                             << QStringLiteral("flatpak org.example.Browser");
    // The same file name as in the snap row, but in the home's own applications folder: a name in
    // snap's form is not enough. The blank after "none" is the one report() prints before an empty
    // name.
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
    // The association takes the bare file name, which is also what the class line must show,
    // whatever folder the entry lies in.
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
    // Two steps: "browser" points to "chromium" beside it, and that one points to
    // /snap/bin/chromium.
    QTest::newRow("through a relative link") << QStringLiteral("browser") << QStringLiteral("/snap/bin/chromium");
    QTest::newRow("absolute path of a link") << QStringLiteral("@/firefox") << QStringLiteral("/snap/bin/firefox");
    // A program outside snap is given back with its full path, while a name that is not on PATH
    // comes back unchanged.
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
    // A symbolic link can be made without its target, so the machine needs no snap for this.
    QVERIFY(QFile::link(QStringLiteral("/snap/bin/firefox"), folder + QStringLiteral("/firefox")));
    QVERIFY(QFile::link(QStringLiteral("/snap/bin/chromium"), folder + QStringLiteral("/chromium")));
    // The target is stored as the bare word, so it has to be resolved against the folder of the
    // link and not against the working directory.
    QVERIFY(::symlink("chromium", QFile::encodeName(folder + QStringLiteral("/browser")).constData()) == 0);
    writeFile(folder + QStringLiteral("/plain"), "#!/bin/sh\n", true);
    const QByteArray oldPath = qgetenv("PATH");
    // This test calls the function in its own process, so PATH is changed for the whole program
    // and not for a child.
    qputenv("PATH", QFile::encodeName(folder) + ":/usr/bin:/bin");

    const std::string found = ombrix::platform::sandboxProgram(path.replace(u'@', folder).toStdString());

    // Restored before the comparison, because a failed QCOMPARE leaves the function at once and
    // the later tests would keep the changed PATH.
    qputenv("PATH", oldPath);
    QCOMPARE(QString::fromStdString(found), program.replace(u'@', folder));
}

void DefaultBrowserTest::themeIconIsQtsOwnFoundCheaplyWhereThatIsCertain_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");  // what Qt's icon shows; empty where only Qt's order decides it

    const QString red16 = QStringLiteral("~/16x16/apps/ombrix-test.png=16x16:#ff0000");
    const QString green48 = QStringLiteral("~/48x48/apps/ombrix-test.png=48x48:#00ff00");
    const QString name = QStringLiteral("ombrix-test");
    // This theme inherits from "parent", so a name can be looked up along a chain of fixture,
    // parent and hicolor.
    const QString fixture = QStringLiteral("share/icons/fixture/index.theme|")
                            + themeIndex(QStringLiteral("Fixture"), QStringLiteral("Inherits=parent\n"));
    const QString parent = QStringLiteral("share/icons/parent/index.theme|") + themeIndex(QStringLiteral("Parent"));

    // The 16x16 folder is 0 away and the 48x48 one 32, so the red icon wins without scaling.
    QTest::newRow("its size and a larger") << QString() << QStringList{red16, green48} << name << "file" << "16x16 #ff0000";
    QTest::newRow("only a larger, made smaller") << QString() << QStringList{green48} << name << "file" << "16x16 #00ff00";
    QTest::newRow("only the scalable PNG folder")
        << QString() << QStringList{QStringLiteral("~/256x256/apps/ombrix-test.png=256x256:#0000ff")} << name << "file"
        << "16x16 #0000ff";
    // Qt makes a pixmap smaller to fit but does not enlarge it, so the picture stays 8x8.
    QTest::newRow("only a smaller, kept small")
        << QString() << QStringList{QStringLiteral("~/8x8/apps/ombrix-test.png=8x8:#ff0000")} << name << "file" << "8x8 #ff0000";
    // The distances from 16 are 6, 16 and 32: the 22x22 icon is taken and made smaller.
    QTest::newRow("the nearest of several")
        << QString()
        << QStringList{QStringLiteral("~/22x22/apps/ombrix-test.png=22x22:#ff0000"),
                       QStringLiteral("~/32x32/apps/ombrix-test.png=32x32:#00ff00"), green48}
        << name << "file" << "16x16 #ff0000";
    // 12x12 is 4 away and 22x22 is 6, so the smaller icon wins and keeps its 12 pixels.
    QTest::newRow("a fixed size nearer than a threshold one")
        << QString()
        << QStringList{QStringLiteral("~/12x12/apps/ombrix-test.png=12x12:#ff0000"),
                       QStringLiteral("~/22x22/apps/ombrix-test.png=22x22:#00ff00")}
        << name << "file" << "12x12 #ff0000";
    // The shape is kept when the picture is fitted into 16x16: 48x24 becomes 16x8.
    QTest::newRow("not square") << QString() << QStringList{QStringLiteral("~/48x48/apps/ombrix-test.png=48x24:#00ff00")}
                                << name << "file" << "16x8 #00ff00";
    // Shorter forms of a name: Qt 6.4 tries them in each theme before its parents; Qt 6.8 tries
    // the whole name in the whole chain first, and no folder of programs for a shorter form.
    // Between the two the lookup is sure only where both agree.
    const QVersionNumber qt = QLibraryInfo::version();
    // Picks a row's expectation by the Qt that is loaded at run time: `on64` below 6.5, `on68`
    // from 6.8 on, `between` for the versions from 6.5 up to 6.8.
    const auto byQt = [&qt](const char* on64, const char* on68, const char* between) {
        return qt < QVersionNumber(6, 5) ? on64 : qt >= QVersionNumber(6, 8) ? on68 : between;
    };
    // Without its last part the name is "ombrix-test". The icon is in 48x48/apps, whose section
    // has no Context, so the rule about folders of programs does not touch it. The next row uses
    // 16x16/apps, which is marked Context=Applications.
    QTest::newRow("a shorter name") << QString() << QStringList{green48} << QStringLiteral("ombrix-test-browser") << "file"
                                    << "16x16 #00ff00";
    QTest::newRow("a shorter name in the programs' folder")
        << QString() << QStringList{red16} << QStringLiteral("ombrix-test-browser") << byQt("file", "none", "unsure")
        << byQt("16x16 #ff0000", "null", "");
    // The nearer size wins over the earlier data folder: 0 away in the second against 32 in the
    // first.
    QTest::newRow("in the second data folder")
        << QString() << QStringList{green48, QStringLiteral("share2/icons/hicolor/16x16/apps/ombrix-test.png=16x16:#ff0000")}
        << name << "file" << "16x16 #ff0000";
    // The icon in the parent is taken before hicolor is reached, although hicolor has one too.
    QTest::newRow("in a parent theme")
        << QStringLiteral("fixture")
        << QStringList{fixture, parent, QStringLiteral("share/icons/parent/16x16/apps/ombrix-test.png=16x16:#ff0000"), green48}
        << name << "file" << "16x16 #ff0000";
    QTest::newRow("a shorter name in the theme, the whole one in its parent")
        << QStringLiteral("fixture")
        << QStringList{fixture, parent, QStringLiteral("share/icons/fixture/48x48/apps/ombrix-test.png=48x48:#00ff00"),
                       QStringLiteral("share/icons/parent/16x16/apps/ombrix-test-browser.png=16x16:#ff0000")}
        << QStringLiteral("ombrix-test-browser") << byQt("file", "file", "unsure") << byQt("16x16 #00ff00", "16x16 #ff0000", "");
    QTest::newRow("in no theme, in the pixmaps folder")
        << QString() << QStringList{QStringLiteral("share/pixmaps/ombrix-test.png=32x32:#0000ff")} << name << "file"
        << "16x16 #0000ff";
    QTest::newRow("nowhere") << QString() << QStringList{green48} << QStringLiteral("ombrix-missing") << "none" << "null";

    // Where the choice hangs on Qt's order or on what it alone reads, Qt is asked.
    QTest::newRow("two as near") << QString()
                                 << QStringList{QStringLiteral("~/12x12/apps/ombrix-test.png=12x12:#ff0000"),
                                                QStringLiteral("~/20x20/apps/ombrix-test.png=20x20:#00ff00")}
                                 << name << "unsure" << "";
    // Both icons are 0 away, so only the order of the data folders could decide.
    QTest::newRow("its size in both data folders")
        << QString() << QStringList{red16, QStringLiteral("share2/icons/hicolor/16x16/apps/ombrix-test.png=16x16:#00ff00")}
        << name << "unsure" << "";
    QTest::newRow("at scale 2") << QString() << QStringList{QStringLiteral("~/16x16@2/apps/ombrix-test.png=32x32:#ff0000")}
                                << name << "unsure" << "";
    QTest::newRow("an SVG") << QString()
                            << QStringList{QStringLiteral("~/scalable/apps/ombrix-test.svg|<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                          "width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" "
                                                          "fill=\"#00f\"/></svg>"), green48}
                            << name << "unsure" << "";
    // Qt's settings reader removes the quotes around the size. The row expects the cheap lookup to
    // leave such an index to Qt.
    QTest::newRow("a quoted size") << QString()
                                   << QStringList{QStringLiteral("~/index.theme|[Icon Theme]\nName=Hicolor\n\n"
                                                                 "[16x16/apps]\nSize=\"16\"\n\n[48x48/apps]\nSize=48\n"),
                                                  red16, green48}
                                   << name << "unsure" << "";
}

void DefaultBrowserTest::themeIconIsQtsOwnFoundCheaplyWhereThatIsCertain()
{
    QFETCH(QString, theme);
    QFETCH(QStringList, fixture);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    QTemporaryDir home;
    writeThemeFixture(home.path(), fixture);

    QProcess child;
    child.setProcessEnvironment(themeEnvironmentFor(home.path()));
    // An empty theme is still passed as an argument of its own, so the child sees the four
    // arguments that main() checks for.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(themeOption), theme, name});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);

    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("kind=") + kind);
    // Demanded of every row, the unsure ones too: whatever the cheap lookup answers, the icon made
    // in the end must equal Qt's.
    QCOMPARE(lines.value(1), QStringLiteral("same=yes"));
    if (!picture.isEmpty())
        QCOMPARE(lines.value(2), QStringLiteral("picture=") + picture);
}

int main(int argc, char** argv)
{
    // The child modes come before anything else and return from here. Each builds its own
    // QGuiApplication, and a process can have only one application object, so they must not reach
    // the one below.
    if (argc == 2 && std::strcmp(argv[1], reportOption) == 0)
        return report(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], themeOption) == 0)
        return reportThemeIcon(argc, argv);
    // The parent needs an application for its own file path and for Qt Test. The core one is
    // enough, since the parent draws on QImage only and leaves pixmaps to the children.
    QCoreApplication application(argc, argv);
    DefaultBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "default_browser_test.moc"
