// SPDX-License-Identifier: MIT
#include "widgets/color_dialog.h"

#include "widgets/panel.h"

namespace ombrix::widgets {

ColorDialog::ColorDialog(QWidget* parent) : QColorDialog(parent)
{
    // Qt's own dialog everywhere: it keeps the custom colours and behaves the same on every desktop.
    setOption(QColorDialog::DontUseNativeDialog);
    setCurrentColor(toQColor(confirmed_));
}

std::optional<TColor> ColorDialog::execute()
{
    setCurrentColor(toQColor(confirmed_));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    confirmed_ = fromQColor(selectedColor());
    return confirmed_;
}

} // namespace ombrix::widgets
