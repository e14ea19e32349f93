// SPDX-License-Identifier: MIT
#include "widgets/color_dialog.h"

#include "platform/window_focus.h"
#include "widgets/panel.h"

namespace ombrix::widgets {

namespace {

// Qt's dialog, giving the focus back to the window it stands over as it hides.
class OwnedColorDialog final : public QColorDialog {
public:
    using QColorDialog::QColorDialog;

    void setVisible(bool visible) override
    {
        if (!visible)
            ombrix::platform::passFocusToOwner(*this);
        QColorDialog::setVisible(visible);
    }
};

} // namespace

ColorDialog::ColorDialog(QWidget* parent) : QObject(parent), parent_(parent) {}

QColorDialog* ColorDialog::dialog()
{
    if (dialog_.isNull()) {
        dialog_ = new OwnedColorDialog(parent_);
        dialog_->setObjectName(objectName());
        // Qt's own dialog everywhere: it keeps the custom colours and behaves the same on every desktop.
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
    }
    return dialog_;
}

std::optional<TColor> ColorDialog::execute(QWidget* caller, const std::function<void(TColor)>& chosen)
{
    QColorDialog* shown = dialog();
    // A modal dialog gives the focus back to the window it stands over.
    QWidget* over = caller != nullptr ? caller->window() : parent_;
    if (shown->parentWidget() != over)
        shown->setParent(over, shown->windowFlags());
    shown->setCurrentColor(toQColor(confirmed_));
    // Qt's dialog tells the colour before it hides, that is before the focus goes back.
    QMetaObject::Connection early;
    if (chosen)
        early = connect(shown, &QColorDialog::colorSelected, this, [&chosen](const QColor& colour) { chosen(fromQColor(colour)); });
    const int result = shown->exec();
    disconnect(early);
    // Where the dialog could not give the focus back itself, the window manager may have
    // handed it to another window of the program.
    over->activateWindow();
    if (result != QDialog::Accepted)
        return std::nullopt;
    confirmed_ = fromQColor(shown->selectedColor());
    return confirmed_;
}

} // namespace ombrix::widgets
