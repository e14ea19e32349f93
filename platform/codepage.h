// SPDX-License-Identifier: MIT
#pragma once

// The program works on Windows-1251 text throughout; Qt works on Unicode. These convert at
// the edge between the two, through the core's converter (core/cp1251.h): only the QString
// and the QByteArray are Qt's.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace ombrix::platform {

/** Windows-1251 bytes as Unicode. */
QString fromCp1251(std::string_view bytes);
inline QString fromCp1251(const QByteArray& bytes) { return fromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); }

/** Unicode as Windows-1251 bytes; a character the code page lacks becomes the substitute
 *  byte SUB (0x1A). */
QByteArray toCp1251(const QString& text);

/** The same bytes as a std::string, for the core. */
inline std::string toStdString(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

/** Whether `c` is a character that the text box takes: one of the code page's, and no control character. */
bool isTextCharacter(QChar c);

} // namespace ombrix::platform
