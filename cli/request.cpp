// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include "cli/letters.h"

#include <utility>

namespace ombrix::cli {
namespace {

constexpr std::string_view startFont = "Times New Roman";
constexpr int startFontPoints = 12;

} // namespace

std::variant<PageSettings, Failure> pageFor(const Options& o)
{
    PageSettings page;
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

GradientRequest pageCode(GradientRequest request)
{
    // The page's styles are its font's, not tags in the code.
    request.encoding = OutputEncoding::windows1251;
    request.codeLines = false;
    request.styles = {};
    return request;
}

std::optional<GradientError> writePage(const PageSettings& page, const GradientRequest& code,
                                       const std::function<void(std::string_view)>& sink)
{
    // The core hands nothing over for a refused request: the opening goes with its first piece,
    // so that the text is read once, checked as it is written.
    bool opened = false;
    const auto afterOpening = [&](std::string_view piece) {
        if (!opened)
            sink(previewPageOpening(page));
        opened = true;
        sink(piece);
    };
    if (std::optional<GradientError> refused = writeGradient(code, afterOpening))
        return refused;
    if (!opened)
        sink(previewPageOpening(page));
    sink(previewPageClosing(page));
    return std::nullopt;
}

} // namespace ombrix::cli
