// SPDX-License-Identifier: MIT
// Any request through the gradient core: a refused one names its problem and writes nothing;
// a written one has the size it was measured at, in every way of writing it, and the letters
// read back from JSON (by a small reader of our own) and from MiniMessage are the text's.

#include "core/cp1251.h"
#include "core/gradient.h"
#include "core/gradient_general.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

// A strict reader of the JSON that the core writes: it checks the syntax and gathers the
// "text" of every object and every bare string, in order.
class JsonText {
public:
    // Keeps only a view, so the JSON passed in must outlive the reader.
    explicit JsonText(std::string_view json) : json_(json) {}

    // Meant for one call per object: at_ and text_ carry on from where they stand and are not
    // reset.
    std::string read()
    {
        // A bare string at the top level counts as text too, hence true.
        value(true);
        check(at_ == json_.size(), "nothing follows the JSON value");
        return text_;
    }

private:
    // Steps past the character it returns, so a caller that only wants to peek reads json_.at(at_)
    // instead.
    char next()
    {
        check(at_ < json_.size(), "the JSON does not end early");
        return json_[at_++];
    }

    // Starts on the opening quote and leaves at_ just past the closing one; serves keys and values
    // alike.
    std::string string()
    {
        check(next() == '"', "a JSON string starts with a quote");
        std::string s;
        for (char c = next(); c != '"'; c = next()) {
            // Without the cast, bytes of UTF-8 from 0x80 up would be negative where char is signed
            // and fail the check.
            check(static_cast<unsigned char>(c) >= 0x20, "no raw control character in a JSON string");
            if (c != '\\') {
                s += c;
                continue;
            }
            const char e = next();
            check(e == '"' || e == '\\' || e == 'n' || e == 'r', "only the escapes the core writes");
            // A quote or a backslash stands for itself; n and r become the control characters.
            s += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        }
        return s;
    }

    // Recursive descent over one value, with at_ on its first character at entry and just past its
    // end on return. The flag matters only to a string standing here directly: the elements of an
    // array count as text again, and an object decides by each key.
    void value(bool textual)
    {
        const char c = json_.at(at_);
        if (c == '"') {
            const std::string s = string();
            if (textual)
                text_ += s;
        } else if (c == '[') {
            ++at_;
            // A trailing comma fails: after it value() meets the bracket, which starts no value.
            // In an object, string() fails on the brace in the same way.
            for (bool first = true; json_.at(at_) != ']'; first = false) {
                if (!first)
                    check(next() == ',', "array elements are separated by commas");
                value(true);
            }
            ++at_;
        } else if (c == '{') {
            ++at_;
            for (bool first = true; json_.at(at_) != '}'; first = false) {
                if (!first)
                    check(next() == ',', "object members are separated by commas");
                const std::string key = string();
                check(next() == ':', "a key is followed by a colon");
                value(key == "text");
            }
            ++at_;
        } else {
            // Near the end compare takes the shorter rest, which is unequal to the word, so a
            // cut-off value fails here.
            check(json_.compare(at_, 4, "true") == 0, "the only other value is true");
            at_ += 4;
        }
    }

    std::string_view json_;
    std::size_t at_ = 0;
    std::string text_;
};

// MiniMessage's plain text: tags left out, \< and \\ read back.
std::string miniMessageText(std::string_view mm)
{
    std::string text;
    for (std::size_t i = 0; i < mm.size(); ++i) {
        // The escaped character is taken together with its backslash, so an escaped < never starts
        // a tag. A backslash before any other character is kept as a letter.
        if (mm[i] == '\\' && i + 1 < mm.size() && (mm[i + 1] == '<' || mm[i + 1] == '\\')) {
            text += mm[++i];
        } else if (mm[i] == '<') {
            const std::size_t close = mm.find('>', i);
            check(close != std::string_view::npos, "every tag is closed");
            // The loop's own increment then steps past the bracket.
            i = close;
        } else {
            text += mm[i];
        }
    }
    return text;
}

// The text with every line break (CR LF, CR) as one LF, as JSON writes them.
std::string withLineFeeds(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // CR LF gives one LF, while CR CR LF gives two. An LF on its own was copied above.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order of the draws below fixes which bytes become which field; changing it gives saved
    // inputs another meaning.
    FuzzedDataProvider provider(data, size);
    GradientRequest r;
    r.markup = static_cast<Markup>(provider.ConsumeIntegralInRange<int>(0, 9));
    r.space = static_cast<RampSpace>(provider.ConsumeIntegralInRange<int>(0, 2));
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    r.styles = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
    r.continuous = (flags & 16) != 0;
    r.codeLines = (flags & 32) != 0;
    r.encoding = (flags & 64) != 0 ? OutputEncoding::windows1251 : OutputEncoding::utf8;
    r.textEncoding = (flags & 128) != 0 ? CharacterEncoding::windows1251 : CharacterEncoding::utf8;
    const auto stops = provider.ConsumeIntegralInRange<std::size_t>(0, 70);
    for (std::size_t k = 0; k < stops; ++k) {
        const auto colour = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
        const auto pin = provider.ConsumeIntegral<std::uint8_t>();
        // A quarter of the byte values pin the stop: 8 pins it to 2, 9 leaves it free. Pins run
        // from 0 to 63, in no order and regardless of the text's length.
        r.stops.push_back({colour, pin % 4 == 0 ? std::optional<std::size_t>(pin / 4) : std::nullopt});
    }
    const std::string customTemplate = provider.ConsumeRandomLengthString(400);
    r.customTemplate = customTemplate;
    const std::string text = provider.ConsumeRemainingBytesAsString();
    r.text = text;

    const std::optional<GradientError> error = checkGradient(r);
    // Both ways of writing run before the verdict is looked at, so a refusal is tested on each of
    // them too.
    auto result = gradientText(r);
    std::string streamed;
    const auto gather = [&streamed](std::string_view piece) { streamed += piece; };
    const std::optional<GradientError> refused = writeGradient(r, gather);
    if (error) {
        const auto* given = std::get_if<GradientError>(&result);
        check(given && *given == *error, "a refused request returns its own error");
        // Equal optionals mean the very same error, not merely that both refused.
        check(refused == error && streamed.empty(), "a refused request hands nothing over");
        return 0;
    }
    check(!refused, "a request that checks is written");
    const std::string whole = std::get<std::string>(std::move(result));
    checkEqual(streamed, whole, "the streamed gradient");
    std::string general;
    // Called directly, so that its output is compared for every accepted request.
    check(!writeGeneralGradient(r, [&general](std::string_view piece) { general += piece; }), "the general path writes it");
    checkEqual(general, whole, "the general path's gradient");
    // What the letters read back as: the text in UTF-8.
    const std::string letters = r.textEncoding == CharacterEncoding::windows1251 ? cp1251ToUtf8(text) : text;
    // Only the expected side is normalised, so a CR read back from the JSON would fail the
    // comparison.
    if (r.markup == Markup::json)
        checkEqual(JsonText(whole).read(), withLineFeeds(letters), "the letters read back from JSON");
    if (r.markup == Markup::minimessage && !r.styles.bold && !r.styles.italic && !r.styles.underline && !r.styles.strikethrough)
        checkEqual(miniMessageText(whole), letters, "the letters read back from MiniMessage");
    return 0;
}
