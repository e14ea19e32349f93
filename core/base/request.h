// SPDX-License-Identifier: MIT
#pragma once

// What a gradient is asked for and what can be wrong with it: the types that every stage of
// the core shares (letters/, ramp/, writer/ and the front, core/gradient.h), at the bottom,
// so that no stage needs a header above its own.

#include "core/colour.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ombrix {

/** The markup written for every letter. Digits are upper-case; styles as listed.
 *  - html, bbcode: the window's two code types (<font color="#RRGGBB">x</font>,
 *    [color=#RRGGBB]x[/color]) joined inside the window's style tags (<u><i><b>…, [u][i][b]…),
 *    or as the code box's lines; the window's eleven character entities; a space is "&nbsp;".
 *    No strikethrough, no line breaks.
 *  - span: <span style="color:#RRGGBB">x</span>, HTML5, & < > " as entities; the styles as
 *    one outer <span style="font-weight:bold;font-style:italic;text-decoration:underline
 *    line-through">; a space after a space, at a line's start or at its end is "&nbsp;", so
 *    that runs of spaces keep their width and a line's last blank stays (HTML drops a plain
 *    one there); a line break is written as "<br>" and the break.
 *  - minimessage: <#RRGGBB>x as Paper's MiniMessage reads it, "<b><i><u><st>" once before
 *    the letters, < and \ escaped with a backslash.
 *  - ampersand: &#RRGGBBx; bukkit: &x&R&R&G&G&B&Bx; section: §x§R§R§G§G§B§Bx (legacy codes,
 *    as EssentialsX and Bukkit read them). A colour code resets the styles, so their codes
 *    (l, o, n, m) follow every colour code. These have no escapes.
 *  - In minimessage, ampersand, bukkit, section and json a § in the text is refused
 *    (GradientProblem::sectionSign): Minecraft reads it as the start of a formatting code in
 *    all of them, and none has an escape for it.
 *  - ansi: ESC[38;2;R;G;Bmx, xterm's 24-bit SGR colour; the styles as one SGR (1, 3, 4, 9)
 *    before the letters, ESC[0m at the end.
 *  - json: a Minecraft JSON text component, one object {"text":"", <styles>, "extra":[…]} whose
 *    styles ("bold", "italic", "underlined", "strikethrough") its extra inherits; the extra
 *    holds an empty text "" and then each letter {"color":"#RRGGBB","text":"x"}, a space " ",
 *    a line break "\n" (for LF, CR LF and CR alike: readers take "\r\n" for two), with
 *    JSON's escapes of " and \ (other characters, those beyond the BMP too, as they are).
 *  - custom: the request's own template (see GradientRequest::customTemplate), no styles, the
 *    letters unescaped, a space a bare space. */
enum class Markup { html, bbcode, span, minimessage, ampersand, bukkit, section, ansi, json, custom };

/** Where the colours between two stops are interpolated. rgb is the window's arithmetic
 *  (each channel on its own, exactly as the window rounds it); oklab interpolates in Björn
 *  Ottosson's OKLab; oklch in its polar form, along the shorter way round the hue circle.
 *  OKLab and OKLCH go back to sRGB with each channel clipped to 0…255 and rounded to the
 *  nearest, in plain IEEE double arithmetic of our own (no library trigonometry), so every
 *  processor and compiler gives the same bytes. */
enum class RampSpace { rgb, oklab, oklch };

/** One colour of the gradient, optionally pinned to a letter (1-based, within each line's
 *  letters; with `continuous`, within all letters). A stop without a letter sits between its
 *  pinned neighbours: the k-th of n stops (k from 0) over letters a…b sits at letter
 *  a + ⌊k·(b−a)/(n−1)⌋, the first and last stops default to the first and last letter. Between
 *  two stops the letters run as one of the window's segments, the later segment leaving out the
 *  letter the earlier ended on: two stops give the window's two-colour bytes, and A, M@P, B
 *  (1 < P < letters) its three-colour bytes with the middle at P. Letters before the first stop
 *  or after the last take its colour; stops on one letter make no segment, and the first
 *  letter takes the colour of the last stop on it. A line of one letter takes the first stop's
 *  colour, where every line's gradient starts. */
struct Stop {
    TColor colour = clBlack;
    std::optional<std::size_t> letter;
};

/** The styles that wrap or follow the colours. Not every markup has each of them. */
struct GradientStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

/** The encoding of the text and of the output. Only html and bbcode may be written in
 *  Windows-1251 (the window's code page); every other markup is UTF-8. */
enum class CharacterEncoding { utf8, windows1251 };
using OutputEncoding = CharacterEncoding;

/** Everything the gradient is made from. The text is UTF-8; every letter is one extended
 *  grapheme cluster (Unicode's text segmentation), so an emoji with its modifiers, a flag, a
 *  letter with its combining marks or a Hangul syllable takes one colour. A space is a letter
 *  of the ramp, written as the markup writes a bare space. Line breaks (LF, CR LF or CR) are
 *  written as they came, in no colour; each line runs the whole ramp unless `continuous`.
 *  The text needs two letters at least, and a letter for each stop.
 *  html and bbcode take no line breaks. Other control characters are refused. */
struct GradientRequest {
    std::string_view text;  // in `textEncoding`
    std::vector<Stop> stops;  // at least two, at most maxStops
    RampSpace space = RampSpace::rgb;
    Markup markup = Markup::html;
    /** For Markup::custom: a template in the window's colour-letter language, three "%x"
     *  conversions for red, green and blue ("%2.2x" gives two digits) then "%s" for the
     *  letter, "%%" for a per cent sign; read as UTF-8, the letter written unchanged. */
    std::string_view customTemplate;
    GradientStyles styles;
    bool continuous = false;
    OutputEncoding encoding = OutputEncoding::utf8;
    /** html and bbcode only: the code box's lines (each ended by CR LF, no style tags)
     *  instead of the joined copy. */
    bool codeLines = false;
    /** The text's own encoding: the window holds its text in Windows-1251, one letter a byte. */
    CharacterEncoding textEncoding = CharacterEncoding::utf8;
};

/** The most stops a request may hold. */
inline constexpr std::size_t maxStops = 1024;

/** One style, as named in an error. */
enum class GradientStyle { bold, italic, underline, strikethrough };

/** What is wrong with a request. Each names the fields of GradientError that it sets. */
enum class GradientProblem {
    tooFewStops,           // count: stops given
    tooManyStops,          // count: stops given, limit: maxStops
    pinOutOfRange,         // stop: 0-based index; position: its letter; limit: the letters of `line`
    pinsNotIncreasing,     // stop: 0-based index of the pin not after the pin before; position: its letter
    styleUnsupported,      // style: the style that the markup has not
    controlCharacter,      // position: 1-based character (code point) number; character
    lineBreakUnsupported,  // position: 1-based character number of the break; html and bbcode take none
    invalidUtf8,           // position: 1-based byte number of the first byte that is not UTF-8
    notInCodePage,         // position: 1-based character number; character (Windows-1251 output)
    badTemplate,           // the custom template is not one of the window's template language
    textTooShort,          // count: letters in the text; limit: the letters it needs (2, or one for each stop when
                           // there are more); line: 0 (the whole text)
    encodingUnsupported,   // Windows-1251 asked for a markup other than html or bbcode
    codeLinesUnsupported,  // code lines asked for a markup other than html or bbcode
    stylesWithCodeLines,   // style: a style asked for with code lines, which take none
    continuousUnsupported, // one ramp over all lines asked for html or bbcode, which take no line breaks
    sectionSign,           // position: 1-based character number of a § in a Minecraft format's text, which
                           // Minecraft reads as the start of a formatting code (no format has an escape for it)
};

/** A refused request: the problem and the values it names (the rest stay 0). */
struct GradientError {
    GradientProblem problem{};
    std::size_t stop = 0;
    std::size_t position = 0;
    std::size_t line = 0;
    std::size_t count = 0;
    std::size_t limit = 0;
    char32_t character = 0;
    GradientStyle style = GradientStyle::bold;
    friend bool operator==(const GradientError&, const GradientError&) = default;
};

} // namespace ombrix
