// SPDX-License-Identifier: MIT
// The letters stage: UTF-8 text cut into extended grapheme clusters.
#include "core/letters/cluster_record.h"
#include "core/letters/graphemes.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <unicode/ubrk.h>
#include <unicode/utf8.h>
#include <unicode/utext.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace ombrix::letters;

namespace {

// Copies each cluster out of the two pointers that forEachCluster passes, with no run callback
// given, so a run also comes as single clusters. The other tests measure this cut against
// Unicode's file, the table below and ICU, and the record test then takes it as its expected
// value.
std::vector<std::string> clustersOf(std::string_view text)
{
    std::vector<std::string> clusters;
    forEachCluster(text, [&clusters](const char* b, const char* e) { clusters.emplace_back(b, e); });
    return clusters;
}

// The clusters as the record of their cut replays them, a run's letters one by one.
std::vector<std::string> replayedClusters(std::string_view text, std::size_t limit)
{
    ClusterRecord record(text, limit);
    // With a second callback the same cut may hand over a whole stretch of letters at once, and
    // the record must take both forms.
    forEachCluster(text, [&record](const char* b, const char* e) { record.cluster(b, e); },
                   [&record](const char* b, const char* e) { record.run(b, e); });
    // The cut must be closed before it is replayed.
    record.finish();
    std::vector<std::string> clusters;
    // The byte where the next replayed piece must begin. Both callbacks check it and move it to
    // their end, so a gap, an overlap or a pointer outside the text fails even where the strings
    // would compare equal.
    const char* next = text.data();
    record.replay(
        [&](const char* b, const char* e) {
            EXPECT_EQ(b, next);
            clusters.emplace_back(b, e);
            next = e;
        },
        [&](const char* b, const char* e) {
            EXPECT_EQ(b, next);
            // In a run each letter is one character, so the lead byte's length is the whole step:
            // four bytes of two Cyrillic letters give two strings of two bytes.
            for (const char* p = b; p != e; p += sequenceLength(*p))
                clusters.emplace_back(p, p + sequenceLength(*p));
            next = e;
        });
    // The pieces were adjacent from the first byte; this shows that they also reach the last one.
    EXPECT_EQ(next, text.data() + text.size());
    return clusters;
}

// ICU's own cut of the whole text, without the shortcut.
std::vector<std::string> icuClustersOf(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    // ICU reads the string in place, so it must outlive the iterator's use. Over UTF-8 the
    // boundaries are byte offsets, which is why they can go straight to substr below.
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(bi, ut, &status);
    // ICU calls do nothing once the status holds a failure, so one check covers all three steps.
    EXPECT_TRUE(U_SUCCESS(status));
    std::vector<std::string> clusters;
    std::int32_t from = ubrk_first(bi);
    // Each pair of neighbouring boundaries is one cluster: "a\r\n" has 0, 1 and 3, which give "a"
    // and "\r\n". Empty text ends at once with no cluster.
    for (std::int32_t to = ubrk_next(bi); to != UBRK_DONE; from = to, to = ubrk_next(bi))
        clusters.push_back(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    utext_close(ut);
    ubrk_close(bi);
    return clusters;
}

// Encodes with ICU's own macro: the core only decodes UTF-8.
void appendUtf8(std::string& out, char32_t c)
{
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    // The macro checks neither the character nor the room, but four bytes hold any character. It
    // also encodes a surrogate, D800 as ED A0 80, and the break test finds such cases by those
    // bytes.
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(bytes, static_cast<std::size_t>(length));
}

constexpr const char* breakTest = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";

// One line of Unicode's test file: "÷ 0020 × 0308 ÷" is one cluster of two characters.
std::vector<std::string> expectedClusters(const std::string& line, std::string& text)
{
    std::vector<std::string> clusters;
    // Without a '#' find gives npos, and substr then keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    std::string current;
    while (words >> word) {
        if (word == "\xC3\xB7") {  // ÷
            // The division sign that opens a line finds nothing gathered, so it adds no empty
            // cluster. Only a later sign stores one, so a line must end with the sign or its last
            // cluster is lost.
            if (!current.empty())
                clusters.push_back(current);
            current.clear();
        } else if (word != "\xC3\x97") {  // ×
            std::string character;
            appendUtf8(character, static_cast<char32_t>(std::stoul(word, nullptr, 16)));
            current += character;
            text += character;
        }
    }
    return clusters;
}

TEST(Graphemes, EveryCaseOfUnicodesOwnBreakTest)
{
    std::ifstream file(breakTest);
    if (!file)
        GTEST_SKIP() << breakTest << " is missing: install Debian's unicode-data package";
    std::string line;
    int cases = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string text;
        const std::vector<std::string> expected = expectedClusters(line, text);
        // Surrogates cannot be UTF-8: those cases test UTF-16 readers only.
        if (text.find("\xED\xA0") != std::string::npos || text.find("\xED\xB0") != std::string::npos)
            continue;
        EXPECT_EQ(clustersOf(text), expected) << line;
        ++cases;
    }
    // A file that is empty or holds only comments would otherwise pass with nothing compared.
    EXPECT_GT(cases, 500);
}

struct Whole {
    const char* what;
    const char* text;
    std::vector<std::string> clusters;
};

class WholeClusters : public testing::TestWithParam<Whole> {};

TEST_P(WholeClusters, StayOneLetter)
{
    EXPECT_EQ(clustersOf(GetParam().text), GetParam().clusters);
}

// The rows check splits as well as joins: four regional indicators make two flags, not one
// cluster, and a carriage return stays with a line feed but not with a letter.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WholeClusters,
    testing::Values(
        Whole{"emoji with a skin tone", "a\U0001F44B\U0001F3FDb", {"a", "\U0001F44B\U0001F3FD", "b"}},
        Whole{"ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467!", {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "!"}},
        Whole{"two flags", "\U0001F1F7\U0001F1FA\U0001F1E9\U0001F1EA", {"\U0001F1F7\U0001F1FA", "\U0001F1E9\U0001F1EA"}},
        Whole{"Cyrillic e with a combining acute", "\u0435\u0301\u0436", {"\u0435\u0301", "\u0436"}},
        Whole{"Hangul syllables and jamo", "\uD55C\u1100\u1161\u11A8", {"\uD55C", "\u1100\u1161\u11A8"}},
        Whole{"a Devanagari conjunct (ICU keeps the aksara whole)", "\u0915\u094D\u0937\u093F a", {"\u0915\u094D\u0937\u093F", " ", "a"}},
        Whole{"line ends", "a\r\nb\rc\n", {"a", "\r\n", "b", "\r", "c", "\n"}},
        Whole{"keycap", "1\uFE0F\u20E3x", {"1\uFE0F\u20E3", "x"}}),
    ombrix::testing_rows::ByWhat());

// The shortcut around ICU gives ICU's cut of the whole text, whatever the characters' mix.
TEST(Graphemes, EqualIcusCutOfTheWholeText)
{
    const char32_t pieces[] = {'a', ' ', '\n', '\r', 0x0301, 0x200D, 0x1F468, 0x1F3FD, 0x1F1F7, 0x1F1FA, 0x0915,
                               0x094D, 0x093F, 0x1100, 0x1161, 0x11A8, 0xD55C, 0x0435, 0xFE0F, 0x00A9, 0x0600};
    // The fixed seed gives the same texts in every run, so a failing one comes back.
    std::mt19937 random(15);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            appendUtf8(text, pieces[random() % std::size(pieces)]);
        ASSERT_EQ(clustersOf(text), icuClustersOf(text)) << text;
    }
}

// The record gives the cut it was made from wherever its limit ends it (also between CR and LF,
// before a joining mark, inside a long run of letters of several bytes, inside or after a
// cluster longer than a byte can say).
TEST(Graphemes, ARecordReplaysTheCutWhereverItEnds)
{
    // After the loop this is one cluster of 141 bytes, a letter with 70 two-byte marks, while the
    // other two strings are 70 clusters each, of 140 and 210 bytes.
    std::string longCluster = "e";
    std::string twoByteLetters;
    std::string threeByteLetters;
    for (int i = 0; i < 70; ++i) {
        longCluster += "\u0301";
        twoByteLetters += "\u0436";
        threeByteLetters += "\u4E2D";
    }
    const std::string pieces[] = {"a", " ", "\r", "\n", "\r\n", "\u0301", "\u200D", "\U0001F468", "\U0001F1F7",
                                  "\u1100", "\u1161", "\uD55C", "\u0435", longCluster,
                                  std::string(130, 'x'), twoByteLetters, threeByteLetters};
    std::mt19937 random(26);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % std::size(pieces)];
        // Pieces can merge where they meet, such as "\r" before "\n" or a mark after a letter, so
        // the expected clusters come from the joined text and not from the list of pieces.
        const std::vector<std::string> expected = clustersOf(text);
        // Stepping through each small limit moves the record's end across the start of the same
        // text, so it falls at many different places; the default limit follows as the ordinary
        // case.
        for (std::size_t limit = 0; limit < 48; ++limit)
            ASSERT_EQ(replayedClusters(text, limit), expected) << "limit " << limit << ": " << text;
        ASSERT_EQ(replayedClusters(text, ClusterRecord::defaultLimit), expected) << text;
    }
}

} // namespace
