// SPDX-License-Identifier: MIT
// Any call of the C interface, with settings and error structs of any size and values, and a
// sink that may stop at any piece: it never crashes or leaks; it writes what the core's own
// writer writes, or refuses with the core's error, and has a message for every refusal.

#include <ombrix.h>

#include "core/gradient.h"
#include "core/gradient.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

// A settings struct with room behind it, as a newer caller's would have.
struct Padded {
    // Must stay the first member, with the spare bytes straight after it, so that a size 8 above
    // sizeof the settings still describes memory that belongs to this struct.
    ombrix_settings settings;
    unsigned char later[8];
};

// The settings inside borrow pointers to `stops` and `templ`, so both must outlive every call that
// reads the settings and must not grow once the pointers are taken.
struct Call {
    Padded padded{};
    std::vector<ombrix_stop> stops;
    std::string templ;
    std::string text;
    std::size_t errorSize = sizeof(ombrix_error);
    std::size_t stopAfter = 0;  // 0: the sink never stops
};

Call callOf(FuzzedDataProvider& p)
{
    Call c;
    ombrix_settings& s = c.padded.settings;
    const auto shape = p.ConsumeIntegral<std::uint8_t>();
    // Of 16 shapes, one claims 8 bytes too many and one 8 too few. Shape 0 also sets a spare byte,
    // which coreRequest() counts as invalid; shape 16 has the larger size with zeros behind it,
    // which is valid; shapes 1 and 17 are too short.
    s.size = sizeof s + (shape % 16 == 0 ? 8 : 0) - (shape % 16 == 1 ? 8 : 0);
    c.padded.later[0] = shape % 32 == 0 ? 1 : 0;
    // Both ranges reach one value past each end of what coreRequest() accepts, 0 to 9 and 0 to 2,
    // so that the refusals are tried too.
    s.markup = p.ConsumeIntegralInRange<int>(-1, 10);
    s.space = p.ConsumeIntegralInRange<int>(-1, 3);
    s.flags = p.ConsumeIntegral<std::uint8_t>();
    const auto stops = p.ConsumeIntegralInRange<std::size_t>(0, 40);
    for (std::size_t k = 0; k < stops; ++k) {
        const auto colour = p.ConsumeIntegral<std::uint32_t>();
        const auto letter = p.ConsumeIntegral<std::uint8_t>();
        // The top bit of `letter` lets a colour keep bits above the 24 of RGB. A multiple of 3
        // gives the stop a place: 129 gives letter 43 and an uncut colour, while 128 gives 0, a
        // stop without a place.
        c.stops.push_back({colour & (letter & 0x80 ? 0xFFFFFFFFu : 0xFFFFFFu), letter % 3 == 0 ? letter / 3u : 0u});
    }
    s.stops = c.stops.empty() && shape % 8 == 2 ? nullptr : c.stops.data();
    s.stop_count = c.stops.size();
    c.templ = p.ConsumeRandomLengthString(200);
    s.template_utf8 = c.templ.data();
    s.template_length = c.templ.size();
    c.errorSize = p.ConsumeIntegralInRange<std::size_t>(0, sizeof(ombrix_error) + 8);
    c.stopAfter = p.ConsumeIntegralInRange<std::size_t>(0, 3);
    // Takes all that is left of the input, so it has to come after every other draw.
    c.text = p.ConsumeRemainingBytesAsString();
    return c;
}

// What the core makes of the same call: its request, when the settings mean one.
std::optional<GradientRequest> coreRequest(const Call& c, std::vector<Stop>& stops)
{
    const ombrix_settings& s = c.padded.settings;
    // A larger struct counts only while its extra bytes are zero; testing the first is enough,
    // since callOf() sets no other.
    const bool valid = s.size >= sizeof s && (s.size == sizeof s || c.padded.later[0] == 0)
        && s.markup >= 0 && s.markup <= 9 && s.space >= 0 && s.space <= 2 && s.flags < 128
        && (s.stops != nullptr || s.stop_count == 0);
    if (!valid)
        return std::nullopt;
    for (const ombrix_stop& stop : c.stops) {
        const std::uint32_t v = stop.colour;
        stops.push_back({rgb(static_cast<int>(v >> 16), static_cast<int>(v >> 8), static_cast<int>(v)),
                         stop.letter ? std::optional<std::size_t>(stop.letter) : std::nullopt});
    }
    GradientRequest r;
    r.text = c.text;
    r.stops = stops;
    r.markup = static_cast<Markup>(s.markup);
    r.space = static_cast<RampSpace>(s.space);
    // The settings carry a template for every markup, but the request gets it for custom alone, so
    // the comparison also shows that the C interface ignores it elsewhere.
    if (r.markup == Markup::custom)
        r.customTemplate = c.templ;
    r.styles = {(s.flags & 1) != 0, (s.flags & 2) != 0, (s.flags & 4) != 0, (s.flags & 8) != 0};
    r.continuous = (s.flags & OMBRIX_CONTINUOUS) != 0;
    r.codeLines = (s.flags & OMBRIX_LINES) != 0;
    r.encoding = (s.flags & OMBRIX_WINDOWS_1251) ? OutputEncoding::windows1251 : OutputEncoding::utf8;
    return r;
}

struct Gathered {
    std::string bytes;
    std::size_t pieces = 0;
    std::size_t stopAfter = 0;
};

// The piece is kept before the answer is given, so the bytes of the stopping piece count as well.
// With stopAfter 2 the second call returns 1; a third would raise `pieces` to 3 and be noticed.
// The count is at least 1 when compared, so 0 never stops.
int gather(void* context, const char* bytes, std::size_t length)
{
    auto& g = *static_cast<Gathered*>(context);
    g.bytes.append(bytes, length);
    return ++g.pieces == g.stopAfter ? 1 : 0;
}

void checkMessages(const ombrix_error& error, const ombrix_settings& settings)
{
    for (int language : {OMBRIX_ENGLISH, OMBRIX_RUSSIAN}) {
        const std::size_t length = ombrix_message(&error, &settings, language, nullptr, 0);
        check(length > 0, "every refusal has a message");
        // Always too small for the whole message: a length of 20 gives 11 bytes, which must hold
        // 10 characters and the NUL. The filler makes a missing NUL visible.
        std::string text(length / 2 + 1, '\x7F');
        check(ombrix_message(&error, &settings, language, text.data(), text.size()) == length,
              "a cut message still tells its length");
        check(text.back() == '\0' && std::strlen(text.c_str()) == text.size() - 1, "a cut message ends in its NUL");
    }
}

} // namespace

// Works out first what the core would do, then holds ombrix_generate() to it, and only for an
// accepted request ombrix_write() too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const Call c = callOf(provider);
    const ombrix_settings& s = c.padded.settings;
    // Declared here rather than in coreRequest(), so that the stops live as long as the request
    // made from them.
    std::vector<Stop> stops;
    const std::optional<GradientRequest> request = coreRequest(c, stops);
    const std::optional<GradientError> refused = request ? checkGradient(*request) : std::nullopt;

    ombrix_error error{};
    error.size = sizeof error;
    char* out = nullptr;
    std::size_t length = 0;
    const int result = ombrix_generate(c.text.data(), c.text.size(), &s, &out, &length, &error);
    if (!request) {
        check(result == OMBRIX_INVALID_ARGUMENT && out == nullptr, "settings that mean no request are refused");
        return 0;
    }
    if (refused) {
        // The core's problems are numbered below OMBRIX_INVALID_ARGUMENT, which keeps them apart
        // from settings that mean no request.
        check(result != OMBRIX_OK && result < OMBRIX_INVALID_ARGUMENT && out == nullptr && error.problem == result,
              "a refused request is refused with a problem of the core's");
        checkMessages(error, s);
        return 0;
    }
    check(result == OMBRIX_OK && out != nullptr && out[length] == '\0', "a request the core takes is written");
    // std::get would throw on an error, but checkGradient() has already found none.
    const std::string expected = std::get<std::string>(gradientText(*request));
    checkEqual(std::string_view(out, length), expected, "the C interface's gradient");
    ombrix_free(out);

    Gathered streamed{.stopAfter = c.stopAfter};
    ombrix_error small{};
    small.size = c.errorSize;
    const int written = ombrix_write(c.text.data(), c.text.size(), &s, gather, &streamed, &small);
    // A stopAfter beyond the number of pieces is never reached, so that run must end as OMBRIX_OK
    // with the whole gradient.
    if (written == OMBRIX_STOPPED) {
        check(streamed.pieces == c.stopAfter, "the sink is never called after it stops");
        check(expected.starts_with(streamed.bytes), "what came before the stop is the gradient's start");
    } else {
        check(written == OMBRIX_OK, "a request the core takes is streamed");
        checkEqual(streamed.bytes, expected, "the C interface's streamed gradient");
    }
    return 0;
}
