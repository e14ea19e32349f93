// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include "core/byte_scan.h"
#include "core/cp1251.h"

namespace ombrix::platform {

QString fromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    cp1251ToUtf16(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QByteArray toUtf8(std::string_view bytes)
{
    // At most three bytes for each byte from 0x80 up; the converter writes up to eight past the end.
    QByteArray utf8(static_cast<qsizetype>(bytes.size() + 2 * countUpperBytes(bytes) + 8), Qt::Uninitialized);
    utf8.truncate(static_cast<qsizetype>(cp1251ToUtf8(bytes, utf8.data())));
    return utf8;
}

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const char* end = utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                                        static_cast<std::size_t>(text.size())),
                                    bytes.data());
    bytes.truncate(end - bytes.constData());
    return bytes;
}

bool isTextCharacter(QChar c)
{
    return c.category() != QChar::Other_Control && !c.isSurrogate() && unicodeToCp1251(c.unicode()) >= 0;
}

} // namespace ombrix::platform
