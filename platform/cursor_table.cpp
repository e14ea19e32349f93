// SPDX-License-Identifier: MIT
#include "platform/cursor_table.h"

#include <QBitmap>
#include <QImage>

namespace ombrix::platform {

void CursorTable::set(TCursor number, const QCursor& cursor)
{
    // Stored before the signal goes out, so a slot that asks for cursor(number) already gets the
    // new cursor.
    cursors_.insert_or_assign(number, cursor);
    emit changed(number);
}

void CursorTable::remove(TCursor number)
{
    // erase() returns how many entries went, so removing a number that the table lacks emits
    // nothing.
    if (cursors_.erase(number) != 0)
        emit changed(number);
}

bool CursorTable::contains(TCursor number) const { return cursors_.contains(number); }

QCursor CursorTable::cursor(TCursor number) const
{
    const auto entry = cursors_.find(number);
    return entry != cursors_.end() ? entry->second : QCursor(Qt::ArrowCursor);
}

namespace {

// A bitmap of `picture`'s size whose set bits (black) are the pixels for which `bit` holds.
template <typename Bit>
QBitmap bitmapOf(const QImage& picture, Bit bit)
{
    QImage bits(picture.size(), QImage::Format_MonoLSB);
    // setPixel() on a one-bit image takes an index into this table: 1 is black, 0 is white.
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            bits.setPixel(x, y, bit(picture.pixel(x, y)) ? 1 : 0);
    return QBitmap::fromImage(bits);
}

} // namespace

CursorTable& cursors()
{
    static CursorTable table;
    return table;
}

std::optional<QCursor> loadCursor(const QString& fileName)
{
    const QImage picture(fileName);
    if (picture.isNull())
        return std::nullopt;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // The cursor's bitmap holds its black pixels, its mask the opaque ones.
    const QBitmap bitmap = bitmapOf(argb, [](QRgb c) { return qAlpha(c) >= 128 && qGray(c) < 128; });
    // Opaque black sets both bits, opaque white only the mask bit, and a transparent pixel
    // neither. Grey 200 at alpha 255 gives bitmap 0 and mask 1, which shows white; at alpha 100
    // both are 0. The alpha test in both keeps a bitmap bit from being set outside the mask.
    const QBitmap mask = bitmapOf(argb, [](QRgb c) { return qAlpha(c) >= 128; });
    return QCursor(bitmap, mask, picture.text(QStringLiteral("HotSpotX")).toInt(),
                   picture.text(QStringLiteral("HotSpotY")).toInt());
}

} // namespace ombrix::platform
