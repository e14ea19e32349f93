// SPDX-License-Identifier: MIT
// The desktop's shell opening a local page: it starts the same opener as Qt's own services do,
// in a session of its own, and hands it the page's path, byte for byte (every xdg-open then
// gives the browser a path). A stand-in xdg-open on PATH records what it is handed.

#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Waits until the stand-in has written what it was handed, and takes it.
QByteArray takeRecord(const QString& path)
{
    QFile record(path);
    for (int i = 0; i < 500 && !(record.exists() && record.size() > 0 && QFile(path + QStringLiteral(".done")).exists()); ++i)
        QTest::qWait(20);
    if (!record.open(QIODevice::ReadOnly))
        return "nothing was started";
    const QByteArray bytes = record.readAll();
    record.close();
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".done"));
    return bytes;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir bin_;
    QString record_;

private slots:
    // The stand-in writes its arguments, one a line, and whether it runs in another session
    // than this test (as a detached start puts it).
    void initTestCase()
    {
        QVERIFY(bin_.isValid());
        record_ = bin_.path() + QStringLiteral("/record");
        QFile opener(bin_.path() + QStringLiteral("/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >'" + QFile::encodeName(record_)
                     + "'\nsid=$(cut -d' ' -f6 /proc/$$/stat)\n[ \"$sid\" != " + QByteArray::number(::getsid(0))
                     + " ] && echo 'another session' >>'"
                     + QFile::encodeName(record_) + "'\ntouch '" + QFile::encodeName(record_) + ".done'\n");
        opener.close();
        QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + qgetenv("PATH"));
        qunsetenv("SNAP");
    }

    void localPageGoesToTheSameOpenerAsItsPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("OmbA1B2C3D4.htm");
        QTest::newRow("blanks") << QStringLiteral("two words.htm");
        QTest::newRow("Cyrillic") << QStringLiteral("Страница.htm");
        QTest::newRow("percent, hash and quotes") << QStringLiteral("100% #1 \"q\" 'a'.htm");
    }

    void localPageGoesToTheSameOpenerAsItsPath()
    {
        QFETCH(QString, name);
        const QString path = QDir::tempPath() + QStringLiteral("/") + name;
        const QUrl url = ombrix::platform::fileUrl(path);

        ombrix::platform::shell().openUrl(url);
        const QByteArray ours = takeRecord(record_);
        QVERIFY(QDesktopServices::openUrl(url));
        const QByteArray qts = takeRecord(record_);

        QCOMPARE(ours, QFile::encodeName(path) + "\nanother session\n");
        QVERIFY(qts.startsWith(url.toEncoded() + '\n'));  // the same opener as Qt's, for the same page
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
