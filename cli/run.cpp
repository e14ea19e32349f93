// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include "cli/gradient_request.h"
#include "cli/io.h"
#include "cli/letters.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/replace_file.h"
#include "cli/request.h"
#include "cli/streams.h"

#include <new>

namespace ombrix::cli {
namespace {

int report(const Failure& failure, Language language, int err)
{
    // A reader of the output that has gone needs no word: it has all it wanted.
    if (failure.problem == Problem::readerGone)
        return exitCode(failure);
    const std::string line = errorLine(failure, language);
    // Nothing more can be said when the error stream itself fails.
    writeFully(err, line);
    return exitCode(failure);
}

std::variant<std::string, Failure> textOf(const Options& options, int in)
{
    if (options.text)
        return *options.text;
    auto read = readAll(in);
    if (auto* text = std::get_if<std::string>(&read)) {
        text->resize(withoutFinalLineEnd(*text).size());
        text->erase(0, text->size() - withoutByteOrderMark(*text).size());
    }
    return read;
}

std::optional<Failure> producePage(const Options& options, const GradientRequest& request)
{
    const auto page = pageFor(options);
    if (const auto* failure = std::get_if<Failure>(&page))
        return *failure;
    const GradientRequest code = pageCode(request);
    const PageSettings& settings = std::get<PageSettings>(page);
    // A refused request leaves the file as it was.
    return replaceFile(*options.page, [&](const FileSink& file) -> std::optional<Failure> {
        if (const std::optional<GradientError> error = writePage(settings, code, file))
            return failureOf(*error, options);
        return std::nullopt;
    });
}

std::optional<Failure> produce(const Options& options, Streams streams)
{
    if (auto failure = checkOptions(options))
        return failure;
    auto request = gradientRequestFor(options, {});
    if (const auto* failure = std::get_if<Failure>(&request))
        return *failure;
    GradientRequest& r = std::get<GradientRequest>(request);
    // What the core refuses whatever the text is said before the text is read: standard input
    // may be a terminal.
    if (const std::optional<GradientError> error = checkGradientSettings(r))
        return failureOf(*error, options);
    const auto text = textOf(options, streams.in);
    if (const auto* failure = std::get_if<Failure>(&text))
        return *failure;
    r.text = std::get<std::string>(text);
    if (options.page)
        return producePage(options, r);
    BufferedWriter writer(streams.out);
    const auto sink = [&writer](std::string_view bytes) { writer.write(bytes); };
    if (const std::optional<GradientError> error = writeGradient(r, sink))
        return failureOf(*error, options);
    return writer.finish();
}

} // namespace

int run(std::span<const std::string_view> args, Language language, Streams streams)
{
    const auto parsed = parseOptions(args);
    if (const auto* failure = std::get_if<Failure>(&parsed))
        return report(*failure, language, streams.err);
    const Options& options = std::get<Options>(parsed);
    if (options.help || options.version) {
        const std::string text = options.help ? helpText(language) : versionText();
        const auto failure = writeEncoded(streams.out, text, Encoding::cp1251);
        return failure ? report(*failure, language, streams.err) : 0;
    }
    try {
        if (const auto failure = produce(options, streams))
            return report(*failure, language, streams.err);
    } catch (const std::bad_alloc&) {
        // Unwound, the text's memory is free again for the one line.
        return report(Failure{.problem = Problem::outOfMemory}, language, streams.err);
    }
    return 0;
}

} // namespace ombrix::cli
