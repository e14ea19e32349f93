// SPDX-License-Identifier: MIT
#pragma once

// PLACEHOLDER: the preview window is being built; this is the interface the main window uses.

#include <QWidget>

class QPushButton;
class TfrmOmbrix;

namespace ombrix::widgets {
class Panel;
}

/** The docked preview window: writes the code into a temporary page and opens it. */
class TPreviewForm : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewForm(TfrmOmbrix* mainWindow);

    /** Moves the window to the main window's right edge (outer rectangles). */
    void dock();

    QPushButton* ViewBtn = nullptr;
    ombrix::widgets::Panel* FontPanel = nullptr;
};
