// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace ombrix::platform {
namespace {

constexpr auto codePage = "windows-1251";

// The characters of the upper half of the code page, decoded once.
const QString& upperHalf()
{
    static const QString chars = [] {
        std::array<char, 128> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0x80 + i);
        QStringDecoder decoder(codePage);
        return QString(decoder.decode(QByteArrayView(bytes.data(), bytes.size())));
    }();
    return chars;
}

} // namespace

QString fromCp1251(std::string_view bytes)
{
    QStringDecoder decoder(codePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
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
    return c.unicode() < 0x80 || upperHalf().contains(c);
}

} // namespace ombrix::platform
