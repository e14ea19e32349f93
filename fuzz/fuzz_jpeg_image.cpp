// SPDX-License-Identifier: MIT
// The JPEG decoder on any bytes: it decodes them into an RGB picture of the header's size,
// or refuses them with an Error and keeps the picture it held; it never ends the program
// and never asks for more memory than a sane picture needs.

#include "fuzz/fuzz_check.h"
#include "platform/error_reporter.h"
#include "platform/jpeg_image.h"

#include <QByteArrayView>
#include <QImage>

namespace {

using ombrix::fuzz::check;
using ombrix::platform::Error;
using ombrix::platform::JpegImage;

// The last picture decoded: bytes refused once must be refused again over it, and leave it.
JpegImage held;

void checkRefusalKeeps(QByteArrayView bytes)
{
    if (held.isEmpty())
        return;
    const QImage before = held.image();
    try {
        held.loadFromMemory(bytes);
    } catch (const Error&) {
        check(held.image() == before, "a refusal keeps the picture held");
        return;
    }
    check(false, "bytes refused once are refused again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    JpegImage jpeg;
    try {
        jpeg.loadFromMemory(bytes);
    } catch (const Error& error) {
        check(error.what()[0] != '\0', "a refusal carries a message");
        check(jpeg.isEmpty(), "a refused first picture leaves the picture empty");
        checkRefusalKeeps(bytes);
        return 0;
    }
    if (size == 0) {
        check(jpeg.isEmpty(), "no bytes give an empty picture");
        return 0;
    }
    check(!jpeg.isEmpty(), "decoded bytes give a picture");
    check(jpeg.image().format() == QImage::Format_RGB888, "a decoded picture is RGB");
    check(jpeg.image().width() > 0 && jpeg.image().height() > 0, "a decoded picture has a size");
    // The same bytes over a picture held give the same picture again.
    held.loadFromMemory(bytes);
    check(held.image() == jpeg.image(), "decoding is the same over a picture held");
    return 0;
}
