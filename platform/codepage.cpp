// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include "core/cp1251.h"

namespace ombrix::platform {

QString fromCp1251(std::string_view bytes)
{
    // A code page byte becomes one UTF-16 unit, so 5 bytes need exactly 5 units and the buffer can
    // start uninitialized.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    cp1251ToUtf16(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const char* end = utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                                        static_cast<std::size_t>(text.size())),
                                    bytes.data());
    // Whatever lies past the returned end was never written, so it must be cut off.
    bytes.truncate(end - bytes.constData());
    return bytes;
}

bool isTextCharacter(QChar c)
{
    // A QChar is one UTF-16 unit, so half of a surrogate pair is refused.
    return c.category() != QChar::Other_Control && !c.isSurrogate() && unicodeToCp1251(c.unicode()) >= 0;
}

} // namespace ombrix::platform
