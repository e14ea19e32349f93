// SPDX-License-Identifier: MIT
#include "platform/jpeg_image.h"

#include "platform/error_reporter.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first

#include <jpeglib.h>
#include <jerror.h>

#ifndef OMBRIX_JPEG_LINKED
#include "platform/loaded_library.h"


#include <mutex>
#include <string>
#endif

namespace ombrix::platform {
namespace {

// The libjpeg functions that a decoding calls. Only the About window's logo needs them, so
// libjpeg is loaded at the first decoding rather than at start (where it is linked, as on
// Windows, they are its own).
struct Jpeg {
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_mem_src) memSrc = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
};

#ifdef OMBRIX_JPEG_LINKED
const Jpeg& jpeg()
{
    static const Jpeg functions{&jpeg_std_error,        &jpeg_CreateDecompress,  &jpeg_mem_src,
                                &jpeg_read_header,      &jpeg_start_decompress,  &jpeg_read_scanlines,
                                &jpeg_finish_decompress, &jpeg_destroy_decompress};
    return functions;
}
#else
static_assert(JPEG_LIB_VERSION == 62, "the library name below is that of libjpeg's version 6.2 interface");
constexpr const char* jpegLibrary = "libjpeg.so.62";

// libjpeg, loaded once; an Error with the loader's message where it cannot be.
const Jpeg& jpeg()
{
    static std::once_flag once;
    static Jpeg functions;
    static std::string failure;
    std::call_once(once, [] {
        void* handle = ::dlopen(jpegLibrary, RTLD_NOW | RTLD_LOCAL);
        const bool bound = handle != nullptr && bindSymbol(handle, functions.stdError, "jpeg_std_error")
                           && bindSymbol(handle, functions.createDecompress, "jpeg_CreateDecompress")
                           && bindSymbol(handle, functions.memSrc, "jpeg_mem_src")
                           && bindSymbol(handle, functions.readHeader, "jpeg_read_header")
                           && bindSymbol(handle, functions.startDecompress, "jpeg_start_decompress")
                           && bindSymbol(handle, functions.readScanlines, "jpeg_read_scanlines")
                           && bindSymbol(handle, functions.finishDecompress, "jpeg_finish_decompress")
                           && bindSymbol(handle, functions.destroyDecompress, "jpeg_destroy_decompress");
        if (!bound) {
            const char* message = ::dlerror();
            failure = message != nullptr ? message : jpegLibrary;
        }
    });
    if (!failure.empty())
        throw Error(failure);
    return functions;
}
#endif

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
bool decode(const Jpeg& lib, Decoding& d, QByteArrayView data)
{
    d.cinfo.err = lib.stdError(&d.errors.pub);
    d.errors.pub.error_exit = &jumpBack;
    d.errors.pub.emit_message = &ignoreMessage;
    if (setjmp(d.errors.jump) != 0) {
        (*d.errors.pub.format_message)(reinterpret_cast<j_common_ptr>(&d.cinfo), d.message);
        return false;
    }
    lib.createDecompress(&d.cinfo, JPEG_LIB_VERSION, sizeof(d.cinfo));
    lib.memSrc(&d.cinfo, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    lib.readHeader(&d.cinfo, TRUE);
    if (d.cinfo.image_width > maxSide || d.cinfo.image_height > maxSide) {
        d.errors.pub.msg_code = JERR_IMAGE_TOO_BIG;
        d.errors.pub.msg_parm.i[0] = static_cast<int>(maxSide);
        jumpBack(reinterpret_cast<j_common_ptr>(&d.cinfo));
    }
    d.cinfo.out_color_space = JCS_RGB;
    lib.startDecompress(&d.cinfo);
    d.image = QImage(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height),
                     QImage::Format_RGB888);
    if (d.image.isNull()) {
        d.errors.pub.msg_code = JERR_OUT_OF_MEMORY;
        d.errors.pub.msg_parm.i[0] = 0;
        jumpBack(reinterpret_cast<j_common_ptr>(&d.cinfo));
    }
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.cinfo.output_scanline));
        lib.readScanlines(&d.cinfo, &row, 1);
    }
    lib.finishDecompress(&d.cinfo);
    return true;
}

} // namespace

void JpegImage::loadFromMemory(QByteArrayView data)
{
    if (data.isEmpty()) {
        image_ = QImage();
        return;
    }
    const Jpeg& lib = jpeg();
    Decoding d;
    const bool decoded = decode(lib, d, data);
    lib.destroyDecompress(&d.cinfo);
    if (!decoded)
        throw Error(d.message);
    image_ = std::move(d.image);
}

} // namespace ombrix::platform
