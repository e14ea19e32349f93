// SPDX-License-Identifier: MIT
#pragma once

// The values that options take, read from their typed form.

#include "cli/failure.h"
#include "core/colour.h"
#include "core/gradient.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace ombrix::cli {

enum class Encoding { utf8, cp1251 };

/** "#RRGGBB" or "RRGGBB", hexadecimal digits in either case. */
std::optional<TColor> parseColour(std::string_view text);

/** A whole number from `low` to `high`, digits only. */
std::optional<std::size_t> parseNumber(std::string_view text, std::size_t low, std::size_t high);

/** "utf-8" or "windows-1251" (or "cp1251"), in any case, with or without the hyphen. */
std::optional<Encoding> parseEncoding(std::string_view text);

/** A format's name as --format takes it: html, bbcode, span, minimessage, ampersand, bukkit,
 *  section, ansi or json. */
std::optional<Markup> parseFormat(std::string_view text);

/** The name that --format takes for the markup; "template" for the custom one. */
std::string_view formatName(Markup markup);

/** rgb, oklab or oklch. */
std::optional<RampSpace> parseSpace(std::string_view text);

/** A letter's number as a pin or --at takes it, from 1 to 10^12 on every build: read into
 *  64 bits, since a 32-bit size_t cannot hold 10^12. */
using LetterNumber = std::uint64_t;
constexpr LetterNumber maximumLetter = 1'000'000'000'000;

std::optional<LetterNumber> parseLetter(std::string_view text);

/** The letter as the core's size_t holds it. One beyond a 32-bit size_t becomes the most it
 *  holds, a letter that no text there reaches: the core refuses it as beyond the text, as it
 *  refuses the number itself where size_t is wide. */
constexpr std::size_t heldLetter(LetterNumber letter)
{
    return static_cast<std::size_t>(std::min<LetterNumber>(letter, std::numeric_limits<std::size_t>::max()));
}

/** --stops' colours, and each one's letter as typed (0: none), which `stops` holds as
 *  heldLetter() gives it. */
struct StopList {
    std::vector<Stop> stops;
    std::vector<LetterNumber> pins;
};

/** --stops: two or more comma-separated colours, each optionally pinned to a letter,
 *  "COLOUR@N"; the pins must increase. A failure names the option `name`. */
std::variant<StopList, Failure> parseStops(std::string_view text, std::string_view name);

} // namespace ombrix::cli
