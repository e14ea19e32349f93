// SPDX-License-Identifier: MIT
#include "mainwindow/keyboard_paths.h"

#include "mainwindow/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

using ombrix::widgets::Panel;
using ombrix::widgets::SpeedButton;

namespace ombrix::mainwindow {

// Moves the keyboard focus between four panes, and within the tool bar and the row of colour
// panels. An F6 action calls movePane, which finds the current pane and tries the following ones
// through enter until one accepts. Keys pressed on a tool button or a panel arrive in eventFilter
// and go to moveAlong or back to the fields. Meanwhile remember, fed by the application's focus
// changes, notes the last control used in each pane of the main window, which enter prefers on
// return. The constructor installs filters on the window's controls, so they must exist before it
// runs.
KeyboardPaths::KeyboardPaths(MainWindow* window) : QObject(window), window_(window)
{
    paneAction(window, QKeySequence(Qt::Key_F6), true);
    paneAction(window, QKeySequence(Qt::SHIFT | Qt::Key_F6), false);
    for (QWidget* button : window->toolBar->findChildren<SpeedButton*>())
        button->installEventFilter(this);
    for (QWidget* panel : {window->begColor, window->midColor, window->endColor})
        panel->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { remember(now); });
}

// The main window's keys work in the preview window too, a tool window of it.
void KeyboardPaths::servePreview(QWidget* preview) { preview_ = preview; }

void KeyboardPaths::paneAction(QWidget* owner, const QKeySequence& key, bool forward)
{
    auto* action = new QAction(owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    connect(action, &QAction::triggered, this, [this, forward] { movePane(forward); });
}

void KeyboardPaths::movePane(bool forward)
{
    constexpr Pane order[] = {Pane::Fields, Pane::ToolBar, Pane::Panels, Pane::Preview};
    constexpr int count = static_cast<int>(std::size(order));
    int at = static_cast<int>(std::find(std::begin(order), std::end(order), currentPane()) - std::begin(order));
    for (int step = 1; step < count; ++step) {
        // Adding count - 1 steps back without a negative remainder: from Fields, (0 + 3) % 4 = 3
        // is Preview, and if that refuses, (3 + 3) % 4 = 2 is Panels. At most three tries are
        // made, so the starting pane is not entered again.
        at = (at + (forward ? 1 : count - 1)) % count;
        if (enter(order[at]))
            return;
    }
}

KeyboardPaths::Pane KeyboardPaths::currentPane() const
{
    QWidget* focused = QApplication::focusWidget();
    // The null test matters when no window is active and there is no preview: both pointers are
    // then null and would compare equal.
    if (focused == nullptr)
        return QApplication::activeWindow() == preview_ && preview_ != nullptr ? Pane::Preview : Pane::Fields;
    if (focused->window() == preview_)
        return Pane::Preview;
    if (qobject_cast<SpeedButton*>(focused) != nullptr && focused->parentWidget() == window_->toolBar)
        return Pane::ToolBar;
    if (qobject_cast<Panel*>(focused) != nullptr && focused->window() == window_)
        return Pane::Panels;
    return Pane::Fields;
}

bool KeyboardPaths::enter(Pane pane)
{
    switch (pane) {
    case Pane::Fields:
        return focusFirst(paneFields(), lastField_);
    case Pane::ToolBar:
        return focusFirst(toolButtons(), lastButton_);
    case Pane::Panels:
        return focusFirst(panels(), lastPanel_);
    case Pane::Preview:
        // A refusal makes movePane go on to the next pane.
        if (preview_ == nullptr || !preview_->isVisible())
            return false;
        // The preview window gives the focus back to the control that had it.
        preview_->raise();
        preview_->activateWindow();
        return true;
    }
    return false;
}

QList<QWidget*> KeyboardPaths::toolButtons() const
{
    QList<QWidget*> buttons;
    for (QWidget* button : window_->toolBar->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isEnabled() && button->isVisible())
            buttons.append(button);
    }
    // Arrow keys follow the order on the screen, whatever the order of the child objects.
    std::sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return buttons;
}

QList<QWidget*> KeyboardPaths::panels() const
{
    QList<QWidget*> shown;
    for (QWidget* panel : {window_->begColor, window_->midColor, window_->endColor}) {
        if (panel->isVisible() && panel->isEnabled())
            shown.append(panel);
    }
    return shown;
}

QList<QWidget*> KeyboardPaths::paneFields() const
{
    QList<QWidget*> fields{window_->edText};
    // A disabled slider cannot take the focus. The text and code boxes are listed in either case,
    // so this pane has a candidate at all times.
    if (window_->MiddleColorPos->isEnabled())
        fields.append(window_->MiddleColorPos);
    fields.append(window_->codeBox);
    return fields;
}

bool KeyboardPaths::focusOn(QWidget* target)
{
    QWidget* window = target->window();
    // setFocus in an inactive window takes effect only once that window is active, as when F6 is
    // pressed in the preview.
    if (!window->isActiveWindow())
        window->activateWindow();
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool KeyboardPaths::focusFirst(const QList<QWidget*>& candidates, QWidget* preferred)
{
    if (candidates.isEmpty())
        return false;
    // A remembered control that was since disabled, hidden or deleted is not among the candidates,
    // nor is a null one; the first candidate then takes the focus.
    return focusOn(candidates.contains(preferred) ? preferred : candidates.constFirst());
}

bool KeyboardPaths::moveAlong(QWidget* from, int key)
{
    const QList<QWidget*> row = qobject_cast<Panel*>(from) != nullptr ? panels() : toolButtons();
    if (row.isEmpty())
        return false;
    const auto last = static_cast<int>(row.size()) - 1;
    // The index is -1 for a control that has left the row; Left then goes to the last one and
    // Right to the first. Otherwise the ends wrap: in a row of three, Left from 0 gives 2 and
    // Right from 2 gives 0.
    const auto at = static_cast<int>(row.indexOf(from));
    int next = 0;
    switch (key) {
    case Qt::Key_Left:
        next = at <= 0 ? last : at - 1;
        break;
    case Qt::Key_Right:
        next = at < 0 || at == last ? 0 : at + 1;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:  // Home
        break;
    }
    return focusOn(row.at(next));
}

bool KeyboardPaths::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = static_cast<QWidget*>(watched);
    const bool panel = qobject_cast<Panel*>(control) != nullptr;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry KeypadModifier and still count; with any other modifier the key is
        // left to the control.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return moveAlong(control, key->key());
        case Qt::Key_Escape:
            return enter(Pane::Fields);
        default:
            return false;
        }
    }
    // A panel with the focus is the one seen and clicked where it stands: the middle panel,
    // above the others by design, may cover the start or the end panel.
    if (panel && event->type() == QEvent::FocusIn)
        control->raise();
    // FocusOut comes before the next panel's FocusIn, so the middle panel is raised first and the
    // newly focused one ends on top. A deactivated window or an opened popup is no move to another
    // control, so the stacking stays.
    if (panel && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            window_->midColor->raise();
    }
    return false;
}

void KeyboardPaths::remember(QWidget* now)
{
    // Focus that leaves the application or goes to another window must not replace the remembered
    // controls.
    if (now == nullptr || now->window() != window_)
        return;
    if (now == window_->edText || now == window_->MiddleColorPos || now == window_->codeBox)
        lastField_ = now;
    else if (qobject_cast<SpeedButton*>(now) != nullptr && now->parentWidget() == window_->toolBar)
        lastButton_ = now;
    else if (qobject_cast<Panel*>(now) != nullptr)
        lastPanel_ = now;
}

} // namespace ombrix::mainwindow
