// SPDX-License-Identifier: MIT
#include "cli/values.h"

#include "messages/markup_names.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace ombrix::cli {
namespace {

// Turns the typed text of options into values; a single value that does not fit as a whole gives
// an empty optional. Numbers must use up the entire text, and names are compared after ASCII
// lower-casing. A list of stops is cut at its commas, each item goes through the colour and letter
// parsers, and its pin is checked against the last one before it. The first problem met ends the
// list with a Failure naming the option.
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// One item of --stops: a colour, and its letter after "@".
struct TypedStop {
    TColor colour;
    std::optional<LetterNumber> letter;
};

std::optional<TypedStop> parseStop(std::string_view item)
{
    const std::size_t at = item.find('@');
    // Without an "@", `at` is npos and substr takes the whole item, so one line serves both forms.
    const std::optional<TColor> colour = parseColour(item.substr(0, at));
    if (!colour)
        return std::nullopt;
    TypedStop stop{.colour = *colour, .letter = std::nullopt};
    if (at == std::string_view::npos)
        return stop;
    stop.letter = parseLetter(item.substr(at + 1));
    if (!stop.letter)
        return std::nullopt;
    return stop;
}

} // namespace

std::optional<TColor> parseColour(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return std::nullopt;
    unsigned value = 0;
    // Conversion stops at the first character that is no hexadecimal digit: "12G456" yields 0x12
    // but leaves ptr short of the end, and is refused.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + 6, value, 16);
    if (ec != std::errc() || ptr != text.data() + 6)
        return std::nullopt;
    // FF8000 splits into 255, 128 and 0.
    return rgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

std::optional<std::size_t> parseNumber(std::string_view text, std::size_t low, std::size_t high)
{
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for size_t sets ec instead of wrapping round, so it is refused even when
    // `high` is the type's maximum.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<LetterNumber> parseLetter(std::string_view text)
{
    LetterNumber value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Refusing 0 here leaves it free to mean "no pin" in StopList::pins.
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > maximumLetter)
        return std::nullopt;
    return value;
}

std::optional<Encoding> parseEncoding(std::string_view text)
{
    const std::string name = lowerCase(text);
    if (name == "utf-8" || name == "utf8")
        return Encoding::utf8;
    if (name == "windows-1251" || name == "windows1251" || name == "cp1251" || name == "cp-1251")
        return Encoding::cp1251;
    return std::nullopt;
}

std::optional<Markup> parseFormat(std::string_view text)
{
    return messages::markupNamed(lowerCase(text));
}

std::string_view formatName(Markup markup)
{
    return messages::markupName(markup);
}

std::optional<RampSpace> parseSpace(std::string_view text)
{
    const std::string name = lowerCase(text);
    if (name == "rgb")
        return RampSpace::rgb;
    if (name == "oklab")
        return RampSpace::oklab;
    if (name == "oklch")
        return RampSpace::oklch;
    return std::nullopt;
}

std::variant<StopList, Failure> parseStops(std::string_view text, std::string_view name)
{
    StopList list;
    std::vector<Stop>& stops = list.stops;
    std::optional<LetterNumber> lastPin;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // For the last item the count is npos, which takes all that is left. A trailing comma
        // gives an empty item, refused as no colour.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::optional<TypedStop> stop = parseStop(item);
        if (!stop)
            return Failure{.problem = Problem::badStop, .option = std::string(name), .value = std::string(item),
                           .item = stops.size() + 1};
        // The typed numbers are compared, not the held ones, since heldLetter() can make two
        // different large pins equal where size_t has 32 bits.
        if (stop->letter && lastPin && *stop->letter <= *lastPin)
            return Failure{.problem = Problem::pinsNotIncreasing, .option = std::string(name), .item = stops.size() + 1,
                           .letter = *stop->letter};
        // A stop without a pin keeps the earlier one in force, so pins 5, none, 5 are refused at
        // the third item.
        lastPin = stop->letter ? stop->letter : lastPin;
        // Checked before the push, so the list stays within maxStops.
        if (stops.size() == maxStops)
            return Failure{.problem = Problem::tooManyStops, .option = std::string(name), .most = maxStops};
        const std::optional<std::size_t> held = stop->letter ? std::optional(heldLetter(*stop->letter)) : std::nullopt;
        stops.push_back({.colour = stop->colour, .letter = held});
        // Pushed once for each stop, pinned or not, so that both vectors share their indices.
        list.pins.push_back(stop->letter.value_or(0));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (stops.size() < 2)
        return Failure{.problem = Problem::tooFewStops, .option = std::string(name), .value = std::string(text)};
    return list;
}

} // namespace ombrix::cli
