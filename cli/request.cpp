// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include "cli/gradient_request.h"
#include "cli/letters.h"
#include "core/code_lines.h"
#include "core/cp1251.h"
#include "core/generator.h"

#include <charconv>
#include <utility>

namespace ombrix::cli {
namespace {

// Turns parsed options and UTF-8 text into a checked Request, then writes that Request out as code
// lines, a joined copy or a preview page. makeRequest converts the text to one byte per letter
// first, because the ramp's limits are measured against the letter count, and the first Failure
// met ends the work. The render functions return no failure, so every check has to happen before
// they run. They stream pieces to a sink in output order, and the string form of render collects
// those pieces.
constexpr std::string_view startFont = "Times New Roman";
constexpr int startFontPoints = 12;

// The 1-based letter number of --at, if it lies from 1 to `length`.
std::optional<int> letterNumber(std::string_view text, std::size_t length)
{
    // An unsigned from_chars takes no sign and no leading space, so "-1", "+3" and " 3" fail. "3x"
    // parses as 3 but stops before the end, which the ptr test catches.
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > length)
        return std::nullopt;
    return static_cast<int>(value);
}

std::variant<RampSettings, Failure> rampFor(const Options& o, std::size_t length)
{
    RampSettings ramp;
    ramp.start = o.from.value_or(clWhite);
    ramp.end = o.to.value_or(clBlack);
    // Either option alone is enough; the one not given falls back below to grey or to the middle
    // letter.
    ramp.threeColour = o.middle || o.at;
    if (!ramp.threeColour)
        return ramp;
    // Two-colour ramps have returned already, so a text of two letters fails only in three-colour
    // mode.
    if (length < 3)
        return Failure{.problem = Problem::tooShortForThree, .letters = length};
    ramp.middle = o.middle.value_or(clGray);
    // The default position follows from this count: 5 letters give 4 / 2 + 1 = 3, and 6 give 5 / 2
    // + 1 = 3 as well.
    ramp.maximum = static_cast<int>(length);
    // As the slider stands after an edit: on the middle letter, the first of two.
    ramp.position = (ramp.maximum - 1) / 2 + 1;
    if (o.at) {
        const std::optional<int> at = letterNumber(*o.at, length);
        if (!at)
            return Failure{.problem = Problem::atOutOfRange, .option = "--at", .value = *o.at, .most = length};
        ramp.position = *at;
    }
    return ramp;
}

std::variant<PageSettings, Failure> pageFor(const Options& o)
{
    PageSettings page;
    // Presence decides, not content: --picture with an empty value still turns picture mode on.
    page.pictureMode = o.picture.has_value();
    page.background = o.background.value_or(clWhite);
    if (o.picture) {
        auto picture = toLetters(*o.picture, "--picture");
        if (auto* failure = std::get_if<Failure>(&picture))
            return *failure;
        page.picture = std::get<std::string>(std::move(picture));
    }
    auto font = toLetters(o.font.value_or(std::string(startFont)), "--font");
    if (auto* failure = std::get_if<Failure>(&font))
        return *failure;
    page.fontName = std::get<std::string>(std::move(font));
    page.fontPoints = o.size.value_or(startFontPoints);
    page.styles = o.styles;
    return page;
}

// The copy's style tags, as the core wraps the code: around a one-byte stand-in for it.
std::pair<std::string, std::string> styleTags(const Request& request)
{
    // The byte 0x01 marks where the code would stand, so cutting there leaves the opening tags
    // before it and the closing tags after it.
    const std::string wrapped = clipboardText("\x01", request.styles, *request.type);
    const std::size_t at = wrapped.find('\x01');
    return {wrapped.substr(0, at), wrapped.substr(at + 1)};
}

// A line feed or carriage return in the text is a line break, which HTML and BBCode cannot hold.
Failure asLineBreak(Failure failure, const Options& o)
{
    if (failure.problem == Problem::controlCharacter && (failure.character == U'\n' || failure.character == U'\r'))
        return Failure{.problem = Problem::lineBreak, .format = std::string(formatName(o.format.value_or(Markup::html))),
                       .position = failure.position};
    return failure;
}

} // namespace

std::variant<Request, Failure> makeRequest(const Options& o, std::string_view utf8Text)
{
    Request request;
    auto letters = toLetters(utf8Text);
    if (auto* failure = std::get_if<Failure>(&letters))
        return asLineBreak(*failure, o);
    request.text = std::get<std::string>(std::move(letters));
    // One byte is one letter in the converted text, so size() counts letters; on the UTF-8 input
    // it would count some letters more than once.
    if (request.text.size() < 2)
        return Failure{.problem = Problem::tooShort, .letters = request.text.size()};
    auto ramp = rampFor(o, request.text.size());
    if (auto* failure = std::get_if<Failure>(&ramp))
        return *failure;
    request.ramp = std::get<RampSettings>(ramp);
    // With no format given, the type is HTML.
    request.type = o.format == Markup::bbcode ? &bbCodeType : &htmlCodeType;
    request.styles = o.styles;
    request.lines = o.lines;
    if (o.page) {
        auto page = pageFor(o);
        if (auto* failure = std::get_if<Failure>(&page))
            return *failure;
        request.page = std::get<PageSettings>(std::move(page));
    }
    return request;
}

// The request must hold a page, since it is dereferenced here without a test.
void renderPage(const Request& request, const std::function<void(std::string_view)>& sink)
{
    const GeneratorInput input{request.ramp, request.text};
    sink(previewPageOpening(*request.page));
    writeCode(input, request.type->colorFmt, CodeForm{.lineEnds = false, .utf8 = false}, sink);
    sink(previewPageClosing(*request.page));
}

void render(const Request& request, const Sink& sink)
{
    // A page takes precedence over lines, and its bytes go out as text because writeCode has
    // joined them already.
    if (request.page)
        return renderPage(request, [&sink](std::string_view bytes) { sink(bytes, Piece::text); });
    const GeneratorInput input{request.ramp, request.text};
    const std::string code = generateCode(input, request.type->colorFmt);
    // The lines form goes out without style tags; only the copy gets them.
    if (request.lines)
        return sink(code, Piece::text);
    const auto [open, close] = styleTags(request);
    sink(open, Piece::text);
    sink(code, Piece::linesToJoin);
    sink(close, Piece::text);
}

void renderCode(const Request& request, Encoding encoding, const std::function<void(std::string_view)>& sink)
{
    const GeneratorInput input{request.ramp, request.text};
    const bool utf8 = encoding == Encoding::utf8;
    const CodeForm form{.lineEnds = request.lines, .utf8 = utf8};
    if (request.lines)
        return writeCode(input, request.type->colorFmt, form, sink);
    const auto [open, close] = styleTags(request);
    // Only the tags are converted here, since writeCode already produces the encoding set in form;
    // converting its output too would encode it twice.
    sink(utf8 ? cp1251ToUtf8(open) : open);
    writeCode(input, request.type->colorFmt, form, sink);
    sink(utf8 ? cp1251ToUtf8(close) : close);
}

std::string render(const Request& request)
{
    std::string output;
    render(request, [&output](std::string_view bytes, Piece piece) {
        // The copy's code arrives as a single piece, so joinLines sees all its lines at once.
        output += piece == Piece::text ? std::string(bytes) : joinLines(bytes);
    });
    return output;
}

} // namespace ombrix::cli
