// SPDX-License-Identifier: MIT
#pragma once

// The names of the markups, as --format takes them and the messages say them.

#include "core/gradient.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ombrix::messages {

/** The markup's name: html, bbcode, span, minimessage, ampersand, bukkit, section, ansi, json,
 *  and "template" for the custom one. */
std::string_view markupName(Markup markup);

/** The markup of a lower-case name that --format takes (every name but "template"). */
std::optional<Markup> markupNamed(std::string_view name);

/** The names --format takes, in order. */
std::vector<std::string_view> formatChoices();

} // namespace ombrix::messages
