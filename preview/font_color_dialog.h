// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

namespace ombrix::preview {

/** A font dialog that also offers a colour: Qt's own font dialog embedded (family, style,
 *  size, strike-out, underline) with a colour choice beneath it. It holds a font and a
 *  colour, shows them when it runs and takes the user's choice when confirmed. */
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(QWidget* parent);

    QFont selectedFont() const { return font_; }
    void setSelectedFont(const QFont& font) { font_ = font; }

    QColor selectedColor() const { return color_; }
    void setSelectedColor(const QColor& color) { color_ = color; }

    /** Runs the dialog modally; true when the user confirmed. */
    bool execute();

    /** Hidden while it holds the focus, it gives the focus back to the preview first. */
    void setVisible(bool visible) override;

private:
    void showColor(const QColor& color);

    QFontDialog* fonts_;
    QComboBox* colors_;
    QFont font_;
    QColor color_{Qt::black};
};

} // namespace ombrix::preview
