// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <bitset>

namespace ombrix::platform {
namespace {

constexpr auto codePage = "windows-1251";

// Each byte of the code page as its Unicode character, decoded once by the system's converter.
const std::array<char16_t, 256>& byteToChar()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char, 256> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i);
        QStringDecoder decoder(codePage);
        const QString chars = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
        std::array<char16_t, 256> result{};
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = static_cast<qsizetype>(i) < chars.size() ? chars.at(static_cast<qsizetype>(i)).unicode() : u'\uFFFD';
        return result;
    }();
    return table;
}

// Which characters of the Basic Multilingual Plane the code page holds (byte 0x98 has none).
const std::bitset<65536>& inCodePage()
{
    static const std::bitset<65536> set = [] {
        std::bitset<65536> result;
        for (std::size_t i = 0; i < 256; ++i)
            result.set(byteToChar()[i]);
        result.reset(0xFFFD);
        return result;
    }();
    return set;
}

} // namespace

QString fromCp1251(std::string_view bytes)
{
    const std::array<char16_t, 256>& table = byteToChar();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = table[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray toCp1251(const QString& text)
{
    QStringEncoder encoder(codePage);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

bool isTextCharacter(QChar c)
{
    if (c.category() == QChar::Other_Control)
        return false;
    return inCodePage().test(c.unicode());
}

} // namespace ombrix::platform
