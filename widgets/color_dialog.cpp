// SPDX-License-Identifier: MIT
#include "widgets/color_dialog.h"

#include "widgets/panel.h"

#include <QWindow>

namespace ombrix::widgets {

namespace {

// Qt's dialog, giving the focus back to the window it stands over as it hides.
class OwnedColorDialog final : public QColorDialog {
public:
    using QColorDialog::QColorDialog;

    void setVisible(bool visible) override
    {
        if (!visible)
            activateOwnerBeforeHiding(*this);
        QColorDialog::setVisible(visible);
    }
};

} // namespace

// Were the owner activated after the dialog has gone, the window manager would already have
// chosen the next window itself (openbox passes over a tool window such as the preview, and
// takes the main window). While the dialog still holds the focus, Qt on X11 moves the focus to
// one of its transient parents by itself, before the dialog's unmapping, and the window manager
// is never asked.
void activateOwnerBeforeHiding(QWidget& dialog)
{
    QWindow* shown = dialog.windowHandle();
    if (shown == nullptr || !dialog.isVisible() || !dialog.isActiveWindow())
        return;  // a dialog without the focus leaves it wherever it is, in another program too
    if (QWindow* owner = shown->transientParent(); owner != nullptr && owner->isVisible())
        owner->requestActivate();
}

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
