// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"

#include <QColorDialog>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace ombrix::widgets {

/** Called as `dialog`, a shown modal dialog, is about to hide: while it holds the focus, it
 *  activates the window it stands over (its transient parent) first, so that the focus goes
 *  straight there and the window manager never picks a window of its own for the moment
 *  between. The preview's font dialog does the same as this one. */
void activateOwnerBeforeHiding(QWidget& dialog);

/** The program's one colour dialog. It always opens on the colour last confirmed in it
 *  (black the first time), never on the colour of whatever asked for it, and keeps the
 *  custom colours for the run. Qt's dialog behind it is built at its first opening. */
class ColorDialog : public QObject {
    Q_OBJECT
public:
    /** The dialog belongs to `parent`, a window. */
    explicit ColorDialog(QWidget* parent);

    /** Runs the dialog modally over `caller`'s window (the owner's when not given), which
     *  has the focus again when it closes; the confirmed colour, or nothing when cancelled.
     *  `chosen`, when given, takes the confirmed colour while the dialog is still open, so
     *  that what gets the focus back already shows it (a screen reader reads it then). */
    std::optional<TColor> execute(QWidget* caller = nullptr, const std::function<void(TColor)>& chosen = {});

    /** The colour last confirmed (black before the first confirmation). */
    TColor confirmed() const { return confirmed_; }

private:
    QColorDialog* dialog();

    QWidget* parent_;
    QPointer<QColorDialog> dialog_;
    TColor confirmed_ = clBlack;
};

} // namespace ombrix::widgets
