// SPDX-License-Identifier: MIT
// The gradient's html and bbcode: two and three stops, which the core writes by the window's
// writer (its fast path), give the general path's bytes and the window's, from UTF-8 and from
// the window's own code-page text; N pinned stops give the window's segments one after another.
#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"
#include "gradient_written.h"
#include "core/ramp/stops.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace ombrix;

namespace {

// Letters that the window's text box takes: the code page without its control characters,
// with blanks, entities and the no-break space often.
std::string windowText(std::mt19937_64& random, std::size_t letters)
{
    const std::string frequent = " &<>\"\xA7\xA9\xAB\xBB\xA0%a\xE0\xFF";
    std::string text;
    while (text.size() < letters) {
        const auto byte = static_cast<unsigned char>(random() % 256);
        if (random() % 3 == 0)
            text += frequent[random() % frequent.size()];
        else if (byte >= 0x20 && byte != 0x7F && byte != 0x98)
            text += static_cast<char>(byte);
    }
    return text;
}

TColor anyColour(std::mt19937_64& random) { return static_cast<TColor>(random() & 0xFFFFFF); }

struct Case {
    std::string cp1251;
    RampSettings ramp;
    std::vector<Stop> stops;
};

// Two stops, or three with the middle pinned between the ends or left to the spread rule,
// which puts it where the command line's slider starts.
Case windowCase(std::mt19937_64& random)
{
    Case c;
    c.cp1251 = windowText(random, 3 + random() % 300);
    const auto letters = c.cp1251.size();
    c.ramp.start = anyColour(random);
    c.ramp.end = anyColour(random);
    c.stops = {{c.ramp.start, {}}, {c.ramp.end, {}}};
    if (random() % 2 == 0)
        return c;
    c.ramp.threeColour = true;
    c.ramp.middle = anyColour(random);
    c.ramp.maximum = static_cast<int>(letters);
    const bool pinned = random() % 2 == 0;
    // Pinned anywhere, the ends too (the window's slider reaches them).
    c.ramp.position = pinned ? 1 + static_cast<int>(random() % letters) : static_cast<int>((letters - 1) / 2 + 1);
    c.stops.insert(c.stops.begin() + 1, Stop{c.ramp.middle, pinned ? std::optional<std::size_t>(c.ramp.position)
                                                                      : std::nullopt});
    return c;
}

TEST(GradientWindowBytes, TwoAndThreeStopsGiveTheWindowsCopyAndLines)
{
    std::mt19937_64 random(1515);
    for (int round = 0; round < 300; ++round) {
        const Case c = windowCase(random);
        const CodeType& type = round % 2 == 0 ? htmlCodeType : bbCodeType;
        const Styles styles{.bold = random() % 2 == 0, .italic = random() % 2 == 0, .underline = random() % 2 == 0};
        const std::string lines = generateCode(GeneratorInput{c.ramp, c.cp1251}, type.colorFmt);
        const std::string copy = clipboardText(lines, styles, type);
        const std::string utf8 = cp1251ToUtf8(c.cp1251);
        GradientRequest r;
        r.text = utf8;
        r.stops = c.stops;
        r.markup = round % 2 == 0 ? Markup::html : Markup::bbcode;
        r.styles = {.bold = styles.bold, .italic = styles.italic, .underline = styles.underline};
        const auto bothPaths = [&](const GradientRequest& q, const std::string& expected) {
            ASSERT_EQ(written(q), expected) << round;
            ASSERT_EQ(streamed(q), expected) << round;
            ASSERT_EQ(streamed(q, true), expected) << round;
        };
        bothPaths(r, cp1251ToUtf8(copy));
        r.encoding = OutputEncoding::windows1251;
        bothPaths(r, copy);
        r.styles = {};
        r.codeLines = true;
        bothPaths(r, lines);
        // The window's request: its text as the box holds it.
        r.text = c.cp1251;
        r.textEncoding = CharacterEncoding::windows1251;
        bothPaths(r, lines);
    }
}

// Between two placed stops the letters run as one of the window's segments, the later
// segment leaving out the letter that the earlier ended on; stops stacked on one letter make
// no segment, and the first letter takes the colour of the last stop on it.
TEST(GradientWindowBytes, ManyStopsRunAsTheWindowsSegments)
{
    std::mt19937_64 random(64);
    const ColourTemplate format(htmlCodeType.colorFmt);
    for (int round = 0; round < 200; ++round) {
        // Every stop needs a letter: a text as long as the stops at least.
        const std::size_t count = 2 + random() % 63;
        const std::string text = windowText(random, count + random() % 400);
        std::vector<Stop> stops;
        for (std::size_t k = 0; k < count; ++k)
            stops.push_back({anyColour(random), random() % 3 == 0 ? std::optional<std::size_t>(1 + random() % text.size())
                                                                  : std::nullopt});
        // Pins in increasing order, as a valid request has them; the ends on the first and last letter.
        stops.front().letter.reset();
        stops.back().letter.reset();
        std::size_t last = 0;
        for (Stop& s : stops) {
            if (s.letter && *s.letter <= last)
                s.letter.reset();
            if (s.letter)
                last = *s.letter;
        }
        std::string expected;
        const std::vector<ramp::Anchor> anchors = ramp::placeStops(stops, text.size());
        ASSERT_EQ(anchors.front().letter, 1u);
        for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
            const std::size_t a = anchors[k].letter;
            const std::size_t b = anchors[k + 1].letter;
            if (a == b)
                continue;
            HTMLize(expected, Segment{std::string_view(text).substr(a - 1, b - a + 1), anchors[k].colour,
                                      anchors[k + 1].colour, expected.empty() ? 0u : 1u},
                    format);
        }
        const std::string utf8 = cp1251ToUtf8(text);
        GradientRequest r;
        r.text = utf8;
        r.stops = stops;
        r.codeLines = true;
        r.encoding = OutputEncoding::windows1251;
        ASSERT_EQ(written(r), expected) << round;
    }
}

struct Spread {
    std::vector<std::optional<std::size_t>> pins;
    std::size_t letters;
    std::vector<std::size_t> placed;
};

class StopSpread : public testing::TestWithParam<Spread> {};

TEST_P(StopSpread, UnpinnedStopsSpreadBetweenTheirPinnedNeighbours)
{
    std::vector<Stop> stops;
    for (const auto& pin : GetParam().pins)
        stops.push_back({clBlack, pin});
    std::vector<std::size_t> placed;
    for (const ramp::Anchor& a : ramp::placeStops(stops, GetParam().letters))
        placed.push_back(a.letter);
    EXPECT_EQ(placed, GetParam().placed);
}

using P = std::optional<std::size_t>;
INSTANTIATE_TEST_SUITE_P(
    Rule, StopSpread,
    testing::Values(Spread{{P{}, P{}}, 7, {1, 7}},
                    Spread{{P{}, P{}, P{}}, 10, {1, 5, 10}},  // the window's middle letter, 1 + ⌊9/2⌋
                    Spread{{P{}, P{}, P{}, P{}, P{}}, 10, {1, 3, 5, 7, 10}},
                    Spread{{P{}, P{}, P{8}, P{}, P{}}, 10, {1, 4, 8, 9, 10}},
                    Spread{{P{3}, P{}, P{}}, 9, {3, 6, 9}},
                    Spread{{P{}, P{}, P{}, P{}}, 2, {1, 1, 1, 2}}));

} // namespace
