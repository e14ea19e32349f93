// SPDX-License-Identifier: MIT
// The generate actions: the code of the current code type into the code box.
#include "mainwindow/main_window.h"

#include "core/code_types.h"
#include "core/gradient.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ombrix::mainwindow {

namespace {

// The colour controls as the gradient's stops: the two ends, and in three-colour mode the
// middle colour pinned to the slider's letter.
std::vector<ombrix::Stop> stopsOf(const ombrix::RampSettings& ramp)
{
    if (!ramp.threeColour)
        return {{ramp.start, {}}, {ramp.end, {}}};
    return {{ramp.start, {}}, {ramp.middle, static_cast<std::size_t>(std::max(ramp.position, 1))}, {ramp.end, {}}};
}

} // namespace

void MainWindow::btnHTMLizeClick(QObject*)
{
    std::string last = codeBox->takeCode();  // the new code is written in its memory
    ombrix::GradientRequest request;
    request.text = edText->cp1251();  // the box holds the code page's bytes
    request.textEncoding = ombrix::CharacterEncoding::windows1251;
    request.stops = stopsOf(rampSettings());
    request.markup = codeType == &ombrix::bbCodeType ? ombrix::Markup::bbcode : ombrix::Markup::html;
    request.encoding = ombrix::OutputEncoding::windows1251;
    request.codeLines = true;
    // The whole code in one step: the box ends as if each line had been appended in turn. The
    // generate actions wait for a text the request takes (two letters, three for three colours).
    auto written = ombrix::gradientText(request, std::move(last));
    if (auto* code = std::get_if<std::string>(&written))
        codeBox->setCode(std::move(*code));
}

} // namespace ombrix::mainwindow
