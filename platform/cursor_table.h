// SPDX-License-Identifier: MIT
#pragma once

// The application-wide cursor table: cursors under the platform's cursor numbers, as the
// controls of the program name them. A number that the table lacks means the arrow.

#include <QCursor>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace ombrix::platform {

/** The platform's cursor numbers that the program uses. */
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHandPoint = -21;

/** Cursors by number. Controls showing a numbered cursor follow every change of its entry. */
class CursorTable : public QObject {
    Q_OBJECT
public:
    /** Puts `cursor` under `number`, replacing the cursor that was there. */
    void set(TCursor number, const QCursor& cursor);

    /** Removes the entry of `number`; the number then means the arrow. */
    void remove(TCursor number);

    /** Whether the table holds a cursor of its own under `number`. */
    bool contains(TCursor number) const;

    /** The cursor under `number`, or the arrow when the table has none. */
    QCursor cursor(TCursor number) const;

signals:
    /** The entry of `number` was set or removed. */
    void changed(ombrix::platform::TCursor number);

private:
    std::map<TCursor, QCursor> cursors_;
};

/** The program's one cursor table. */
CursorTable& cursors();

/** A monochrome cursor from a picture of black, white and transparent pixels, its hot spot
 *  read from the picture's "HotSpotX" and "HotSpotY" texts (0 when missing); nothing when
 *  the picture cannot be read. */
std::optional<QCursor> loadCursor(const QString& fileName);

} // namespace ombrix::platform
