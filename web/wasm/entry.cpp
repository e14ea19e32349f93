// SPDX-License-Identifier: MIT
// The WebAssembly module's entry. The package's options come spelt as ombrix-code's arguments
// and take ombrix-code's road: its reading and checks of the options, then the gradient entry
// through the C interface; a refusal is worded as ombrix-code words it, so every host accepts
// and refuses alike, in the same words. The options are not mapped to ombrix_settings alone:
// ombrix-code words a bad value from the value as typed ("item 2, '…', is neither"), which
// typed settings cannot hold, and a pin beyond 4,294,967,295 fits no 32-bit size_t here.

#include "capi/ombrix.h"
#include "core/gradient.h"
#include "cli/gradient_request.h"
#include "cli/messages.h"
#include "cli/option_checks.h"
#include "cli/options.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The last call's code or message, read by the caller before the next call: the C
// interface's block as it came (a long code is not copied), or a text of the entry's own.
struct Result {
    std::string text;
    char* block = nullptr;
    std::size_t blockSize = 0;

    void release()
    {
        ombrix_free(std::exchange(block, nullptr));
        blockSize = 0;
        std::string().swap(text);
    }
    const char* data() const { return block ? block : text.data(); }
    std::size_t size() const { return block ? blockSize : text.size(); }
};

Result result;
const char* problem = "";
bool codePage = false;

int refuse(std::string message, const char* name)
{
    result.release();
    result.text = std::move(message);
    problem = name;
    return 1;
}

// The names of ombrix-code's refusals, as the package's error names its problem.
const char* problemName(ombrix::cli::Problem p)
{
    using enum ombrix::cli::Problem;
    static constexpr std::pair<ombrix::cli::Problem, const char*> names[] = {
        {unknownOption, "unknownOption"}, {missingArgument, "missingArgument"}, {badColour, "badColour"},
        {badNumber, "badNumber"}, {badChoice, "badChoice"}, {badStop, "badStop"}, {tooFewStops, "tooFewStops"},
        {tooManyStops, "tooManyStops"}, {pinsNotIncreasing, "pinsNotIncreasing"}, {badLetter, "badLetter"},
        {extraArgument, "extraArgument"}, {needsOption, "needsOption"}, {conflict, "conflict"},
        {emptyValue, "emptyValue"}, {invalidUtf8, "invalidUtf8"}, {notInCodePage, "notInCodePage"},
        {controlCharacter, "controlCharacter"}, {tooShort, "textTooShort"}, {tooShortForThree, "textTooShort"},
        {tooShortForStops, "textTooShort"}, {atOutOfRange, "pinOutOfRange"}, {pinOutOfRange, "pinOutOfRange"},
        {lineBreak, "lineBreakUnsupported"}, {lineTooShort, "textTooShort"}, {sectionSign, "sectionSign"},
        {styleUnsupported, "styleUnsupported"}, {badTemplate, "badTemplate"}, {outOfMemory, "outOfMemory"}};
    for (const auto& [value, name] : names) {
        if (value == p)
            return name;
    }
    return "internal";
}

// ombrix-code's English message alone, without the program's name and the line end.
int refuse(const ombrix::cli::Failure& failure)
{
    constexpr std::string_view prefix = "ombrix-code: ";
    std::string line = ombrix::cli::errorLine(failure, ombrix::cli::Language::english);
    if (line.starts_with(prefix))
        line.erase(0, prefix.size());
    if (line.ends_with('\n'))
        line.pop_back();
    return refuse(std::move(line), problemName(failure.problem));
}

std::uint32_t rrggbb(ombrix::TColor colour)
{
    return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

unsigned flagsOf(const ombrix::GradientRequest& r)
{
    return (r.styles.bold ? OMBRIX_BOLD : 0u) | (r.styles.italic ? OMBRIX_ITALIC : 0u)
        | (r.styles.underline ? OMBRIX_UNDERLINE : 0u) | (r.styles.strikethrough ? OMBRIX_STRIKETHROUGH : 0u)
        | (r.continuous ? OMBRIX_CONTINUOUS : 0u) | (r.codeLines ? OMBRIX_LINES : 0u)
        | (r.encoding == ombrix::OutputEncoding::windows1251 ? OMBRIX_WINDOWS_1251 : 0u);
}

// The names of the C interface's refusals, as the package's error names its problem.
const char* problemName(int code)
{
    static constexpr const char* names[] = {
        "ok", "tooFewStops", "tooManyStops", "pinOutOfRange", "pinsNotIncreasing", "styleUnsupported",
        "controlCharacter", "lineBreakUnsupported", "invalidUtf8", "notInCodePage", "badTemplate", "textTooShort",
        "encodingUnsupported", "linesUnsupported", "stylesWithLines", "continuousUnsupported", "sectionSign"};
    if (code >= 0 && code < static_cast<int>(std::size(names)))
        return names[code];
    return code == OMBRIX_OUT_OF_MEMORY ? "outOfMemory" : "internal";
}

// The gradient entry's road, through the C interface. A refused request is checked again by
// the core, so that ombrix-code's own words (which name its options) tell what is wrong.
int generateGradient(const ombrix::GradientRequest& request, const ombrix::cli::Options& options)
{
    std::vector<ombrix_stop> stops;
    for (const ombrix::Stop& stop : request.stops)
        stops.push_back({rrggbb(stop.colour), stop.letter.value_or(0)});
    ombrix_settings settings{};
    settings.size = sizeof settings;
    settings.markup = static_cast<int>(request.markup);
    settings.space = static_cast<int>(request.space);
    settings.flags = flagsOf(request);
    settings.stops = stops.data();
    settings.stop_count = stops.size();
    settings.template_utf8 = request.customTemplate.data();
    settings.template_length = request.customTemplate.size();
    ombrix_error error{};
    error.size = sizeof error;
    char* out = nullptr;
    std::size_t length = 0;
    const int code = ombrix_generate(request.text.data(), request.text.size(), &settings, &out, &length, &error);
    if (code == OMBRIX_OK) {
        result.block = out;
        result.blockSize = length;
        return 0;
    }
    if (const std::optional<ombrix::GradientError> refused = ombrix::checkGradient(request))
        return refuse(ombrix::cli::failureOf(*refused, options));
    std::string message(ombrix_message(&error, &settings, OMBRIX_ENGLISH, nullptr, 0), '\0');
    ombrix_message(&error, &settings, OMBRIX_ENGLISH, message.data(), message.size() + 1);
    return refuse(std::move(message), problemName(code));
}

int generate(const char* const* args, int count, std::string_view text)
{
    namespace cli = ombrix::cli;
    const std::vector<std::string_view> arguments(args, args + count);
    const auto parsed = cli::parseOptions(arguments);
    if (const auto* failure = std::get_if<cli::Failure>(&parsed))
        return refuse(*failure);
    const cli::Options& options = std::get<cli::Options>(parsed);
    // The text comes beside the arguments, and nothing here writes a page or reads a stream.
    if (options.text || options.page || options.help || options.version)
        return refuse("the options take no text, page, help or version", "unknownOption");
    if (const auto failure = cli::checkOptions(options))
        return refuse(*failure);
    codePage = options.encoding == cli::Encoding::cp1251;
    result.release();
    const auto request = cli::gradientRequestFor(options, text);
    if (const auto* failure = std::get_if<cli::Failure>(&request))
        return refuse(*failure);
    return generateGradient(std::get<ombrix::GradientRequest>(request), options);
}

} // namespace

extern "C" {

/** Writes the code for `text` (UTF-8, `length` bytes) under ombrix-code's arguments `args`;
 *  0 when written, 1 when refused (the message then stands in the result). */
EMSCRIPTEN_KEEPALIVE int ombrix_web_generate(const char* const* args, int count, const char* text, std::size_t length)
{
    try {
        return generate(args, count, std::string_view(text, length));
    } catch (const std::bad_alloc&) {
        return refuse("not enough memory for the gradient", "outOfMemory");  // as the C interface words it
    } catch (const std::exception& error) {
        return refuse(error.what(), "internal");
    }
}

/** The last call's result: its code, or its message. */
EMSCRIPTEN_KEEPALIVE const char* ombrix_web_result()
{
    return result.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t ombrix_web_result_size()
{
    return result.size();
}

/** The name of the last refusal's problem, one set for ombrix-code's refusals and the C
 *  interface's (the same name where both have the problem). */
EMSCRIPTEN_KEEPALIVE const char* ombrix_web_problem()
{
    return problem;
}

/** Whether the last call's code is Windows-1251 bytes rather than UTF-8. */
EMSCRIPTEN_KEEPALIVE int ombrix_web_result_is_code_page()
{
    return codePage ? 1 : 0;
}

/** Lets the last call's result go, so that a long code is not kept until the next call. */
EMSCRIPTEN_KEEPALIVE void ombrix_web_release()
{
    result.release();
}

/** The version that ombrix-code --version prints. */
EMSCRIPTEN_KEEPALIVE const char* ombrix_web_version()
{
    return ombrix_version();
}
}
