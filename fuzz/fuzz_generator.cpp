// SPDX-License-Identifier: MIT
// The generator against a slow model of its own: the segments, the ramp in x87 extended
// arithmetic (exact here: the quotient rounded to 64 bits, stored as a double, the product
// kept at 64 bits, rounded to the nearest integer, ties to even), the entities and the
// two code types' elements, all written out again from the rules rather than shared.

#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"
#include "core/gradient.h"
#include "core/gradient_general.h"
#include "core/ramp/stops.h"
#include "core/rich_text.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64, "the model needs x87 extended precision");

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

struct Element {
    std::string_view open;   // before the six hexadecimal digits
    std::string_view middle; // between the digits and the letter's text
    std::string_view close;
};
constexpr Element htmlElement{"<font color=\"#", "\">", "</font>"};
constexpr Element bbCodeElement{"[color=#", "]", "[/color]"};

std::string_view letterText(unsigned char code)
{
    static const std::array<char, 256> bytes = [] {
        std::array<char, 256> all{};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<char>(i);
        return all;
    }();
    switch (code) {
    case 34: return "&quot;";
    case 38: return "&amp;";
    case 60: return "&lt;";
    case 62: return "&gt;";
    case 167: return "&sect;";
    case 169: return "&copy;";
    case 171: return "&laquo;";
    case 174: return "&reg;";
    case 176: return "&deg;";
    case 177: return "&plusmn;";
    case 187: return "&raquo;";
    default: return {&bytes[code], 1};
    }
}

void appendHex(std::string& out, long long value)
{
    check(value >= 0 && value <= 255, "a channel lies within 0 to 255");
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[static_cast<std::size_t>(value / 16)];
    out += digits[static_cast<std::size_t>(value % 16)];
}

// start + Round(i · step) with step = (to − from) / (n − 1) rounded to extended, stored as double.
long long channel(int from, int to, std::size_t n, std::size_t i)
{
    const volatile double step = static_cast<double>(static_cast<long double>(to - from) / static_cast<long double>(n - 1));
    const long double product = static_cast<long double>(i) * static_cast<long double>(step);
    return from + std::llrintl(product);
}

void modelSegment(std::string& out, std::string_view letters, TColor s, TColor e, std::size_t skip, const Element& element)
{
    const std::size_t n = letters.size();
    for (std::size_t i = skip; i < n; ++i) {
        const auto code = static_cast<unsigned char>(letters[i]);
        if (code == 32) {
            out += "&nbsp;\r\n";
            continue;
        }
        out += element.open;
        appendHex(out, channel(red(s), red(e), n, i));
        appendHex(out, channel(green(s), green(e), n, i));
        appendHex(out, channel(blue(s), blue(e), n, i));
        out += element.middle;
        out += letterText(code);
        out += element.close;
        out += "\r\n";
    }
}

std::string model(const GeneratorInput& in, const Element& element)
{
    std::string out;
    const std::string_view text = in.text;
    const auto p = static_cast<std::size_t>(in.position);
    if (in.threeColour && in.position != 1 && in.position != in.maximum) {
        modelSegment(out, text.substr(0, p), in.start, in.middle, 0, element);
        modelSegment(out, text.substr(p - 1), in.middle, in.end, 1, element);
    } else if (!in.threeColour) {
        modelSegment(out, text, in.start, in.end, 0, element);
    } else if (in.position == 1) {
        modelSegment(out, text, in.middle, in.end, 0, element);
    } else {
        modelSegment(out, text, in.start, in.middle, 0, element);
    }
    return out;
}

// Any number of stops: between two placed stops the model's segment, the later one leaving out
// the letter that the earlier ended on. The stops follow from the input's colours and a seed.
void checkStops(const GeneratorInput& in, std::uint32_t seed, bool bbCode)
{
    const std::string utf8 = cp1251ToUtf8(in.text);
    GradientRequest r;
    r.text = utf8;
    r.markup = bbCode ? Markup::bbcode : Markup::html;
    r.codeLines = true;
    r.encoding = OutputEncoding::windows1251;
    const std::size_t count = 2 + seed % 12;
    const TColor colours[] = {in.start, in.middle, in.end};
    std::size_t lastPin = 0;
    for (std::size_t k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        const TColor colour = colours[k % 3] ^ ((seed >> 8) & 0xFFFFFFu) * (k % 2);
        std::optional<std::size_t> pin;
        const std::size_t at = 1 + (seed >> 4) % in.text.size();
        if (k != 0 && k + 1 != count && seed % 3 == 0 && at > lastPin)
            pin = lastPin = at;
        r.stops.push_back({colour, pin});
    }
    if (checkGradient(r))
        return; // a control character or a line break, which the window's code types refuse
    std::string expected;
    const std::vector<ramp::Anchor> anchors = ramp::placeStops(r.stops, in.text.size());
    const Element& element = bbCode ? bbCodeElement : htmlElement;
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        const std::size_t a = anchors[k].letter, b = anchors[k + 1].letter;
        if (a != b)
            modelSegment(expected, std::string_view(in.text).substr(a - 1, b - a + 1), anchors[k].colour,
                         anchors[k + 1].colour, expected.empty() ? 0 : 1, element);
    }
    checkEqual(std::get<std::string>(gradientText(r)), expected, "the gradient of many stops");
}

// The copy as coloured text reads every letter back from the code, in its colour; a space
// has none. The colours themselves are the model's, checked above.
void checkReadBack(std::string_view code, std::string_view text)
{
    const std::vector<ColouredLetter> letters = colouredLetters(code);
    check(letters.size() == text.size(), "one letter read back for each letter of the text");
    for (std::size_t i = 0; i < text.size(); ++i) {
        check(letters[i].letter == text[i], "the letters read back are the text's");
        check(letters[i].coloured == (text[i] != ' '), "every letter but a space is read back coloured");
    }
}

// One input in 128 has its text repeated to a few thousand letters, past the length at which
// the ramp's products no longer fit 64 bits exactly. The choice follows a hash of the whole
// input, so mutations cannot make every input a long one and slow the search down.
bool stretches(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 128 == 0;
}

std::string stretched(std::string text, bool stretch, unsigned length)
{
    if (!stretch || text.empty())
        return text;
    const std::size_t wanted = 2049 + length % 1000;
    std::string longer;
    longer.reserve(wanted);
    while (longer.size() < wanted)
        longer.append(text, 0, std::min(text.size(), wanted - longer.size()));
    return longer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::fesetround(FE_TONEAREST);
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    GeneratorInput input;
    input.start = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    input.middle = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    input.end = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    const auto positionSeed = provider.ConsumeIntegral<std::uint32_t>();
    const auto lengthSeed = provider.ConsumeIntegral<std::uint16_t>();
    const std::string text = stretched(provider.ConsumeRemainingBytesAsString(), stretches(data, size), lengthSeed);
    const bool bbCode = (flags & 2u) != 0;

    // As the main window holds them: the slider runs from 1 to the text's length, and
    // three-colour mode is only on from three letters.
    input.text = text;
    input.maximum = static_cast<int>(text.size());
    input.position = text.empty() ? 1 : 1 + static_cast<int>(positionSeed % text.size());
    input.threeColour = (flags & 1u) != 0 && text.size() >= 3;

    const std::string code = generateCode(input, bbCode ? bbCodeType.colorFmt : htmlCodeType.colorFmt);
    if (text.size() < 2)
        return 0; // no generate action is enabled for these
    checkEqual(code, model(input, bbCode ? bbCodeElement : htmlElement), "generated code");
    if (text.find_first_of("\r\n") == std::string::npos) // no line of the text box holds these
        checkReadBack(code, text);
    checkStops(input, positionSeed ^ lengthSeed, bbCode);
    return 0;
}
