// SPDX-License-Identifier: MIT
// The converter against Qt's, which the window uses at its edges.
#include "core/cp1251.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Checks the code page converter against Qt's windows-1251 codec over all 256 bytes, all code
// points except surrogates, and pseudo-random byte strings. qtDecoded() and qtEncoded() supply
// expected values, the second using the first to tell a real mapping from a substitute. Two tests
// with fixed texts instead pin down appending to existing text and the positions reported on
// failure.
QString qtDecoded(unsigned char byte)
{
    static QStringDecoder decoder("windows-1251");
    const char c = static_cast<char>(byte);
    return decoder.decode(QByteArrayView(&c, 1));
}

// The byte Qt writes for `c` when it reads back as `c`, else -1 (a substitute).
int qtEncoded(char32_t c)
{
    static QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
    if (bytes.size() != 1)
        return -1;
    const auto byte = static_cast<unsigned char>(bytes[0]);
    // If Qt writes '?' for a letter the page lacks, the byte reads back as '?' and not as `c`,
    // giving -1; a real '?' reads back equal and gives 0x3F.
    const QString back = qtDecoded(byte);
    return back.size() == 1 && back.at(0).unicode() == c ? byte : -1;
}

} // namespace

TEST(Cp1251, EveryByteDecodesAsQtDecodesIt)
{
    for (unsigned b = 0; b < 256; ++b) {
        const QString qt = qtDecoded(static_cast<unsigned char>(b));
        ASSERT_EQ(qt.size(), 1) << b;
        EXPECT_EQ(static_cast<char32_t>(qt.at(0).unicode()), cp1251ToUnicode(static_cast<unsigned char>(b))) << b;
    }
}

TEST(Cp1251, EveryCodePointEncodesAsQtEncodesIt)
{
    int mapped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters by themselves and have no valid encoding to compare.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const int ours = unicodeToCp1251(c);
        ASSERT_EQ(ours, qtEncoded(c)) << std::hex << static_cast<unsigned>(c);
        mapped += ours >= 0;
    }
    // qtEncoded() accepts a byte only for the one code point it decodes to, so a total of 256
    // means that no byte is left over.
    EXPECT_EQ(mapped, 256);
}

TEST(Cp1251, Utf8OfEveryByteIsQtsUtf8)
{
    std::string all;
    // The first byte is zero, so the text must travel with its length; read as a C string it would
    // be empty.
    for (unsigned b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    QStringDecoder decoder("windows-1251");
    const QByteArray qt = QString(decoder.decode(QByteArrayView(all.data(), 256))).toUtf8();
    EXPECT_EQ(cp1251ToUtf8(all), qt.toStdString());

    const Utf8ToCp1251 back = utf8ToCp1251(qt.toStdString());
    EXPECT_EQ(back.failure, Utf8ToCp1251::Failure::none);
    EXPECT_EQ(back.text, all);
}

TEST(Cp1251, AppendingKeepsWhatIsThere)
{
    std::string out = "x";
    appendCp1251AsUtf8(out, "\x88\xC0");
    EXPECT_EQ(out, "x€А");
    appendCp1251AsUtf8(out, "");
    EXPECT_EQ(out, "x€А");
}

TEST(Cp1251, ReadingStopsAtTheFirstFault)
{
    // Letters count from 1 and bytes from 0: four letters come first, taking 2 + 2 + 1 + 1 = 6
    // bytes, so the fault is letter 5 at offset 6.
    const Utf8ToCp1251 lacking = utf8ToCp1251("Ой, 中!");
    EXPECT_EQ(lacking.failure, Utf8ToCp1251::Failure::notInCodePage);
    EXPECT_EQ(lacking.letter, 5u);
    EXPECT_EQ(lacking.byteOffset, 6u);
    EXPECT_EQ(lacking.character, U'中');
    EXPECT_EQ(lacking.text, "\xCE\xE9, ");

    // A three-byte sequence cut after two bytes; the fault is placed at its first byte.
    const Utf8ToCp1251 broken = utf8ToCp1251("ab\xE2\x82");
    EXPECT_EQ(broken.failure, Utf8ToCp1251::Failure::invalidUtf8);
    EXPECT_EQ(broken.byteOffset, 2u);
    EXPECT_EQ(broken.letter, 3u);
}

TEST(Cp1251, ReadsWhatQtReadsFromAnyBytes)
{
    // Pieces that make valid, overlong, cut, surrogate and too-large sequences when mixed.
    const std::string pieces[] = {"a", "\xD0\x96", "\xE2\x84\x96", "\xF0\x9F\x98\x80", "\xC0\xAF", "\xE0\x80\xAF",
                                  "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0", "\xE2\x84", "\x80", "\xFF", "\xC2\x98",
                                  "\xC2\xA0", "\xE4\xB8\xAD", "\xEF\xBF\xBD"};
    // A fixed seed makes each run test the same texts.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int i = 0; i < 6; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat soon: with 16 pieces, the lowest four would
            // cycle every 16 steps, hence the shift.
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        const Utf8ToCp1251 ours = utf8ToCp1251(text);
        const QString qt = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // Qt turns bad bytes into U+FFFD, so invalid text does not survive the round trip.
        // Searching for U+FFFD would not do, as one of the pieces is that very character.
        const bool valid = qt.toUtf8().toStdString() == text;
        bool mappable = valid;
        for (const char32_t c : qt.toUcs4())
            mappable = mappable && qtEncoded(c) >= 0;
        ASSERT_EQ(ours.failure == Utf8ToCp1251::Failure::none, mappable) << testing::PrintToString(text);
        if (mappable) {
            QStringEncoder encoder("windows-1251");
            ASSERT_EQ(ours.text, QByteArray(encoder.encode(qt)).toStdString());
        }
    }
}
