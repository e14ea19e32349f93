// SPDX-License-Identifier: MIT
#include "core/writer/markup.h"

#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/writer/letter_writer.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace ombrix::writer {
namespace {

// Literals go into the shapes as std::string: assigned directly, GCC 12 warns wrongly (-Wrestrict).

// The pieces one after another (without operator+, which GCC 12 warns about wrongly).
std::string join(std::initializer_list<std::string_view> pieces)
{
    std::string joined;
    for (const std::string_view piece : pieces)
        joined.append(piece);
    return joined;
}

// The styles asked for, in the order bold, italic, underline, strikethrough.
std::array<bool, 4> asked(const GradientStyles& s) { return {s.bold, s.italic, s.underline, s.strikethrough}; }

// Each asked style's text, joined in that order.
std::string styleCodes(const GradientStyles& styles, const std::array<std::string_view, 4>& codes,
                       std::string_view separator = {})
{
    // A code that is skipped leaves no trace, because the separator goes in only before a code
    // that follows another. With the codes 1, 3, 4, 9 and the separator ";", italic and
    // strikethrough give "3;9", and no styles give an empty string, which callers test for.
    std::string joined;
    const std::array<bool, 4> on = asked(styles);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!on[i])
            continue;
        if (!joined.empty())
            joined += separator;
        joined += codes[i];
    }
    return joined;
}

// Splits the template into the three fixed pieces where it can. Where there is no fixed layout, or
// LetterWriter::fits refuses the pieces, the whole template is kept in `general` instead. It
// assigns the pieces, so anything a caller adds to them must come afterwards.
void takeLayout(Shape& shape, const ColourTemplate& colours)
{
    const std::optional<ColourTemplate::FixedLayout> layout = colours.fixedLayout();
    if (layout) {
        shape.prefix = layout->prefix;
        shape.middle = layout->middle;
        shape.suffix = layout->suffix;
    }
    if (!layout || !LetterWriter::fits(shape))
        shape.general = colours;
}

// The window's two code types: the letters joined inside the style tags, underline outermost
// and bold innermost, or the code box's lines.
Shape windowShape(const GradientRequest& r, const CodeType& type)
{
    Shape shape;
    const bool utf8 = r.encoding == OutputEncoding::utf8;
    // The code types' texts are held in the code page, so for UTF-8 output each one is converted
    // before it enters the shape.
    const auto encoded = [utf8](std::string_view cp1251) { return utf8 ? cp1251ToUtf8(cp1251) : std::string(cp1251); };
    takeLayout(shape, ColourTemplate(encoded(type.colorFmt)));
    shape.space = std::string("&nbsp;");
    shape.escape = Escape::windowEntities;
    shape.windows1251 = !utf8;
    // Every letter and every space ends its own line here. The early return leaves `open` and
    // `close` empty, so the code box's lines carry no style tags.
    if (r.codeLines) {
        shape.suffix += "\r\n";
        shape.space += "\r\n";
        return shape;
    }
    const GradientStyles& s = r.styles;
    shape.open = encoded(join({s.underline ? type.underlineOpen : "", s.italic ? type.italicOpen : "",
                               s.bold ? type.boldOpen : ""}));
    // Closes in the reverse of the opening order, so that the tags nest. Strikethrough is not
    // written, in agreement with hasStyle.
    shape.close = encoded(join({s.bold ? type.boldClose : "", s.italic ? type.italicClose : "",
                                s.underline ? type.underlineClose : ""}));
    return shape;
}

Shape spanShape(const GradientRequest& r)
{
    Shape shape;
    // Two passes, because bold and italic are CSS properties of their own, while underline and
    // strikethrough are values that share one text-decoration, parted by a space.
    std::string declarations = styleCodes({.bold = r.styles.bold, .italic = r.styles.italic},
                                          {"font-weight:bold", "font-style:italic", "", ""}, ";");
    const std::string lines = styleCodes({.underline = r.styles.underline, .strikethrough = r.styles.strikethrough},
                                         {"", "", "underline", "line-through"}, " ");
    // Bold with both lines gives "font-weight:bold;text-decoration:underline line-through";
    // without bold or italic the leading semicolon is dropped.
    if (!lines.empty())
        declarations.append(join({declarations.empty() ? "" : ";", "text-decoration:", lines}));
    if (!declarations.empty()) {
        shape.open = join({"<span style=\"", declarations, "\">"});
        shape.close = std::string("</span>");
    }
    shape.prefix = std::string("<span style=\"color:#");
    shape.middle = std::string("\">");
    shape.suffix = std::string("</span>");
    shape.space = std::string(" ");
    // HTML collapses a run of ordinary spaces into one, so the further ones are written as
    // non-breaking spaces to keep the width.
    shape.spaceRun = std::string("&nbsp;");
    shape.breakOpen = std::string("<br>");
    shape.escape = Escape::html;
    return shape;
}

// The styles stand in `middle`, after the digits and again for every letter, because a legacy
// colour code resets the styles before it. For the marker "&", the colour FF8000 and bold, hex
// gives "&#FF8000&l" and markedHex gives "&x&F&F&8&0&0&0&l".
Shape legacyShape(const GradientRequest& r, std::string_view marker, Digits digits)
{
    Shape shape;
    const std::string_view m = marker;
    shape.prefix = join({m, digits == Digits::hex ? "#" : "x"});
    shape.digits = digits;
    if (digits == Digits::markedHex)
        shape.digitMarker = m;
    const std::string codes[] = {join({m, "l"}), join({m, "o"}), join({m, "n"}), join({m, "m"})};
    // The order l, o, n, m must match the bold, italic, underline, strikethrough order of asked().
    shape.middle = styleCodes(r.styles, {codes[0], codes[1], codes[2], codes[3]});
    shape.space = std::string(" ");
    return shape;
}

// An SGR foreground colour leaves bold and the other attributes on, so the styles are written once
// in `open`. The reset in `close` is needed even without styles, since the last letter's colour
// would otherwise stay on.
Shape ansiShape(const GradientRequest& r)
{
    Shape shape;
    const std::string codes = styleCodes(r.styles, {"1", "3", "4", "9"}, ";");
    if (!codes.empty())
        shape.open = join({"\x1b[", codes, "m"});
    shape.prefix = std::string("\x1b[38;2;");
    shape.digits = Digits::decimal;
    shape.middle = std::string("m");
    shape.space = std::string(" ");
    shape.close = std::string("\x1b[0m");
    return shape;
}

// One object, the parent of its "extra" letters, which inherit its styles: every reader takes
// it (a top-level array is read by few, and as siblings). The extra's first element is an empty
// text, so that every letter, space and break can follow a comma.
Shape jsonShape(const GradientRequest& r)
{
    Shape shape;
    shape.open = std::string("{\"text\":\"\"");
    // Each code brings its own leading comma, so no separator is passed and any subset keeps the
    // object well formed.
    shape.open += styleCodes(r.styles, {",\"bold\":true", ",\"italic\":true", ",\"underlined\":true",
                                        ",\"strikethrough\":true"});
    shape.open += ",\"extra\":[\"\"";
    shape.prefix = std::string(",{\"color\":\"#");
    shape.middle = std::string("\",\"text\":\"");
    shape.suffix = std::string("\"}");
    // Spaces and breaks are plain string elements without a colour of their own.
    shape.space = std::string(",\" \"");
    shape.breakOpen = std::string(",\"");
    shape.breakClose = std::string("\"");
    shape.close = std::string("]}");
    shape.escape = Escape::json;
    return shape;
}

Shape customShape(const GradientRequest& r)
{
    Shape shape;
    // An unreadable template falls back to an empty one; the request's check has normally ruled
    // that out.
    takeLayout(shape, ColourTemplate::read(r.customTemplate).value_or(ColourTemplate("")));
    shape.space = std::string(" ");
    return shape;
}

} // namespace

// Must agree with what the shape builders write: windowShape leaves out strikethrough and
// customShape every style. A markup added later is reported as having all four until it gets a
// case.
bool hasStyle(Markup markup, GradientStyle style)
{
    switch (markup) {
    case Markup::html:
    case Markup::bbcode:
        return style != GradientStyle::strikethrough;
    case Markup::custom:
        return false;
    default:
        return true;
    }
}

Shape shapeOf(const GradientRequest& r)
{
    switch (r.markup) {
    case Markup::html:
        return windowShape(r, htmlCodeType);
    case Markup::bbcode:
        return windowShape(r, bbCodeType);
    case Markup::span:
        return spanShape(r);
    case Markup::minimessage: {
        Shape shape;
        // The style tags open once and stay open to the end of the text, as `close` is left empty;
        // each letter's colour tag likewise has no closing one.
        shape.open = styleCodes(r.styles, {"<b>", "<i>", "<u>", "<st>"});
        shape.prefix = std::string("<#");
        shape.middle = std::string(">");
        shape.space = std::string(" ");
        shape.escape = Escape::miniMessage;
        return shape;
    }
    case Markup::ampersand:
        return legacyShape(r, "&", Digits::hex);
    case Markup::bukkit:
        return legacyShape(r, "&", Digits::markedHex);
    case Markup::section:
        return legacyShape(r, "\u00A7", Digits::markedHex);
    case Markup::ansi:
        return ansiShape(r);
    case Markup::json:
        return jsonShape(r);
    case Markup::custom:
        break;
    }
    return customShape(r);
}

} // namespace ombrix::writer
