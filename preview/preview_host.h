// SPDX-License-Identifier: MIT
#pragma once

// The seam between the preview window and the window it serves. The preview is given the
// host's window (its owner, at whose right edge it docks) when it is made and this when the
// host takes it; it tells the host what changes on its side through its signals. It sees
// nothing else of the host, and the host sees only its public operations: the include
// arrow runs one way, mainwindow -> preview.

#include <string>

namespace ombrix::widgets {
class ColorDialog;
}

namespace ombrix::preview {

/** What the preview window reads of the window it serves. Both outlive the preview: the
 *  host deletes it while it is still whole. */
struct PreviewHost {
    const std::string* codeLines = nullptr;               // the code box's lines, line ends included
    ombrix::widgets::ColorDialog* colorDialog = nullptr;  // the colour dialog the windows share
};

} // namespace ombrix::preview
