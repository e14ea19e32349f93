// SPDX-License-Identifier: MIT
#pragma once

// The program works on Windows-1251 text throughout; Qt works on Unicode.
// These convert at the edge between the two.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace ombrix::platform {

/** Windows-1251 bytes as Unicode. */
QString fromCp1251(std::string_view bytes);
inline QString fromCp1251(const QByteArray& bytes) { return fromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); }

/** Decodes `bytes` to `out`, which has room for one character per byte; returns the end. */
char16_t* decodeCp1251(std::string_view bytes, char16_t* out);

/** Each byte of the code page in UTF-8: up to three bytes, then their count. */
const std::array<std::array<char, 4>, 256>& utf8Table();

/** Writes the UTF-8 of one byte of the code page, for `joinLinesTo` and its callers: up to
 *  four bytes at `out` are overwritten; returns the end of the character. */
class Utf8Writer {
public:
    Utf8Writer() : table_(&utf8Table()) {}
    char* operator()(char* out, unsigned char byte) const
    {
        const std::array<char, 4>& utf8 = (*table_)[byte];
        std::memcpy(out, utf8.data(), 4);
        return out + utf8[3];
    }

private:
    const std::array<std::array<char, 4>, 256>* table_;
};

/** Windows-1251 bytes as UTF-8, in one pass over runs of plain bytes. */
QByteArray toUtf8(std::string_view bytes);

/** Unicode as Windows-1251 bytes; a character the code page lacks becomes the converter's substitute byte. */
QByteArray toCp1251(const QString& text);

/** The same bytes as a std::string, for the core. */
inline std::string toStdString(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

/** Whether `c` is a character that the text box takes: one of the code page's, and no control character. */
bool isTextCharacter(QChar c);

} // namespace ombrix::platform
