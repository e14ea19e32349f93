// SPDX-License-Identifier: MIT
#include "widgets/enter_clicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace ombrix::widgets {

namespace {

// Turns a plain Enter press on a button into a click. clickOnEnter() makes each filter a child of
// the button it watches, so the filter goes when the button does and the cast of `watched` holds.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key presses once: each press may open a page.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        // Repeats of a held key are consumed too, though they click nothing.
        return true;
    }
};

} // namespace

void clickOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterClicks(&button)); }

} // namespace ombrix::widgets
