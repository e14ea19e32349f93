// SPDX-License-Identifier: MIT
// The WebAssembly module's entry: the package's options, spelt as ombrix-code's arguments,
// run through ombrix-code's own rules, so that every host accepts and refuses alike.

#include "cli/code.h"
#include "cli/messages.h"
#include "cli/options.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The last call's code or message, read by the caller before the next call.
std::string result;
const char* problem = "";
bool codePage = false;

// The names the package gives ombrix-code's problems, as its error's `problem`.
const char* problemName(ombrix::cli::Problem p)
{
    using enum ombrix::cli::Problem;
    static constexpr std::pair<ombrix::cli::Problem, const char*> names[] = {
        {unknownOption, "unknownOption"}, {missingArgument, "missingArgument"}, {badColour, "badColour"},
        {badNumber, "badNumber"}, {badChoice, "badChoice"}, {badStop, "badStop"}, {tooFewStops, "tooFewStops"},
        {tooManyStops, "tooManyStops"}, {pinsNotIncreasing, "pinsNotIncreasing"}, {badLetter, "badLetter"},
        {extraArgument, "extraArgument"}, {needsOption, "needsOption"}, {conflict, "conflict"},
        {emptyValue, "emptyValue"}, {invalidUtf8, "invalidUtf8"}, {notInCodePage, "notInCodePage"},
        {controlCharacter, "controlCharacter"}, {tooShort, "tooShort"}, {tooShortForThree, "tooShortForThree"},
        {atOutOfRange, "atOutOfRange"}, {pinOutOfRange, "pinOutOfRange"}, {lineBreak, "lineBreak"},
        {lineTooShort, "lineTooShort"}, {styleUnsupported, "styleUnsupported"}, {badTemplate, "badTemplate"},
        {cannotRead, "cannotRead"}, {cannotWrite, "cannotWrite"}, {readerGone, "readerGone"}};
    for (const auto& [value, name] : names) {
        if (value == p)
            return name;
    }
    return "unknown";
}

int refuse(std::string message, const char* name)
{
    result = std::move(message);
    problem = name;
    return 1;
}

// ombrix-code's English message alone, without the program's name and the line end.
std::string messageOf(const ombrix::cli::Failure& failure)
{
    constexpr std::string_view prefix = "ombrix-code: ";
    std::string line = ombrix::cli::errorLine(failure, ombrix::cli::Language::english);
    if (line.starts_with(prefix))
        line.erase(0, prefix.size());
    if (line.ends_with('\n'))
        line.pop_back();
    return line;
}

int refuse(const ombrix::cli::Failure& failure)
{
    return refuse(messageOf(failure), problemName(failure.problem));
}

int generate(const char* const* args, int count, std::string_view text)
{
    const std::vector<std::string_view> arguments(args, args + count);
    const auto parsed = ombrix::cli::parseOptions(arguments);
    if (const auto* failure = std::get_if<ombrix::cli::Failure>(&parsed))
        return refuse(*failure);
    ombrix::cli::Options options = std::get<ombrix::cli::Options>(parsed);
    // The text comes beside the arguments, and nothing here writes a page or reads a stream.
    if (options.text || options.page || options.help || options.version)
        return refuse("the options take no text, page, help or version", "unknownOption");
    result.clear();
    codePage = options.encoding == ombrix::cli::Encoding::cp1251;
    const auto failure = ombrix::cli::writeCode(options, text, [](std::string_view bytes) { result.append(bytes); });
    return failure ? refuse(*failure) : 0;
}

} // namespace

extern "C" {

/** Writes the code for `text` (UTF-8, `length` bytes) under ombrix-code's arguments `args`;
 *  0 when written, 1 when refused (the message then stands in the result). */
EMSCRIPTEN_KEEPALIVE int ombrix_web_generate(const char* const* args, int count, const char* text, std::size_t length)
{
    try {
        return generate(args, count, std::string_view(text, length));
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

/** The name of the last refusal's problem. */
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
    std::string().swap(result);
}

/** The version that ombrix-code --version prints. */
EMSCRIPTEN_KEEPALIVE const char* ombrix_web_version()
{
    static const std::string version = [] {
        std::string text = ombrix::cli::versionText();
        return text.substr(text.find(' ') + 1, text.size() - text.find(' ') - 2);
    }();
    return version.c_str();
}
}
