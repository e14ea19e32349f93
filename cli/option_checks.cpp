// SPDX-License-Identifier: MIT
#include "cli/option_checks.h"

#include "messages/markup_names.h"

#include <string>
#include <string_view>

namespace ombrix::cli {
namespace {

// Finds options that contradict each other or lack the option they depend on. Each rule in a
// constant table pairs an option with a test on the parsed Options; checkOptions runs the tests in
// table order, and failureOf turns the first broken rule into a Failure. The tests see only the
// final Options, not the order in which the arguments were typed. Where a rule concerns the
// format, an absent --format counts as html, so the default can break a rule as well as a typed
// one.
Markup markupOf(const Options& o)
{
    return o.format.value_or(Markup::html);
}

// True also when no format was given: --lines alone passes, while --continuous alone is refused
// because html is in force.
bool isWindowsMarkup(const Options& o)
{
    return markupOf(o) == Markup::html || markupOf(o) == Markup::bbcode;
}

// What a rule names beside its option: another option, or the format.
enum class Beside { option, formatOption, formatName };

// One row of the table. The test is a plain function pointer, so its lambda must capture nothing,
// which also lets the table be constexpr. The views point at string literals and so outlive every
// use. A row that sets beside to anything but option leaves other empty, because failureOf then
// works the name out from the format.
struct Rule {
    std::string_view option;
    bool (*broken)(const Options&);
    Problem problem = Problem::conflict;
    std::string_view other = {};  // with Beside::option
    Beside beside = Beside::option;
};

// "--stops" with one of the window's colour options; a page with one of the options only the
// other formats know ("--space rgb" is the window's own arithmetic); the page's own options
// without one; styles with the code box's lines.
constexpr Rule rules[] = {
    {"--from", [](const Options& o) { return o.from && o.stops; }, Problem::conflict, "--stops"},
    {"--to", [](const Options& o) { return o.to && o.stops; }, Problem::conflict, "--stops"},
    {"--middle", [](const Options& o) { return o.middle && o.stops; }, Problem::conflict, "--stops"},
    {"--at", [](const Options& o) { return o.at && o.stops; }, Problem::conflict, "--stops"},
    {"--template", [](const Options& o) { return o.customTemplate && markupOf(o) != Markup::custom; },
     Problem::conflict, {}, Beside::formatOption},
    {"--stops", [](const Options& o) { return o.page && o.stops; }, Problem::conflict, "--page"},
    {"--space", [](const Options& o) { return o.page && o.space && *o.space != RampSpace::rgb; }, Problem::conflict,
     "--page"},
    {"--continuous", [](const Options& o) { return o.page && o.continuous; }, Problem::conflict, "--page"},
    {"--strikethrough", [](const Options& o) { return o.page && o.strikethrough; }, Problem::conflict, "--page"},
    {"--template", [](const Options& o) { return o.page && o.customTemplate; }, Problem::conflict, "--page"},
    {"--format", [](const Options& o) { return o.page && !isWindowsMarkup(o); }, Problem::conflict, "--page"},
    {"--lines", [](const Options& o) { return o.lines && !isWindowsMarkup(o); }, Problem::conflict, {},
     Beside::formatOption},
    {"--encoding windows-1251", [](const Options& o) { return o.encoding == Encoding::cp1251 && !isWindowsMarkup(o); },
     Problem::conflict, {}, Beside::formatOption},
    {"--continuous", [](const Options& o) { return o.continuous && isWindowsMarkup(o); }, Problem::conflict, {},
     Beside::formatOption},
    {"--strikethrough", [](const Options& o) { return o.strikethrough && isWindowsMarkup(o); },
     Problem::styleUnsupported, {}, Beside::formatName},
    {"--lines", [](const Options& o) { return o.lines && o.page.has_value(); }, Problem::conflict, "--page"},
    {"--bold", [](const Options& o) { return o.styles.bold && o.lines; }, Problem::conflict, "--lines"},
    {"--italic", [](const Options& o) { return o.styles.italic && o.lines; }, Problem::conflict, "--lines"},
    {"--underline", [](const Options& o) { return o.styles.underline && o.lines; }, Problem::conflict, "--lines"},
    {"--background", [](const Options& o) { return o.background && !o.page; }, Problem::needsOption, "--page"},
    {"--picture", [](const Options& o) { return o.picture && !o.page; }, Problem::needsOption, "--page"},
    {"--font", [](const Options& o) { return o.font && !o.page; }, Problem::needsOption, "--page"},
    {"--size", [](const Options& o) { return o.size && !o.page; }, Problem::needsOption, "--page"},
    {"--picture", [](const Options& o) { return o.picture && o.background; }, Problem::conflict, "--background"},
    {"--encoding", [](const Options& o) { return o.page && o.encoding; }, Problem::conflict, "--page"},
};

// Names the two sides of the conflict in words the user can recognise. For "--template T --format
// html" the format ends as html, so the failure sets --template against "--format " and the name
// of that markup.
Failure failureOf(const Rule& rule, const Options& o)
{
    Failure failure{.problem = rule.problem, .option = std::string(rule.option)};
    const std::string_view format = messages::markupName(markupOf(o));
    // Custom markup comes from --template, so "--template T --lines" is reported as --lines
    // against --template, not against a --format that was not typed.
    if (rule.beside == Beside::option)
        failure.otherOption = rule.other;
    else if (rule.beside == Beside::formatName)
        failure.format = format;
    else
        failure.otherOption = markupOf(o) == Markup::custom ? "--template" : "--format " + std::string(format);
    return failure;
}

} // namespace

std::optional<Failure> checkOptions(const Options& o)
{
    // Order decides the report when several rules are broken. With --page and --template together
    // the format is custom, so the --format row would fail too, but the --template row stands
    // earlier and names what was typed.
    for (const Rule& rule : rules) {
        if (rule.broken(o))
            return failureOf(rule, o);
    }
    return std::nullopt;
}

} // namespace ombrix::cli
