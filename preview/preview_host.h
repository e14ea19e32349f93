// SPDX-License-Identifier: MIT
#pragma once

// The seam between the preview window and the window it serves. The preview sees of the
// main window only this; the main window, which implements it, sees of the preview only
// TPreviewForm's public operations. The arrow runs one way, mainwindow -> preview.

#include "core/code_types.h"

#include <string>

class QWidget;

namespace ombrix::widgets {
class ColorDialog;
}

/** What the preview window needs of the main window. */
class PreviewHost {
public:
    /** The window that owns the preview and at whose right edge it docks. */
    virtual QWidget* hostWindow() = 0;
    /** The code's lines as the code box holds them, line ends included; empty while the box is. */
    virtual const std::string& codeLines() const = 0;
    /** The colour dialog the windows share, which remembers the last colour confirmed in either. */
    virtual ombrix::widgets::ColorDialog& sharedColorDialog() = 0;
    /** The style state: the three style buttons are set to a font's bold, italic and underline. */
    virtual void setStyleButtons(ombrix::Styles styles) = 0;
    /** The preview's close box has hidden it. */
    virtual void previewClosed() = 0;

protected:
    ~PreviewHost() = default;
};
