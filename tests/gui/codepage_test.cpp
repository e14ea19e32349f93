// SPDX-License-Identifier: MIT
// The windows' edge of the code page, held against the system's own converter where Qt has one.

#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class CodepageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void shouldDecodeEveryByteAsTheSystemDoes();
    void shouldEncodeEveryCharacterAsTheSystemDoes();
    void shouldTakeExactlyTheCodePagesPrintableCharacters();

private:
    QStringEncoder encoder{"windows-1251"};
    QStringDecoder decoder{"windows-1251"};
};

void CodepageTest::init()
{
    if (!encoder.isValid() || !decoder.isValid())
        QSKIP("this Qt has no windows-1251 converter to compare with");
}

void CodepageTest::shouldDecodeEveryByteAsTheSystemDoes()
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QByteArray text = all.repeated(3).mid(5);  // every byte in a full block and in the tail
    QCOMPARE(ombrix::platform::fromCp1251(text), QString(decoder.decode(text)));
}

// The code page's own characters as the system writes them; every other one, where the
// system's converter may guess a look-alike or drop it, as the one substitute byte.
void CodepageTest::shouldEncodeEveryCharacterAsTheSystemDoes()
{
    QString every;
    QByteArray expected;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        const QChar letter(static_cast<char16_t>(c));
        if (letter.isSurrogate())
            continue;
        const QByteArray byte = encoder.encode(QString(letter));
        const bool inCodePage = byte.size() == 1 && QString(decoder.decode(byte)) == QString(letter);
        every += letter;
        expected += inCodePage ? byte : QByteArray("\x1A");
    }
    every += QString::fromUtf8("x😀y") + QChar(0xD800) + QChar(0xDC00) + QChar(0xDC00);
    expected += "x\x1Ay\x1A\x1A";
    QCOMPARE(ombrix::platform::toCp1251(every), expected);
}

void CodepageTest::shouldTakeExactlyTheCodePagesPrintableCharacters()
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QChar letter(static_cast<char16_t>(c));
        const QByteArray byte = encoder.encode(QString(letter));
        const bool inCodePage = byte.size() == 1 && QString(decoder.decode(byte)) == QString(letter);
        const bool expected = inCodePage && letter.category() != QChar::Other_Control;
        QVERIFY2(ombrix::platform::isTextCharacter(letter) == expected, qPrintable(QString::number(c, 16)));
    }
}

QTEST_GUILESS_MAIN(CodepageTest)
#include "codepage_test.moc"
