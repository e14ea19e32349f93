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

/** The largest letter number a pin or --at takes: 10^12, or the most that `Size` holds
 *  where it is narrower (a 32-bit size_t), so that the limit never wraps. */
template <typename Size>
constexpr Size maximumLetterFor()
{
    return static_cast<Size>(std::min<std::uintmax_t>(1'000'000'000'000, std::numeric_limits<Size>::max()));
}
constexpr std::size_t maximumLetter = maximumLetterFor<std::size_t>();

/** --stops: two or more comma-separated colours, each optionally pinned to a letter,
 *  "COLOUR@N"; the pins must increase. A failure names the option `name`. */
std::variant<std::vector<Stop>, Failure> parseStops(std::string_view text, std::string_view name);

} // namespace ombrix::cli
