// SPDX-License-Identifier: MIT
#pragma once

// What each markup writes: around the whole text, around every letter, for a space and for a
// line break, and how a letter's own characters are escaped.

#include "core/colour_template.h"
#include "core/base/request.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix::writer {

/** How a colour's three channels are written. */
enum class Digits {
    hex,         // RRGGBB, upper-case
    markedHex,   // the legacy &x form: each digit after its own marker (R&R&G&G&B&B)
    decimal,     // R;G;B in decimal, as SGR takes them
};

/** How the characters of a letter are escaped. */
enum class Escape {
    none,
    windowEntities,  // the window's eleven character entities
    html,            // &amp; &lt; &gt; &quot;
    miniMessage,     // \< and \\ (backslash)
    json,            // \" and \\ (backslash)
};

/** The pieces of one markup. A letter is written as `prefix`, its colour's digits,
 *  `middle`, the letter escaped, `suffix`; a space as `space` (or `spaceRun`); a line break as `breakOpen`,
 *  the break as it came (escaped), `breakClose`. `open` and `close` come once around all. */
struct Shape {
    std::string open;
    std::string prefix;
    Digits digits = Digits::hex;
    std::string digitMarker;  // for markedHex: what stands before every digit
    std::string middle;
    std::string suffix;
    std::string space;
    std::string spaceRun;  // a space after a space or at a line's start, when not `space`
    std::string breakOpen;
    std::string breakClose;
    std::string close;
    Escape escape = Escape::none;
    bool windows1251 = false;  // the letters' text written in the code page
    /** A template that has not the fixed layout: every letter written through it. */
    std::optional<ColourTemplate> general;
};

/** Whether the markup has the style. */
bool hasStyle(Markup markup, GradientStyle style);

/** The shape of the request's markup, styles and encoding, for a request whose template (if
 *  any) the core's check has read. */
Shape shapeOf(const GradientRequest& request);

} // namespace ombrix::writer
