// SPDX-License-Identifier: MIT
// The running program names its desktop entry: after start-up, Qt's desktop file name
// (the app id a Wayland compositor matches) names an entry that was configured beside
// the program and whose icon has the same name.
#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

class DesktopIdTest : public QObject {
    Q_OBJECT

private slots:
    void desktopFileNameNamesTheEntry()
    {
        ombrix::app::setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        const QString id = QGuiApplication::desktopFileName();
        QVERIFY(id.count(QLatin1Char('.')) >= 2);

        QFile entry(QStringLiteral(OMBRIX_ENTRY_DIR "/") + id + QStringLiteral(".desktop"));
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Icon=") + id));
        QVERIFY(lines.contains(QStringLiteral("Exec=ombrix")));
    }
};

QTEST_MAIN(DesktopIdTest)
#include "desktop_id_test.moc"
