// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <array>
#include <charconv>

namespace ombrix::cli {
namespace {

using Result = std::variant<Options, Failure>;

std::optional<int> parseSize(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < minimumSize || value > maximumSize)
        return std::nullopt;
    return value;
}

// The encoding's name in any case, with or without its hyphen: "UTF8", "Windows-1251".
std::optional<Encoding> parseEncoding(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (name == "utf-8" || name == "utf8")
        return Encoding::utf8;
    if (name == "windows-1251" || name == "windows1251" || name == "cp1251" || name == "cp-1251")
        return Encoding::cp1251;
    return std::nullopt;
}

// Stores the value of an option that takes one; a failure when the value is malformed.
std::optional<Failure> setValue(Options& o, std::string_view name, std::string_view value)
{
    const auto colour = [&](auto& field) -> std::optional<Failure> {
        const std::optional<TColor> c = parseColour(value);
        if (!c)
            return Failure{Problem::badColour, std::string(name), std::string(value)};
        field = *c;
        return std::nullopt;
    };
    if (name == "--from")
        return colour(o.from);
    if (name == "--to")
        return colour(o.to);
    if (name == "--middle")
        return colour(o.middle);
    if (name == "--background")
        return colour(o.background);
    if (name == "--at") {
        o.at = std::string(value);
        return std::nullopt;
    }
    if (name == "--page" || name == "--font") {
        if (value.empty())
            return Failure{Problem::emptyValue, std::string(name)};
        (name == "--page" ? o.page : o.font) = std::string(value);
        return std::nullopt;
    }
    if (name == "--picture") {
        o.picture = std::string(value);
        return std::nullopt;
    }
    if (name == "--size") {
        o.size = parseSize(value);
        if (!o.size)
            return Failure{Problem::badNumber, std::string(name), std::string(value), 0, minimumSize, maximumSize};
        return std::nullopt;
    }
    o.encoding = parseEncoding(value);
    if (!o.encoding)
        return Failure{Problem::badEncoding, std::string(name), std::string(value)};
    return std::nullopt;
}

constexpr std::array valued{"--from", "--to", "--middle", "--at", "--page", "--background",
                            "--picture", "--font", "--size", "--encoding"};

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
    bool* const flag = name == "--help" || name == "-h" ? &o.help
        : name == "--version"                          ? &o.version
        : name == "--bbcode"                           ? &o.bbcode
        : name == "--bold"                             ? &o.styles.bold
        : name == "--italic"                           ? &o.styles.italic
        : name == "--underline"                        ? &o.styles.underline
        : name == "--lines"                            ? &o.lines
                                                       : nullptr;
    if (flag)
        *flag = true;
    return flag != nullptr;
}

} // namespace

std::optional<TColor> parseColour(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return std::nullopt;
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + 6, value, 16);
    if (ec != std::errc() || ptr != text.data() + 6)
        return std::nullopt;
    return rgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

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
                return Failure{Problem::extraArgument, {}, std::string(arg)};
            textGiven = true;
            if (optionsEnded || arg != "-")
                o.text = std::string(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (const std::size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            const std::string_view name = arg.substr(0, eq);
            failure = takesValue(name) ? setValue(o, name, arg.substr(eq + 1))
                                       : Failure{Problem::unknownOption, std::string(arg)};
        } else if (takesValue(arg)) {
            if (i + 1 == args.size())
                return Failure{Problem::missingArgument, std::string(arg)};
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
