// SPDX-License-Identifier: MIT
#include "messages/markup_names.h"

#include <array>
#include <utility>

namespace ombrix::messages {
namespace {

// Holds the one table that ties markups to their names, searched by markup in markupName and by
// name in markupNamed, and listed by formatChoices. The names are views of string literals, so
// they stay valid after a call.
constexpr std::array<std::pair<std::string_view, Markup>, 10> names{{
    {"html", Markup::html}, {"bbcode", Markup::bbcode}, {"span", Markup::span},
    {"minimessage", Markup::minimessage}, {"ampersand", Markup::ampersand}, {"bukkit", Markup::bukkit},
    {"section", Markup::section}, {"ansi", Markup::ansi}, {"json", Markup::json}, {"template", Markup::custom}}};

} // namespace

std::string_view markupName(Markup markup)
{
    for (const auto& [name, known] : names) {
        if (known == markup)
            return name;
    }
    return {};
}

std::optional<Markup> markupNamed(std::string_view name)
{
    for (const auto& [known, markup] : names) {
        // The name "template" is in the table for messages, but is refused here as a format.
        if (known == name && markup != Markup::custom)
            return markup;
    }
    return std::nullopt;
}

std::vector<std::string_view> formatChoices()
{
    // The table's order is kept, and the message for a bad choice puts the last name after "or".
    std::vector<std::string_view> choices;
    for (const auto& [name, markup] : names) {
        if (markup != Markup::custom)
            choices.push_back(name);
    }
    return choices;
}

} // namespace ombrix::messages
