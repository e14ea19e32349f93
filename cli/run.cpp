// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include "cli/gradient_request.h"
#include "cli/io.h"
#include "cli/letters.h"
#include "cli/option_checks.h"
#include "cli/options.h"
#include "cli/replace_file.h"
#include "cli/request.h"

#include <new>
#include <unistd.h>

namespace ombrix::cli {
namespace {

// Parses the arguments, answers help and version at once, and otherwise makes the output in one of
// two ways. The steps hand a Failure back up to run, which has report turn it into an error line
// and an exit code. produce tries the window's kind of request first where it applies, and falls
// through to renderGradient for the rest.
int report(const Failure& failure, Language language, int err)
{
    // A reader of the output that has gone needs no word: it has all it wanted.
    if (failure.problem == Problem::readerGone)
        return exitCode(failure);
    const std::string line = errorLine(failure, language);
    // Nothing more can be said when the error stream itself fails.
    [[maybe_unused]] const ssize_t written = ::write(err, line.data(), line.size());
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

// A text beyond Windows-1251 that the window could not take but UTF-8 output can: HTML and
// BBCode of any script, its letters whole graphemes.
bool beyondTheCodePage(const Failure& failure, const Options& options)
{
    // An empty option name means the text itself failed, not a font or picture name. An unset
    // encoding also differs from cp1251, so it counts as UTF-8.
    return failure.problem == Problem::notInCodePage && failure.option.empty() && !options.page &&
           options.encoding != Encoding::cp1251;
}

std::optional<Failure> produce(const Options& options, Streams streams)
{
    // Conflicting options are reported before standard input is read, so the user need not type a
    // text first.
    if (auto failure = checkOptions(options))
        return failure;
    const auto text = textOf(options, streams.in);
    if (const auto* failure = std::get_if<Failure>(&text))
        return *failure;
    const std::string& utf8 = std::get<std::string>(text);
    BufferedWriter writer(streams.out);
    const auto sink = [&writer](std::string_view bytes) { writer.write(bytes); };
    if (isWindowsRequest(options)) {
        const auto request = makeRequest(options, utf8);
        // A text outside the code page is the one failure not returned here; it leaves no Request,
        // so control falls through to renderGradient.
        if (const auto* failure = std::get_if<Failure>(&request); failure && !beyondTheCodePage(*failure, options))
            return *failure;
        if (const auto* r = std::get_if<Request>(&request)) {
            // The page goes to its own file, so the writer for standard output stays unused and
            // needs no finish.
            if (options.page)
                return replaceFile(*options.page, [r](const FileSink& file) { renderPage(*r, file); });
            renderCode(*r, options.encoding.value_or(Encoding::utf8), sink);
            // finish must be the last step: it reports the failure of the buffered output.
            return writer.finish();
        }
    }
    if (auto failure = renderGradient(options, utf8, sink))
        return failure;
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
