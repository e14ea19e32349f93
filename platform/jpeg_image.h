// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace ombrix::platform {

/** A JPEG picture decoded with libjpeg from bytes held in memory.
 *  libjpeg's errors become an Error carrying libjpeg's own message; its default
 *  handler, which would end the program, is never used. */
class JpegImage {
public:
    /** Decodes `data`. No bytes give an empty picture; bytes that libjpeg cannot decode,
     *  and a header that claims more than 8192 pixels on a side (refused before anything is
     *  allocated for it), throw Error with libjpeg's message and leave the picture as it was. */
    void loadFromMemory(QByteArrayView data);

    /** Whether the picture holds no image. */
    bool isEmpty() const { return image_.isNull(); }

    /** The decoded picture, in RGB. */
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace ombrix::platform
