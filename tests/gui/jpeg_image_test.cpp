// SPDX-License-Identifier: MIT
// The JPEG picture class: the committed logo decodes, and damaged bytes give libjpeg's own
// message as an error instead of ending the program.

#include "platform/error_reporter.h"
#include "platform/jpeg_image.h"

#include <QFile>
#include <QTest>

using ombrix::platform::Error;
using ombrix::platform::JpegImage;

namespace {

QByteArray committedLogo()
{
    QFile file(QStringLiteral(":/about/logo.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the marker segment FF `marker` starts.
qsizetype markerAt(const QByteArray& jpeg, char marker)
{
    const char bytes[] = {'\xFF', marker};
    return jpeg.indexOf(QByteArrayView(bytes, 2));
}

// The logo with bytes of its frame header (FF C0, length, precision, height, width) replaced.
QByteArray withFrameBytes(int offset, const QByteArray& replacement)
{
    QByteArray jpeg = committedLogo();
    return jpeg.replace(markerAt(jpeg, '\xC0') + offset, replacement.size(), replacement);
}

} // namespace

class JpegImageTest : public QObject {
    Q_OBJECT

private slots:
    void shouldDecodeTheCommittedLogo();
    void shouldGiveAnEmptyPictureForNoBytes();
    void shouldDecodeALogoCutShortInItsScanWithoutError();
    void shouldThrowLibjpegsMessageForDamagedBytes_data();
    void shouldThrowLibjpegsMessageForDamagedBytes();
    void shouldDecodeAPictureAsLargeAsTheBound();
};

void JpegImageTest::shouldDecodeTheCommittedLogo()
{
    JpegImage logo;

    logo.loadFromMemory(committedLogo());

    QVERIFY(!logo.isEmpty());
    QCOMPARE(logo.image().size(), QSize(250, 160));
    QCOMPARE(logo.image().pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(logo.image().pixel(249, 159), qRgb(255, 255, 255));
}

void JpegImageTest::shouldGiveAnEmptyPictureForNoBytes()
{
    JpegImage logo;
    logo.loadFromMemory(committedLogo());

    logo.loadFromMemory(QByteArray());

    QVERIFY(logo.isEmpty());
}

void JpegImageTest::shouldDecodeALogoCutShortInItsScanWithoutError()
{
    const QByteArray logo = committedLogo();
    JpegImage cut;

    cut.loadFromMemory(logo.left(logo.size() / 2)); // libjpeg only warns: the rest comes out grey

    QCOMPARE(cut.image().size(), QSize(250, 160));
    QCOMPARE(cut.image().pixel(0, 0), qRgb(255, 255, 255));
}

void JpegImageTest::shouldThrowLibjpegsMessageForDamagedBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray logo = committedLogo();
    QByteArray notJpeg = logo;
    notJpeg[0] = '\0';
    QTest::newRow("first byte not FF") << notJpeg << QStringLiteral("Not a JPEG file: starts with 0x00 0xd8");
    QTest::newRow("cut before its scan") << logo.left(markerAt(logo, '\xDA'))
                                         << QStringLiteral("Invalid JPEG file structure: missing SOS marker");
    QTest::newRow("cut after its start marker") << logo.left(2) << QStringLiteral("JPEG datastream contains no image");
    QTest::newRow("twelve-bit samples") << withFrameBytes(4, QByteArray(1, '\x0C'))
                                        << QStringLiteral("Unsupported JPEG data precision 12");
    QTest::newRow("zero width") << withFrameBytes(7, QByteArray(2, '\0'))
                                << QStringLiteral("Empty JPEG image (DNL not supported)");
    // Height and width as the frame header holds them, big-endian; 60000 is within
    // libjpeg's own limit, so only our bound stands between it and a 10 GB picture.
    const QString tooBig = QStringLiteral("Maximum supported image dimension is 8192 pixels");
    QTest::newRow("60000 x 60000") << withFrameBytes(5, QByteArray("\xEA\x60\xEA\x60", 4)) << tooBig;
    QTest::newRow("8193 wide") << withFrameBytes(7, QByteArray("\x20\x01", 2)) << tooBig;
    QTest::newRow("8193 high") << withFrameBytes(5, QByteArray("\x20\x01", 2)) << tooBig;
}

void JpegImageTest::shouldThrowLibjpegsMessageForDamagedBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    JpegImage logo;
    logo.loadFromMemory(committedLogo());

    QString thrown;
    try {
        logo.loadFromMemory(bytes);
    } catch (const Error& e) {
        thrown = QString::fromUtf8(e.what());
    }

    QCOMPARE(thrown, message);
    QCOMPARE(logo.image().size(), QSize(250, 160)); // the picture it held is kept
}

void JpegImageTest::shouldDecodeAPictureAsLargeAsTheBound()
{
    JpegImage wide;

    wide.loadFromMemory(withFrameBytes(7, QByteArray("\x20\x00", 2))); // 8192 wide; the data run short

    QCOMPARE(wide.image().size(), QSize(8192, 160));
}

QTEST_MAIN(JpegImageTest)
#include "jpeg_image_test.moc"
