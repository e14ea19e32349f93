// SPDX-License-Identifier: MIT
// The default application found without GIO against GIO's own answer: each row writes a small
// XDG tree (configuration and data folders, lists, desktop files, a MIME database) and runs
// both lookups in a process of its own (GLib and GIO read the XDG variables once).

#include "platform/default_browser.h"
#include "platform/gio_default_app.h"
#include "platform/xdg_default_app.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "test_files.h"  // after GIO: Qt's "signals" would change a GIO struct

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using ombrix::platform::DefaultApp;
using ombrix::platform::DesktopApp;

// The test program starts itself as the child. One of these options as the sole argument picks the
// child's work, and any other command line runs the tests.
constexpr auto answersOption = "--answers";
constexpr auto browserOption = "--browser";
constexpr auto missingGioOption = "--browser-without-gio";

// Joins with commas and none at the ends, so "a" and "b" give "a,b" and an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& name : names)
        all += (all.empty() ? "" : ",") + name;
    return all;
}

// Flattens an answer to one line, so that a single string comparison covers the kind and each
// field. Empty fields keep their labels: a plain "none" reads "none id= exec= file= icons=
// iconfile=", and the tests match the start of such lines.
std::string described(const DefaultApp& answer)
{
    // Indexed by the enumerator's value, so the words must stay in the order of DefaultApp::Kind.
    const char* kinds[] = {"found", "none", "unsure"};
    const DesktopApp& app = answer.app;
    return std::string(kinds[static_cast<int>(answer.kind)]) + " id=" + app.id + " exec=" + app.commandline + " file="
           + app.filename + " icons=" + joined(app.iconNames) + " iconfile=" + app.iconPath;
}

// GIO's getters may return null, from which a std::string must not be built.
std::string text(const char* value) { return value != nullptr ? value : ""; }

// GIO asked directly, linked as any program would link it.
DefaultApp gioAnswer()
{
    // The caller owns the reference returned; FALSE also accepts applications that cannot take
    // URIs.
    GAppInfo* info = g_app_info_get_default_for_type("text/html", FALSE);
    if (info == nullptr)
        return {DefaultApp::Kind::none, {}};
    DefaultApp answer{DefaultApp::Kind::found, {}};
    answer.app.id = text(g_app_info_get_id(info));
    answer.app.commandline = text(g_app_info_get_commandline(info));
    answer.app.filename = text(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info)));
    // The icon is borrowed from info, like the strings above, so everything is copied before info
    // is released at the end.
    GIcon* icon = g_app_info_get_icon(info);
    if (icon != nullptr && G_IS_THEMED_ICON(icon)) {
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); *name != nullptr; ++name)
            answer.app.iconNames.emplace_back(*name);
    } else if (icon != nullptr && G_IS_FILE_ICON(icon)) {
        // g_file_get_path returns a new string, or null for a file without a local path; text()
        // turns null into an empty string and g_free accepts it.
        gchar* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        answer.app.iconPath = text(path);
        g_free(path);
    }
    g_object_unref(info);
    return answer;
}

// The children: the two lookups' answers, or the browser that the program finds and GIO's.
int answers()
{
    const std::string fast = described(ombrix::platform::xdgDefaultApp("text/html"));
    std::printf("%s\n%s\n", fast.c_str(), described(gioAnswer()).c_str());
    return 0;
}

// Prints two lines of the same form, the program's browser and then GIO's, each as id, space, file
// path. If the program finds nothing, its line is a single space.
int browser(bool withoutGio)
{
    // The library name must be set before the lookup. It matches no library, and it leaves
    // gioAnswer() alone, since that calls the GIO linked into this program.
    if (withoutGio)
        ombrix::platform::setGioLibrary("libombrix-test-missing-gio.so.0");
    const ombrix::platform::DefaultBrowser found = ombrix::platform::lookUpDefaultBrowser();
    const DefaultApp gio = gioAnswer();
    std::printf("%s %s\n%s %s\n", found.fileClass.c_str(), found.desktopFile.c_str(), gio.app.id.c_str(),
                gio.app.filename.c_str());
    return 0;
}

void appendNumber(QByteArray& bytes, quint32 value)
{
    // Numbers in a MIME cache are big-endian on every machine, so the bytes are swapped where the
    // host is little-endian.
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), 4);
}

// A shared MIME database cache (version 1.2) with the aliases and parents given and every other
// list empty.
QByteArray mimeCache(const std::map<QByteArray, QByteArray>& aliases, const std::map<QByteArray, QList<QByteArray>>& parents)
{
    // The file is built as header, strings, lists, and offsets count from the file's start. For
    // the cache that writeTree asks for, the strings begin at 40: the alias takes 26 bytes with
    // its NUL, padded to 28, so "text/html" lies at 68 and "text/plain" at 80. The lists then
    // begin at 92.
    QByteArray strings;
    std::map<QByteArray, quint32> offsets;
    // Four bytes of version and nine offsets of four bytes: 4 + 36 = 40. It must match what is
    // appended to the cache at the end.
    constexpr quint32 headerSize = 40;
    // Stores a name on first use and returns the same offset afterwards. Padding to four bytes
    // keeps the later strings and the lists aligned: "text/html" with its NUL is 10 bytes and
    // takes 12.
    const auto offsetOf = [&](const QByteArray& name) {
        if (!offsets.count(name)) {
            offsets[name] = headerSize + static_cast<quint32>(strings.size());
            strings.append(name).append('\0');
            while (strings.size() % 4 != 0)
                strings.append('\0');
        }
        return offsets[name];
    };
    QByteArray lists;
    // Gives the offset of the next list. It is right only once every string is stored, because a
    // string added later would push all lists back.
    const auto listAt = [&]() { return headerSize + static_cast<quint32>(strings.size() + lists.size()); };
    // These two loops store every name before the first list is placed; later calls of offsetOf
    // only look names up.
    for (const auto& [alias, type] : aliases)
        offsetOf(alias), offsetOf(type);
    for (const auto& [type, list] : parents) {
        offsetOf(type);
        for (const QByteArray& parent : list)
            offsetOf(parent);
    }
    // The parents of each type are written first, as a count and string offsets, because the table
    // of types further down needs to know where each of them starts.
    std::map<QByteArray, quint32> parentLists;
    for (const auto& [type, list] : parents) {
        parentLists[type] = listAt();
        appendNumber(lists, static_cast<quint32>(list.size()));
        for (const QByteArray& parent : list)
            appendNumber(lists, offsetOf(parent));
    }
    const quint32 aliasList = listAt();
    appendNumber(lists, static_cast<quint32>(aliases.size()));
    // The map yields the aliases in byte order, which the format requires because readers search
    // this list by halving it.
    for (const auto& [alias, type] : aliases)
        appendNumber(lists, offsetOf(alias)), appendNumber(lists, offsetOf(type));
    const quint32 parentList = listAt();
    appendNumber(lists, static_cast<quint32>(parents.size()));
    for (const auto& [type, list] : parents)
        appendNumber(lists, offsetOf(type)), appendNumber(lists, parentLists[type]);
    const quint32 empty = listAt();
    // One block of zeros serves all seven unused lists: each reader finds a count of 0. Twelve
    // bytes also cover list heads that hold more than a count.
    lists.append(QByteArray(12, '\0'));
    QByteArray cache;
    // The length is given because the text starts with a NUL; the bytes are major version 1 and
    // minor version 2, 16 bits each.
    cache.append("\0\1\0\2", 4);
    // The header's order is fixed: aliases, then parents, then the seven others.
    appendNumber(cache, aliasList);
    appendNumber(cache, parentList);
    for (int i = 0; i < 7; ++i)
        appendNumber(cache, empty);
    return cache + strings + lists;
}

// "path|text" writes a text file below the tree ("@" in the text stands for the tree's folder);
// "path<mime" writes the MIME cache of the row.
void writeTree(const QString& root, const QStringList& entries)
{
    // GIO loads a desktop file only if the program in its Exec line can be found, so each tree
    // brings one that does nothing.
    writeFile(root + QStringLiteral("/bin/ombrix-test-browser"), "#!/bin/sh\nexit 0\n", true);
    for (const QString& entry : entries) {
        // The mark is the last character, so "share/mime/mime.cache<" writes
        // share/mime/mime.cache. Text entries must not end in "<"; those from entry() and list()
        // end in a newline.
        if (entry.endsWith(u'<')) {
            writeFile(root + u'/' + entry.chopped(1),
                      mimeCache({{"application/x-ombrix-page", "text/html"}}, {{"text/html", {"text/plain"}}}));
            continue;
        }
        // Only the first bar divides, so the text may hold others. "@" is replaced in the text
        // alone, never in the path.
        const qsizetype bar = entry.indexOf(u'|');
        writeFile(root + u'/' + entry.left(bar), entry.mid(bar + 1).replace(u'@', root).toUtf8());
    }
}

// Makes a writeTree entry for a desktop file that loads. The extra lines come last and so belong
// to the same group; the usual icon is left out when they bring their own, to avoid a repeated
// key.
QString entry(const QString& path, const QString& more = QString())
{
    return path + QStringLiteral("|[Desktop Entry]\nType=Application\nName=Test\nExec=ombrix-test-browser %u\n")
           + (more.contains(QStringLiteral("Icon=")) ? QString() : QStringLiteral("Icon=ombrix-browser\n")) + more;
}

// Makes a writeTree entry for a file with one group and one key. For example, "etc/mimeapps.list"
// with the defaults group and "system.desktop" gives "[Default Applications]", then
// "text/html=system.desktop".
QString list(const QString& path, const QString& group, const QString& ids, const QString& type = QStringLiteral("text/html"))
{
    return path + QStringLiteral("|[%1]\n%2=%3\n").arg(group, type, ids);
}

// The tree's own environment: its folders only, and its programs first on PATH.
QProcessEnvironment treeEnvironment(const QString& root, const QString& desktop)
{
    // Starts from the real environment, so that whatever else the child needs to run stays set,
    // and replaces only what steers the lookups.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/etc"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    // Order matters: share comes before share2, and XDG_DATA_HOME comes before both.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root + QStringLiteral("/share:") + root + QStringLiteral("/share2"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    env.insert(QStringLiteral("PATH"), root + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
    return env;
}

QStringList childLines(const QProcessEnvironment& env, const char* option)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option)});
    // waitForFinished is also false when the child never started. The exit code means something
    // only after a normal exit, so the status is checked first.
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the child failed: ") + QString::fromUtf8(child.readAllStandardError())};
    return QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
}

} // namespace

class XdgDefaultAppTest : public QObject {
    Q_OBJECT

private slots:
    void shouldGiveGiosAnswerWithoutGio_data();
    void shouldGiveGiosAnswerWithoutGio();
    void shouldGiveGiosAnswerOnThisMachine();
    void shouldAskGioWhereItCannotBeSure();
    void shouldFindNoBrowserWhereGioIsMissing();
};

void XdgDefaultAppTest::shouldGiveGiosAnswerWithoutGio_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("desktop");  // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("answer");   // the GIO-free answer's first word and id

    // Parts shared by the rows. systemApp with systemCache is an association without a default:
    // system.desktop wins only if nothing ranks before it.
    const QString defaults = QStringLiteral("Default Applications");
    const QString cache = QStringLiteral("share/applications/mimeinfo.cache");
    const QString systemApp = entry(QStringLiteral("share/applications/system.desktop"));
    const QString systemCache = list(cache, QStringLiteral("MIME Cache"), QStringLiteral("system.desktop;"));

    // The user's default must beat the cached association. The icon name carries an extension, so
    // the row also checks that both lookups treat it alike.
    QTest::newRow("default in the user's list")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("user.desktop")),
                       entry(QStringLiteral("data/applications/user.desktop"), QStringLiteral("Icon=ombrix-browser.png\n")),
                       systemApp, systemCache}
        << QString() << "found id=user.desktop";
    // A default from the configuration folders beats an association, even though only
    // other.desktop is in a cache.
    QTest::newRow("default only in the system's folders")
        << QStringList{list(QStringLiteral("etc/mimeapps.list"), defaults, QStringLiteral("system.desktop")), systemApp,
                       entry(QStringLiteral("share2/applications/other.desktop")),
                       list(QStringLiteral("share2/applications/mimeinfo.cache"), QStringLiteral("MIME Cache"),
                            QStringLiteral("other.desktop;"))}
        << QString() << "found id=system.desktop";
    // The first name in XDG_CURRENT_DESKTOP, in lower case, gives ombrix-mimeapps.list, which
    // ranks before mimeapps.list in the same folder.
    QTest::newRow("the desktop's own list first")
        << QStringList{list(QStringLiteral("config/ombrix-mimeapps.list"), defaults, QStringLiteral("system.desktop")),
                       list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("user.desktop")),
                       entry(QStringLiteral("data/applications/user.desktop")), systemApp}
        << QStringLiteral("Ombrix:GNOME") << "found id=system.desktop";
    // The cache names system.desktop first, but the user's list removes it, so the next id is
    // taken.
    QTest::newRow("a removed association")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), QStringLiteral("Removed Associations"),
                            QStringLiteral("system.desktop")),
                       list(cache, QStringLiteral("MIME Cache"), QStringLiteral("system.desktop;kept.desktop;")), systemApp,
                       entry(QStringLiteral("share/applications/kept.desktop"))}
        << QString() << "found id=kept.desktop";
    // The list's rank decides, not the desktop file's place: added.desktop lies in the last data
    // folder and still wins.
    QTest::newRow("an added association before the cache's")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), QStringLiteral("Added Associations"),
                            QStringLiteral("added.desktop;")),
                       entry(QStringLiteral("share2/applications/added.desktop")), systemApp, systemCache}
        << QString() << "found id=added.desktop";
    QTest::newRow("the default's desktop file missing")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("missing.desktop")), systemApp,
                       systemCache}
        << QString() << "found id=system.desktop";
    // TryExec names a program that is not there, so the first id is passed over and the second is
    // tried. No cache exists that could supply the answer instead.
    QTest::newRow("a default that does not load")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("broken.desktop;user.desktop")),
                       entry(QStringLiteral("data/applications/broken.desktop"), QStringLiteral("TryExec=ombrix-no-such-program\n")),
                       entry(QStringLiteral("data/applications/user.desktop"))}
        << QString() << "found id=user.desktop";
    // The first file found for an id settles it. The user's file is a link, not an application,
    // and the lookup does not go on to the system's file of that name.
    QTest::newRow("a user's file hides the system's association")
        << QStringList{QStringLiteral("data/applications/system.desktop|[Desktop Entry]\nType=Link\nURL=x\n"), systemApp,
                       systemCache}
        << QString() << "none id=";
    // A subfolder becomes part of the id, so vendor/browser.desktop is vendor-browser.desktop, and
    // neither Hidden nor NoDisplay rules out a default. The icon path has ".." and a double slash
    // because GIO's file object tidies paths; the GIO-free answer must give the same one.
    QTest::newRow("hidden, in a subfolder, with an icon file")
        << QStringList{list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("vendor-browser.desktop")),
                       entry(QStringLiteral("data/applications/vendor/browser.desktop"),
                             QStringLiteral("Hidden=true\nNoDisplay=true\nIcon=@/icons/../icons//browser.png\n"))}
        << QString() << "found id=vendor-browser.desktop";
    // The default stands under the alias while the lookup asks for text/html, so the list's key
    // has to be resolved through the MIME cache.
    QTest::newRow("an alias's default")
        << QStringList{QStringLiteral("share/mime/mime.cache<"),
                       list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("system.desktop"),
                            QStringLiteral("application/x-ombrix-page")),
                       systemApp}
        << QString() << "found id=system.desktop";
    // Nothing is recorded for text/html itself; the answer comes through its parent, text/plain.
    QTest::newRow("a parent type's association")
        << QStringList{QStringLiteral("share/mime/mime.cache<"),
                       list(cache, QStringLiteral("MIME Cache"), QStringLiteral("system.desktop;"), QStringLiteral("text/plain")),
                       systemApp}
        << QString() << "found id=system.desktop";
    // The application is installed, but no list or cache ties it to text/html.
    QTest::newRow("no default at all") << QStringList{systemApp} << QString() << "none id=";
}

void XdgDefaultAppTest::shouldGiveGiosAnswerWithoutGio()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, desktop);
    QFETCH(QString, answer);
    QTemporaryDir root;
    writeTree(root.path(), tree);

    const QStringList lines = childLines(treeEnvironment(root.path(), desktop), answersOption);
    // Checked before the comparison, so that two equally wrong answers cannot pass. The added
    // space ends the id, so that a longer one does not match.
    QVERIFY2(lines.value(0).startsWith(answer + u' '), qPrintable(lines.value(0)));
    QCOMPARE(lines.value(0), lines.value(1));
}

void XdgDefaultAppTest::shouldGiveGiosAnswerOnThisMachine()
{
    // Uses the machine's real configuration. Having no default passes if both lookups say so, but
    // the GIO-free one must not be unsure.
    const QStringList lines = childLines(QProcessEnvironment::systemEnvironment(), answersOption);
    QVERIFY2(!lines.value(0).startsWith(QStringLiteral("unsure")), qPrintable(lines.value(0)));
    QCOMPARE(lines.value(0), lines.value(1));
}

void XdgDefaultAppTest::shouldAskGioWhereItCannotBeSure()
{
    const QString defaults = QStringLiteral("Default Applications");
    // The default in all three trees, so the loop can expect the same browser each time.
    const QString vendor = entry(QStringLiteral("data/applications/vendor/browser.desktop"));
    const QStringList trees[] = {
        // GIO warns of an added association in a desktop's own list (and passes over it).
        {list(QStringLiteral("config/ombrix-mimeapps.list"), QStringLiteral("Added Associations"), QStringLiteral("other.desktop")),
         list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("vendor-browser.desktop")), vendor},
        // Two files of one id: which one GIO takes hangs on the order of its folder listing.
        {list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("vendor-browser.desktop")), vendor,
         entry(QStringLiteral("data/applications/vendor-browser.desktop"))},
        // A MIME cache shorter than its header: read as far as it goes by one GLib, not by another.
        {QStringLiteral("share/mime/mime.cache|1.2 too short"),
         list(QStringLiteral("config/mimeapps.list"), defaults, QStringLiteral("vendor-browser.desktop")), vendor},
    };
    for (const QStringList& tree : trees) {
        QTemporaryDir root;
        writeTree(root.path(), tree);
        // The desktop's name makes ombrix-mimeapps.list count, which the first tree needs.
        const QProcessEnvironment env = treeEnvironment(root.path(), QStringLiteral("Ombrix"));
        QVERIFY2(childLines(env, answersOption).value(0).startsWith(QStringLiteral("unsure ")), qPrintable(tree.join(u' ')));
        // A second child on the same tree: where the quick lookup is unsure, the program's browser
        // must still equal GIO's in both id and file.
        const QStringList browser = childLines(env, browserOption);
        QVERIFY2(browser.value(0).startsWith(QStringLiteral("vendor-browser.desktop ")), qPrintable(browser.value(0)));
        QCOMPARE(browser.value(0), browser.value(1));
    }
}

void XdgDefaultAppTest::shouldFindNoBrowserWhereGioIsMissing()
{
    // The added association in the desktop's own list makes the quick lookup unsure, so the
    // program has to turn to GIO, which this child cannot load.
    QTemporaryDir root;
    writeTree(root.path(), {list(QStringLiteral("config/ombrix-mimeapps.list"), QStringLiteral("Added Associations"),
                                 QStringLiteral("other.desktop")),
                            list(QStringLiteral("config/mimeapps.list"), QStringLiteral("Default Applications"),
                                 QStringLiteral("system.desktop")),
                            entry(QStringLiteral("share/applications/system.desktop"))});
    const QStringList lines = childLines(treeEnvironment(root.path(), QStringLiteral("Ombrix")), missingGioOption);
    // Id and file are both empty, leaving only the space between them.
    QCOMPARE(lines.value(0), QStringLiteral(" "));
    // GIO asked directly does find a browser, so the empty result above comes from the missing
    // library and not from the tree.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("system.desktop ")), qPrintable(lines.value(1)));
}

int main(int argc, char** argv)
{
    // Child options are handled before any Qt application or test exists, so the child prints only
    // its answers. Other arguments go on to QTest.
    if (argc == 2 && std::strcmp(argv[1], answersOption) == 0)
        return answers();
    if (argc == 2 && (std::strcmp(argv[1], browserOption) == 0 || std::strcmp(argv[1], missingGioOption) == 0))
        return browser(std::strcmp(argv[1], missingGioOption) == 0);
    QCoreApplication application(argc, argv);
    XdgDefaultAppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "xdg_default_app_test.moc"
