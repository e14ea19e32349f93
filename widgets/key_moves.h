// SPDX-License-Identifier: MIT
#pragma once

#include "textmodel/moves.h"

#include <optional>

class QKeyEvent;
class QString;

namespace ombrix::widgets {

/** A caret move asked for by a key, and whether it extends the selection. */
struct KeyMove {
    textmodel::Move move;
    bool select;
};

/** The caret move that `event` asks for by the platform's key bindings (arrows, Ctrl+arrows by
 *  words, Home and End, with Shift to select), or none. A view of `rows` takes the keys between
 *  rows and pages too; a single line leaves them to others. The text box and the code box both
 *  read their keys here. */
std::optional<KeyMove> keyMoveOf(const QKeyEvent* event, bool rows);

/** Offers `selected` as the X11 selection clipboard (PRIMARY), where the platform has one, as
 *  every selection made by the user is offered; an empty text offers nothing. */
void offerSelection(const QString& selected);

} // namespace ombrix::widgets
