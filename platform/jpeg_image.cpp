// SPDX-License-Identifier: MIT
#include "platform/jpeg_image.h"

#include "platform/error_reporter.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first

#include <jpeglib.h>
#include <jerror.h>

namespace ombrix::platform {
namespace {

// The largest side of a picture that is decoded at all: a damaged header can claim up to
// 65500 × 65500 pixels, and the picture would be allocated before its data are found wanting.
constexpr unsigned maxSide = 8192;

// libjpeg's error manager, extended by the place to jump back to. libjpeg calls
// error_exit from deep inside its C frames: an exception thrown there would cross
// them, so error_exit jumps back to decode(), and the exception is thrown from there.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a stream cut short in its scan, say) leave the picture usable: stay quiet.
void ignoreMessage(j_common_ptr, int) {}

// Everything that a decoding changes lives here, outside decode()'s frame, so that
// nothing of it can be lost to the longjmp.
struct Decoding {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    QImage image;
    char message[JMSG_LENGTH_MAX]{};
};

// Decodes `data` into `d.image`; false with `d.message` set when libjpeg gave up.
// No object with a destructor is alive in the libjpeg calls' frames, as longjmp requires.
bool decode(Decoding& d, QByteArrayView data)
{
    d.cinfo.err = jpeg_std_error(&d.errors.pub);
    d.errors.pub.error_exit = &jumpBack;
    d.errors.pub.emit_message = &ignoreMessage;
    if (setjmp(d.errors.jump) != 0) {
        (*d.errors.pub.format_message)(reinterpret_cast<j_common_ptr>(&d.cinfo), d.message);
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    if (d.cinfo.image_width > maxSide || d.cinfo.image_height > maxSide) {
        d.errors.pub.msg_code = JERR_IMAGE_TOO_BIG;
        d.errors.pub.msg_parm.i[0] = static_cast<int>(maxSide);
        jumpBack(reinterpret_cast<j_common_ptr>(&d.cinfo));
    }
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    d.image = QImage(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                     QImage::Format_RGB888);
    if (d.image.isNull()) {
        d.errors.pub.msg_code = JERR_OUT_OF_MEMORY;
        d.errors.pub.msg_parm.i[0] = 0;
        jumpBack(reinterpret_cast<j_common_ptr>(&d.cinfo));
    }
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.cinfo.output_scanline));
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

void JpegImage::loadFromMemory(QByteArrayView data)
{
    if (data.isEmpty()) {
        image_ = QImage();
        return;
    }
    Decoding d;
    const bool decoded = decode(d, data);
    jpeg_destroy_decompress(&d.cinfo);
    if (!decoded)
        throw Error(d.message);
    image_ = std::move(d.image);
}

} // namespace ombrix::platform
