// SPDX-License-Identifier: MIT
#include "core/generator.h"

#include "core/entities.h"
#include "core/ramp.h"

#include <algorithm>

namespace ombrix {

std::vector<Segment> splitSegments(const GeneratorInput& input)
{
    const std::string_view text = input.text;
    const auto position = static_cast<std::size_t>(input.position);
    if (!input.threeColour)
        return {{text, input.start, input.end, 0}};
    if (input.position <= 1)
        return {{text, input.middle, input.end, 0}};
    if (input.position >= input.maximum || position >= text.size())
        return {{text, input.start, input.middle, 0}};
    // The middle letter ends the first segment and, left out, starts the second.
    return {{text.substr(0, position), input.start, input.middle, 0},
            {text.substr(position - 1), input.middle, input.end, 1}};
}

void HTMLize(std::string& code, const Segment& segment, const ColourTemplate& colorFmt)
{
    static constexpr std::string_view space = "&nbsp;\r\n";
    static constexpr std::size_t longestEntity = 8;
    const std::string_view letters = segment.letters;
    if (letters.size() < 2)
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(letters.size() - 1));
    // Room for every line at its longest, written in place and cut to size at the end.
    const std::size_t start = code.size();
    code.resize(start + letters.size() * std::max(space.size(), colorFmt.longest(longestEntity) + 2));
    char* at = code.data() + start;
    for (std::size_t i = segment.skip; i < letters.size(); ++i) {
        const char letter = letters[i];
        if (letter == ' ') {
            at = std::copy(space.begin(), space.end(), at);
            continue;
        }
        const auto k = static_cast<std::int64_t>(i);
        at = colorFmt.write(at, ramp.red(k), ramp.green(k), ramp.blue(k), CharToHTML(letter));
        *at++ = '\r';
        *at++ = '\n';
    }
    code.resize(static_cast<std::size_t>(at - code.data()));
}

std::string generateCode(const GeneratorInput& input, std::string_view colorFmt)
{
    const ColourTemplate format(colorFmt);
    std::string code;
    for (const Segment& segment : splitSegments(input))
        HTMLize(code, segment, format);
    return code;
}

} // namespace ombrix
