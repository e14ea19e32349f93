// SPDX-License-Identifier: MIT
#include "core/generator.h"

#include "core/hex.h"
#include "core/cp1251.h"
#include "core/entities.h"
#include "core/ramp/colour_ramp.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace ombrix {
namespace {

constexpr std::string_view spaceLine = "&nbsp;\r\n";
constexpr std::string_view lineEnd = "\r\n";

// A blank's line in the form: with its line end or without.
std::string_view spaceLineOf(CodeForm form) { return form.lineEnds ? spaceLine : spaceLine.substr(0, 6); }
constexpr std::size_t longestEntity = 8;
static_assert(std::all_of(charEntities.begin(), charEntities.end(),
                          [](const CharEntity& e) { return e.text.size() <= longestEntity; }));

// What each byte of the text turns into, apart from its colour. A letter that is written as
// more than its one byte (an entity, or a UTF-8 sequence) is written as an entity is.
struct Letters {
    enum Kind : std::uint8_t { Plain, Space, Entity };
    std::array<Kind, 256> kind{};
    std::array<std::array<char, longestEntity>, 256> entity{};  // the letter's text, padded
    std::array<std::uint8_t, 256> entityLength{};

    explicit Letters(bool utf8)
    {
        for (std::size_t code = 0; code < kind.size(); ++code) {
            const char letter = static_cast<char>(code);
            const std::string_view text = CharToHTML(letter);
            if (utf8 && text.size() == 1 && code >= 0x80)
                entityLength[code] = static_cast<std::uint8_t>(cp1251ToUtf8(text, entity[code].data()));
            else
                entityLength[code] = static_cast<std::uint8_t>(std::copy(text.begin(), text.end(), entity[code].begin()) - entity[code].begin());
            kind[code] = code == ' ' ? Space : entityLength[code] == 1 ? Plain : Entity;
        }
    }

    std::string_view text(unsigned char letter) const { return {entity[letter].data(), entityLength[letter]}; }

    static const Letters& get(bool utf8)
    {
        static const Letters codePage(false);
        static const Letters unicode(true);
        return utf8 ? unicode : codePage;
    }
};

// Two upper-case hexadecimal digits for every byte, and the same eight times over.
struct HexPairs {
    std::array<std::array<char, 2>, 256> pair{};
    std::array<std::array<char, 16>, 256> eight{};
    constexpr HexPairs()
    {
        constexpr std::string_view digits = hexDigits;
        for (std::size_t v = 0; v < pair.size(); ++v) {
            pair[v] = {digits[v >> 4], digits[v & 0xFu]};
            for (std::size_t i = 0; i < eight[v].size(); ++i)
                eight[v][i] = pair[v][i % 2];
        }
    }
};
constexpr HexPairs hexPairs;

// The ramp gives every channel a value between its two ends, which are bytes; the mask keeps
// the tables' indices in range by construction.
std::size_t byteOf(int value) { return static_cast<std::size_t>(value) & 0xFFu; }
const char* hexOf(int value) { return hexPairs.pair[byteOf(value)].data(); }
const char* eightHexOf(int value) { return hexPairs.eight[byteOf(value)].data(); }

// Writes finished lines into a buffer that stays in the cache and hands them on in chunks,
// so each line can be written with fixed-size copies that run past its end.
template <class Sink>
class Chunks {
public:
    static constexpr std::size_t capacity = 16384;
    static constexpr std::size_t slack = 512;  // the most that a line's copies write past its end

    explicit Chunks(Sink& sink) : sink_(sink) {}
    Chunks(const Chunks&) = delete;
    Chunks& operator=(const Chunks&) = delete;

    char* begin() { return buffer_; }
    void flush(const char* end)
    {
        sink_(buffer_, static_cast<std::size_t>(end - buffer_));
    }

private:
    Sink& sink_;
    alignas(64) char buffer_[capacity + slack];
};

// The lines of a template with the fixed layout, copied in pieces of W bytes.
template <std::size_t W>
class FixedLines {
public:
    static bool fits(const ColourTemplate::FixedLayout& f)
    {
        return f.prefix.size() + 6 + f.middle.size() + 1 + f.suffix.size() + 2 <= W;
    }

    FixedLines(const ColourTemplate::FixedLayout& f, CodeForm form)
        : hexAt_(f.prefix.size()), letterAt_(hexAt_ + 6 + f.middle.size()),
          tailLength_(f.suffix.size() + (form.lineEnds ? lineEnd.size() : 0)),
          plainLength_(letterAt_ + 1 + tailLength_), spaceLength_(spaceLineOf(form).size())
    {
        char* at = std::copy(f.prefix.begin(), f.prefix.end(), line_.data());
        at = std::copy(f.middle.begin(), f.middle.end(), at + 6);
        std::copy(f.suffix.begin(), f.suffix.end(), tail_.data());
        std::memcpy(tail_.data() + f.suffix.size(), lineEnd.data(), lineEnd.size());
        std::memcpy(at + 1, tail_.data(), tailLength_);
    }

    std::size_t plainLength() const { return plainLength_; }
    std::size_t spaceLength() const { return spaceLength_; }
    std::size_t longestLine() const { return std::max(spaceLine.size(), plainLength_ - 1 + longestEntity); }

    /** Puts the channel's two digits into the line that every letter copies. */
    void setColour(int channel, int value) { std::memcpy(line_.data() + hexAt_ + 2 * channel, hexOf(value), 2); }

    /** Where the colour's digits stand in a line written at `line`. */
    char* digitsOf(char* line) const { return line + hexAt_; }

    /** Writes the line of one letter in the current colour; returns its end. */
    char* write(char* at, unsigned char letter, const Letters& letters) const
    {
        switch (letters.kind[letter]) {
        case Letters::Plain:
            std::memcpy(at, line_.data(), W);
            at[letterAt_] = static_cast<char>(letter);
            return at + plainLength_;
        case Letters::Space:
            std::memcpy(at, spaceLine.data(), spaceLine.size());
            return at + spaceLength_;
        case Letters::Entity:
            break;
        }
        std::memcpy(at, line_.data(), W);
        at += letterAt_;
        std::memcpy(at, letters.entity[letter].data(), longestEntity);
        at += letters.entityLength[letter];
        std::memcpy(at, tail_.data(), W);
        return at + tailLength_;
    }

private:
    std::array<char, W> line_{};
    std::array<char, W> tail_{};
    std::size_t hexAt_;
    std::size_t letterAt_;
    std::size_t tailLength_;
    std::size_t plainLength_;
    std::size_t spaceLength_;
};

// How much longer than a plain letter's line each letter's line is: a blank's is shorter, an
// entity's longer. In the code page, comparisons with the few special codes, sixteen letters at
// a time where the processor has SSE2; in UTF-8, where most letters from 0x80 up are longer
// too, a table of every byte's difference.
class LineDeltas {
public:
    LineDeltas(std::size_t plainLength, std::size_t spaceLength, const Letters& letters, bool utf8)
        : spaceDelta_(static_cast<std::int8_t>(static_cast<int>(spaceLength) - static_cast<int>(plainLength))),
          byTable_(utf8)
    {
        for (std::size_t code = 0; byTable_ && code < table_.size(); ++code)
            table_[code] = static_cast<std::int8_t>(letters.kind[code] == Letters::Space ? spaceDelta_ : letters.entityLength[code] - 1);
    }

    std::int64_t sum(const unsigned char* text, std::size_t count) const
    {
        if (byTable_) {
            std::int64_t total = 0;
            for (std::size_t i = 0; i < count; ++i)
                total += table_[text[i]];
            return total;
        }
        std::int64_t total = 0;
        std::size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
        __m128i sums = zero;
        for (; i + 16 <= count; i += 16) {
            const __m128i letters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            __m128i d = _mm_and_si128(_mm_cmpeq_epi8(letters, _mm_set1_epi8(' ')), _mm_set1_epi8(spaceDelta_));
            for (const CharEntity& e : charEntities) {
                const __m128i hit = _mm_cmpeq_epi8(letters, _mm_set1_epi8(static_cast<char>(e.code)));
                d = _mm_add_epi8(d, _mm_and_si128(hit, _mm_set1_epi8(static_cast<char>(e.text.size() - 1))));
            }
            // Each lane's signed delta, biased by 128 to add as unsigned bytes.
            sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_xor_si128(d, bias), zero));
            total -= 16 * 128;
        }
        total += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
#endif
        for (; i < count; ++i)
            total += of(text[i]);
        return total;
    }

private:
    int of(unsigned char letter) const
    {
        int d = letter == ' ' ? spaceDelta_ : 0;
        for (const CharEntity& e : charEntities)
            d += letter == e.code ? static_cast<int>(e.text.size()) - 1 : 0;
        return d;
    }

    std::int8_t spaceDelta_;
    bool byTable_;
    std::array<std::int8_t, 256> table_{};
};

// Exactly what a segment writes with a fixed-layout template.
template <std::size_t W>
std::size_t fixedSize(const Segment& segment, const FixedLines<W>& lines, CodeForm form)
{
    const std::size_t plainLength = lines.plainLength();
    const std::string_view letters = segment.letters;
    if (letters.size() < 2 || segment.skip >= letters.size())
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(letters.data()) + segment.skip;
    const std::size_t written = letters.size() - segment.skip;
    const LineDeltas deltas(plainLength, lines.spaceLength(), Letters::get(form.utf8), form.utf8);
    const std::int64_t delta = deltas.sum(text, written);
    return static_cast<std::size_t>(static_cast<std::int64_t>(written * plainLength) + delta);
}

// A long segment, whose channels change at most every few letters: walk from change to change.
template <std::size_t W, class Sink>
void writeByChanges(const Segment& segment, const ColourRamp& ramp, FixedLines<W>& lines, const Letters& table,
                    Sink& sink)
{
    const auto* text = reinterpret_cast<const unsigned char*>(segment.letters.data());
    const auto end = static_cast<std::int64_t>(segment.letters.size());
    std::array<ChannelChange, 3> next{};
    for (int c = 0; c < 3; ++c) {
        const int value = ramp.value(c, segment.skip);
        lines.setColour(c, value);
        next[c] = ramp.nextChange(c, segment.skip, value);
    }
    std::int64_t nextAny = std::min({next[0].position, next[1].position, next[2].position});
    Chunks<Sink> chunks(sink);
    const auto perChunk = static_cast<std::int64_t>(Chunks<Sink>::capacity / lines.longestLine());
    for (std::int64_t first = segment.skip; first < end; first += perChunk) {
        char* at = chunks.begin();
        const std::int64_t last = std::min(end, first + perChunk);
        for (std::int64_t i = first; i < last; ++i) {
            if (i == nextAny) {
                for (int c = 0; c < 3; ++c) {
                    if (next[c].position == i) {
                        lines.setColour(c, next[c].value);
                        next[c] = ramp.nextChange(c, i, next[c].value);
                    }
                }
                nextAny = std::min({next[0].position, next[1].position, next[2].position});
            }
            at = lines.write(at, text[i], table);
        }
        chunks.flush(at);
    }
}

// Each channel's two digits at every position of a ramp shorter than ColourRamp::exactLimit,
// filled run by run: eight positions at a time from each change on, the next run writing over
// what went past the end of the last.
class ShortRampDigits {
public:
    explicit ShortRampDigits(const ColourRamp& ramp)
    {
        for (int c = 0; c < 3; ++c)
            fill(ramp, c);
    }

    /** Writes the colour's six digits at position `i` to `hex`. */
    void write(char* hex, std::int64_t i) const
    {
        const auto at = static_cast<std::size_t>(i);
        std::memcpy(hex, &pairs_[0][at], 2);
        std::memcpy(hex + 2, &pairs_[1][at], 2);
        std::memcpy(hex + 4, &pairs_[2][at], 2);
    }

private:
    void fill(const ColourRamp& ramp, int channel)
    {
        std::uint16_t* const pairs = pairs_[static_cast<std::size_t>(channel)].data();
        const ExactChanges changes = ramp.exactChanges(channel);
        const std::int64_t end = ramp.span() + 1;
        if (changes.longestRun() <= 8) {  // one store per change
            changes.forEach(end, [pairs](std::int64_t at, int value) { std::memcpy(pairs + at, eightHexOf(value), 16); });
            return;
        }
        std::int64_t from = 0;
        const char* eight = nullptr;
        const auto run = [&](std::int64_t to) {
            for (std::int64_t i = from; i < to; i += 8)
                std::memcpy(pairs + i, eight, 16);
        };
        changes.forEach(end, [&](std::int64_t at, int value) {
            run(at);
            from = at;
            eight = eightHexOf(value);
        });
        run(end);
    }

    std::array<std::array<std::uint16_t, ColourRamp::exactLimit + 8>, 3> pairs_;
};

// A short segment: every letter's digits from the filled runs. A blank's line has no digits:
// they go just past its end, where the next line overwrites them.
template <std::size_t W, class Sink>
void writeShort(const Segment& segment, const ColourRamp& ramp, const FixedLines<W>& shared, const Letters& table,
                Sink& sink)
{
    // A copy of our own, which the stores through char pointers cannot alias, so that the
    // compiler keeps the line and its lengths in registers.
    const FixedLines<W> lines = shared;
    const auto* text = reinterpret_cast<const unsigned char*>(segment.letters.data());
    const auto end = static_cast<std::int64_t>(segment.letters.size());
    const ShortRampDigits digits(ramp);
    Chunks<Sink> chunks(sink);
    const auto perChunk = static_cast<std::int64_t>(Chunks<Sink>::capacity / lines.longestLine());
    for (std::int64_t first = segment.skip; first < end; first += perChunk) {
        char* at = chunks.begin();
        const std::int64_t last = std::min(end, first + perChunk);
        for (std::int64_t i = first; i < last; ++i) {
            const unsigned char letter = text[i];
            char* const line = at;
            at = lines.write(at, letter, table);
            digits.write(table.kind[letter] == Letters::Space ? at : lines.digitsOf(line), i);
        }
        chunks.flush(at);
    }
}

template <std::size_t W, class Sink>
void writeFixed(const Segment& segment, const ColourTemplate::FixedLayout& layout, CodeForm form, Sink& sink)
{
    if (segment.letters.size() < 2 || segment.skip >= segment.letters.size())
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(segment.letters.size() - 1));
    FixedLines<W> lines(layout, form);
    const Letters& table = Letters::get(form.utf8);
    if (ramp.span() < ColourRamp::exactLimit)
        writeShort(segment, ramp, lines, table, sink);
    else
        writeByChanges(segment, ramp, lines, table, sink);
}

// Any other template: the general interpreter, one letter at a time.
template <class Sink>
void writeGeneral(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form, Sink& sink)
{
    const std::string_view letters = segment.letters;
    if (letters.size() < 2)
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(letters.size() - 1));
    const std::size_t longestLine = std::max(spaceLine.size(), colorFmt.longest(longestEntity) + 2);
    std::string chunk(std::max<std::size_t>(Chunks<Sink>::capacity, longestLine), '\0');
    const Letters& table = Letters::get(form.utf8);
    const std::string_view space = spaceLineOf(form);
    const std::string_view ending = form.lineEnds ? lineEnd : std::string_view();
    char* at = chunk.data();
    for (std::size_t i = segment.skip; i < letters.size(); ++i) {
        if (static_cast<std::size_t>(chunk.data() + chunk.size() - at) < longestLine) {
            sink(chunk.data(), static_cast<std::size_t>(at - chunk.data()));
            at = chunk.data();
        }
        const auto letter = static_cast<unsigned char>(letters[i]);
        if (letter == ' ') {
            at = std::copy(space.begin(), space.end(), at);
            continue;
        }
        const auto k = static_cast<std::int64_t>(i);
        at = colorFmt.write(at, ramp.red(k), ramp.green(k), ramp.blue(k), table.text(letter));
        at = std::copy(ending.begin(), ending.end(), at);
    }
    sink(chunk.data(), static_cast<std::size_t>(at - chunk.data()));
}

// Writes one segment with the fastest writer that the template allows.
template <class Sink>
void writeSegment(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form, Sink& sink)
{
    const std::optional<ColourTemplate::FixedLayout> layout = colorFmt.fixedLayout();
    if (layout && FixedLines<32>::fits(*layout))
        writeFixed<32>(segment, *layout, form, sink);
    else if (layout && FixedLines<64>::fits(*layout))
        writeFixed<64>(segment, *layout, form, sink);
    else
        writeGeneral(segment, colorFmt, form, sink);
}

std::size_t segmentSize(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form)
{
    const std::optional<ColourTemplate::FixedLayout> layout = colorFmt.fixedLayout();
    if (layout && FixedLines<64>::fits(*layout))
        return fixedSize(segment, FixedLines<64>(*layout, form), form);
    std::size_t size = 0;
    auto count = [&size](const char*, std::size_t bytes) { size += bytes; };
    writeGeneral(segment, colorFmt, form, count);
    return size;
}

// The template read in the form's encoding, so that its own text comes out in it too.
ColourTemplate templateFor(std::string_view colorFmt, CodeForm form)
{
    return form.utf8 ? ColourTemplate(cp1251ToUtf8(colorFmt)) : ColourTemplate(colorFmt);
}

} // namespace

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
    code.reserve(code.size() + segmentSize(segment, colorFmt, {}));
    auto append = [&code](const char* bytes, std::size_t size) { code.append(bytes, size); };
    writeSegment(segment, colorFmt, {}, append);
}

std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt)
{
    return codeSize(input, colorFmt, CodeForm{});
}

char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt)
{
    return writeCode(out, input, colorFmt, CodeForm{});
}

std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt, CodeForm form)
{
    const ColourTemplate format = templateFor(colorFmt, form);
    std::size_t size = 0;
    for (const Segment& segment : splitSegments(input))
        size += segmentSize(segment, format, form);
    return size;
}

char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt, CodeForm form)
{
    const ColourTemplate format = templateFor(colorFmt, form);
    auto copy = [&out](const char* bytes, std::size_t size) {
        std::memcpy(out, bytes, size);
        out += size;
    };
    for (const Segment& segment : splitSegments(input))
        writeSegment(segment, format, form, copy);
    return out;
}

void writeCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form,
               const std::function<void(std::string_view)>& sink)
{
    const ColourTemplate format = templateFor(colorFmt, form);
    auto hand = [&sink](const char* bytes, std::size_t size) {
        if (size != 0)
            sink(std::string_view(bytes, size));
    };
    for (const Segment& segment : splitSegments(input))
        writeSegment(segment, format, form, hand);
}

std::string generateCode(const GeneratorInput& input, std::string_view colorFmt)
{
    const ColourTemplate format(colorFmt);
    const std::vector<Segment> segments = splitSegments(input);
    std::size_t size = 0;
    for (const Segment& segment : segments)
        size += segmentSize(segment, format, {});
    std::string code;
    code.reserve(size);
    auto append = [&code](const char* bytes, std::size_t count) { code.append(bytes, count); };
    for (const Segment& segment : segments)
        writeSegment(segment, format, {}, append);
    return code;
}

} // namespace ombrix
