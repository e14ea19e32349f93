// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_types.h"
#include "core/colour.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ombrix {

/** What the preview window's controls hold for the page, as Windows-1251 text. */
struct PageSettings {
    bool pictureMode = false;   // the picture is the background, not the colour
    TColor background = clWhite;
    std::string picture;        // path of the background picture, written unchanged
    std::string fontName;
    int fontPoints = 12;        // written with the unit "px"
    Styles styles;
};

/** The bytes of the preview page: one line of HTML without a line break that declares
 *  Windows-1251 and shows the lines of `codeBoxText` one after the other in the page font.
 *  Nothing inserted (font name, picture path, code lines) is escaped. */
std::string previewPage(const PageSettings& settings, std::string_view codeBoxText);

/** The page's bytes before the code: its head, its background, the page font and the
 *  opening style tags. The page is this, the code box's lines joined, and the closing. */
std::string previewPageOpening(const PageSettings& settings);

/** The page's bytes after the code: the closing style tags and the end of the page. */
std::string previewPageClosing(const PageSettings& settings);

/** The bytes of previewPage(), handed to `sink` in order, the code a piece of about
 *  `pieceSize` bytes at a time (cut only after a line end), so that the page is never held
 *  whole. Stops at the first piece that `sink` refuses (returns false); returns whether every
 *  piece was taken. */
bool writePreviewPage(const PageSettings& settings, std::string_view codeBoxText, std::size_t pieceSize,
                      const std::function<bool(std::string_view)>& sink);

} // namespace ombrix
