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
#include <vector>

namespace {

// The last call's code or message, read by the caller before the next call.
std::string result;

int refuse(std::string message)
{
    result = std::move(message);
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

int generate(const char* const* args, int count, std::string_view text)
{
    const std::vector<std::string_view> arguments(args, args + count);
    const auto parsed = ombrix::cli::parseOptions(arguments);
    if (const auto* failure = std::get_if<ombrix::cli::Failure>(&parsed))
        return refuse(messageOf(*failure));
    ombrix::cli::Options options = std::get<ombrix::cli::Options>(parsed);
    // The text comes beside the arguments, and nothing here writes a page or reads a stream.
    if (options.text || options.page || options.help || options.version)
        return refuse("the options take no text, page, help or version");
    result.clear();
    const auto failure = ombrix::cli::writeCode(options, text, [](std::string_view bytes) { result.append(bytes); });
    return failure ? refuse(messageOf(*failure)) : 0;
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
        return refuse(error.what());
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
