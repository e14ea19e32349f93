// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <array>

namespace ombrix::cli {
namespace {

using Result = std::variant<Options, Failure>;

// Parses the command line into Options, stopping at the first malformed argument. parseOptions
// walks the arguments once and sorts each into text, the "--" marker, an option with a value or a
// switch; setValue and setSwitch then store the result. A repeated option overwrites its earlier
// value. Only the form of single values is judged here, while combinations are left to
// checkOptions.
std::optional<Failure> setColour(std::optional<TColor>& field, std::string_view name, std::string_view value)
{
    field = parseColour(value);
    if (!field)
        return Failure{Problem::badColour, std::string(name), std::string(value)};
    return std::nullopt;
}

// Stores the value of an option that names a choice: --encoding, --format, --space.
std::optional<Failure> setChoice(Options& o, std::string_view name, std::string_view value)
{
    bool known = false;
    // Each branch stores the parsed choice and tests it in one expression. The last branch takes
    // any other name as --space, so setValue must pass only these three.
    if (name == "--encoding")
        known = (o.encoding = parseEncoding(value)).has_value();
    else if (name == "--format")
        known = (o.format = parseFormat(value)).has_value();
    else
        known = (o.space = parseSpace(value)).has_value();
    if (!known)
        return Failure{Problem::badChoice, std::string(name), std::string(value)};
    return std::nullopt;
}

// Stores the value of an option that takes one; a failure when the value is malformed.
std::optional<Failure> setValue(Options& o, std::string_view name, std::string_view value)
{
    if (name == "--from" || name == "--to" || name == "--middle" || name == "--background")
        return setColour(name == "--from" ? o.from : name == "--to" ? o.to : name == "--middle" ? o.middle : o.background,
                         name, value);
    if (name == "--encoding" || name == "--format" || name == "--space")
        return setChoice(o, name, value);
    if (name == "--at") {
        // Kept as typed: windowStops parses the letter later, and its failure can then quote the
        // user's own text.
        o.at = std::string(value);
        return std::nullopt;
    }
    if (name == "--page" || name == "--font" || name == "--template") {
        if (value.empty())
            return Failure{Problem::emptyValue, std::string(name)};
        (name == "--page" ? o.page : name == "--font" ? o.font : o.customTemplate) = std::string(value);
        // A later --format replaces this but leaves the template set, and checkOptions refuses
        // that pair.
        if (name == "--template")
            o.format = Markup::custom;
        return std::nullopt;
    }
    if (name == "--picture") {
        o.picture = std::string(value);
        return std::nullopt;
    }
    if (name == "--stops") {
        auto stops = parseStops(value, name);
        if (auto* failure = std::get_if<Failure>(&stops))
            return *failure;
        StopList& list = std::get<StopList>(stops);
        // Stops and pins come from the same parse and must stay in step, since failureOf in
        // gradient_request.cpp looks up a pin by the index of its stop.
        o.stops = std::move(list.stops);
        o.pins = std::move(list.pins);
        return std::nullopt;
    }
    // Only --size is left at this point. A name added to the valued list without a branch above
    // would be read as a size.
    const std::optional<std::size_t> size = parseNumber(value, minimumSize, maximumSize);
    if (!size)
        return Failure{.problem = Problem::badNumber, .option = std::string(name), .value = std::string(value),
                       .least = minimumSize, .most = maximumSize};
    o.size = static_cast<int>(*size);
    return std::nullopt;
}

constexpr std::array valued{"--from", "--to", "--middle", "--at", "--stops", "--space", "--format",
                            "--template", "--page", "--background", "--picture", "--font", "--size", "--encoding"};

// Compares as string_view, so the characters are matched and not the addresses of the literals in
// the array.
bool takesValue(std::string_view name)
{
    for (std::string_view v : valued) {
        if (v == name)
            return true;
    }
    return false;
}

// Sets a switch; false when `name` is none.
bool setSwitch(Options& o, std::string_view name)
{
    if (name == "--bbcode") {
        o.format = Markup::bbcode;
        return true;
    }
    // Picks the flag by address, with a null pointer for an unknown name. A switch can only be
    // turned on, so repeating one changes nothing.
    bool* const flag = name == "--help" || name == "-h" ? &o.help
        : name == "--version"                          ? &o.version
        : name == "--bold"                             ? &o.styles.bold
        : name == "--italic"                           ? &o.styles.italic
        : name == "--underline"                        ? &o.styles.underline
        : name == "--strikethrough"                    ? &o.strikethrough
        : name == "--continuous"                       ? &o.continuous
        : name == "--lines"                            ? &o.lines
                                                       : nullptr;
    if (flag)
        *flag = true;
    return flag != nullptr;
}

} // namespace

// For "--from FF0000 -- -x", --from takes the second argument as its value, "--" ends the options,
// and "-x" becomes the text although it starts with a dash.
std::variant<Options, Failure> parseOptions(std::span<const std::string_view> args)
{
    Options o;
    bool optionsEnded = false;
    bool textGiven = false;  // "-" gives it too, as standard input
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::optional<Failure> failure;
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            if (textGiven)
                return Failure{.problem = Problem::extraArgument, .value = std::string(arg)};
            textGiven = true;
            // A "-" before "--" leaves the text unset, which means standard input; after "--" it
            // is the text itself.
            if (optionsEnded || arg != "-")
                o.text = std::string(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (const std::size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            // Only the first equals sign splits, so "--template=a=b" gives the value "a=b". A
            // switch with a value, such as "--bold=yes", is reported whole as unknown.
            const std::string_view name = arg.substr(0, eq);
            failure = takesValue(name) ? setValue(o, name, arg.substr(eq + 1))
                                       : Failure{Problem::unknownOption, std::string(arg)};
        } else if (takesValue(arg)) {
            if (i + 1 == args.size())
                return Failure{Problem::missingArgument, std::string(arg)};
            // The next argument is taken whatever it looks like: "--from --to" tries "--to" as a
            // colour and fails. The increment keeps the loop from reading it again as an option.
            failure = setValue(o, arg, args[++i]);
        } else if (!setSwitch(o, arg)) {
            failure = Failure{Problem::unknownOption, std::string(arg)};
        }
        if (failure)
            return *failure;
    }
    return o;
}

} // namespace ombrix::cli
