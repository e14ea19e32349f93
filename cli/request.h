// SPDX-License-Identifier: MIT
#pragma once

// The settings of one run, checked, and the bytes they make.

#include "cli/failure.h"
#include "cli/options.h"
#include "core/code_types.h"
#include "core/preview_page.h"
#include "core/ramp_settings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** Everything the window's controls would hold for the output, the text as Windows-1251. */
struct Request {
    std::string text;
    RampSettings ramp;
    const CodeType* type = &htmlCodeType;
    Styles styles;
    bool lines = false;
    std::optional<PageSettings> page;
};

/** The request for the UTF-8 text: its letters, and the middle position checked against them. */
std::variant<Request, Failure> makeRequest(const Options& options, std::string_view utf8Text);

/** What a piece of the output is: text as it stands, or code lines that the copy joins. */
enum class Piece { text, linesToJoin };

/** Takes the output piece by piece, in order. */
using Sink = std::function<void(std::string_view cp1251, Piece piece)>;

/** The output in Windows-1251: the preview page, the code box's lines, or the copy. The
 *  copy comes as its opening tags, the code's lines to join and its closing tags, so that
 *  the joined code need never be held beside the code. */
void render(const Request& request, const Sink& sink);

/** The code box's lines or the copy, as the request asks, in UTF-8 or in the code page: the
 *  generator writes the code in that form in its one pass, and `sink` takes it piece by piece. */
void renderCode(const Request& request, Encoding encoding, const std::function<void(std::string_view)>& sink);

/** The preview page in Windows-1251, piece by piece: its opening, the code as the copy joins
 *  it, written by the generator in its one pass, and its closing. */
void renderPage(const Request& request, const std::function<void(std::string_view)>& sink);

/** The whole output in one string. */
std::string render(const Request& request);

} // namespace ombrix::cli
