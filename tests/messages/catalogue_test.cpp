// SPDX-License-Identifier: MIT
#include "messages/catalogue.h"
#include "messages/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace ombrix::messages;

namespace {

// A .mo file of the given pairs of message id and translation, in either byte order.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian = false)
{
    std::string out;
    const auto word = [&](std::uint32_t v) {
        // The cast keeps the lowest byte, so the shift decides which byte goes out first, whatever
        // the host's own order.
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    };
    const auto n = static_cast<std::uint32_t>(pairs.size());
    // Each table takes 8 bytes per pair, a length and an offset, after a header of seven words.
    // With two pairs the tables start at 28 and 44, and the strings at 60.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<std::uint32_t> table;
    // All ids go before all translations, so the one vector holds both tables in file order. An
    // offset is taken before its string is appended, and the length leaves out the closing NUL:
    // cat and dog give 3 at 60 and 3 at 64.
    for (const bool translation : {false, true}) {
        for (const auto& [id, text] : pairs) {
            const std::string& s = translation ? text : id;
            table.push_back(static_cast<std::uint32_t>(s.size()));
            table.push_back(at + static_cast<std::uint32_t>(strings.size()));
            strings += s + '\0';
        }
    }
    // Magic number, revision, count, the two table offsets, then an absent hash table's size and
    // offset. The magic is written in the chosen byte order too, which is how a reader can tell
    // the order.
    for (const std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u})
        word(v);
    for (const std::uint32_t v : table)
        word(v);
    return out + strings;
}

} // namespace

TEST(Catalogue, ReadsTranslationsInEitherByteOrder)
{
    // An explicit length keeps the NUL between plural forms, where a plain literal would end:
    // "one", NUL, "many" is 3 + 1 + 4 = 8 bytes. The ids stand in ascending order because moFile
    // does not sort them.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"", "Language: ru\n"}, {"cat", "кот"}, {std::string("one\0many", 8), std::string("один\0два\0много", 24)}};
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = moFile(pairs, bigEndian);
        const Catalogue catalogue(bytes);
        EXPECT_EQ(catalogue.size(), 2u) << bigEndian;  // the header is no message
        EXPECT_EQ(catalogue.find("cat"), "кот") << bigEndian;
        EXPECT_EQ(catalogue.find(std::string("one\0many", 8)), std::string("один\0два\0много", 24));
        EXPECT_EQ(catalogue.find("dog"), std::nullopt);
    }
}

// Whatever the bytes, a catalogue is read whole or not at all, and never out of bounds.
TEST(Catalogue, BytesCutShortOrNoCatalogueGiveAnEmptyOne)
{
    const std::string bytes = moFile({{"cat", "кот"}, {"dog", "пёс"}});
    for (std::size_t length = 0; length + 1 < bytes.size(); ++length) {  // the last byte ends the last string
        const std::string cut = bytes.substr(0, length);
        EXPECT_EQ(Catalogue(cut).size(), 0u) << length;
    }
    std::string corrupt = bytes;
    // The second entry starts at 28 + 8 = 36, with its length's low byte. The length goes from 3
    // to 127, and 64 + 127 is past the file's 82 bytes.
    corrupt[36] = '\x7F';  // the second message id's length, beyond the end
    EXPECT_EQ(Catalogue(corrupt).size(), 0u);
    EXPECT_EQ(Catalogue("not a catalogue at all, but long enough").size(), 0u);
}

TEST(Catalogue, TheBuiltInRussianCatalogueTranslatesAndEnglishIsTheId)
{
    EXPECT_GT(Catalogue(russianCatalogueBytes()).size(), 30u);
    EXPECT_EQ(translated("not enough memory for the text", Language::russian), "не хватает памяти для текста");
    EXPECT_EQ(translated("not enough memory for the text", Language::english), "not enough memory for the text");
    EXPECT_EQ(translated("no such message", Language::russian), "no such message");
}

TEST(Catalogue, PluralFormsFollowTheCount)
{
    const char* one = "the text has %s letter; it needs at least 2";
    const char* many = "the text has %s letters; it needs at least 2";
    EXPECT_EQ(translatedPlural(one, many, 1, Language::english), one);
    EXPECT_EQ(translatedPlural(one, many, 0, Language::english), many);
    EXPECT_EQ(translatedPlural(one, many, 2, Language::english), many);
    // These counts reach all three Russian forms, yet expect one text: this wording does not
    // change with the number. The %s stays unfilled.
    for (const std::size_t n : {0u, 1u, 2u, 5u, 21u})
        EXPECT_EQ(translatedPlural(one, many, n, Language::russian), "букв в тексте: %s; нужно не меньше 2") << n;
    // Russian's three forms: 1, 21, 101 (one); 2–4, 22–24 (few); the rest, 11–14 too (many)
    const std::pair<std::size_t, std::size_t> forms[] = {{1, 0}, {21, 0}, {101, 0}, {2, 1}, {4, 1}, {23, 1},
                                                         {0, 2}, {5, 2}, {11, 2}, {12, 2}, {14, 2}, {111, 2}, {25, 2}};
    // The last two digits decide before the last one: 111 ends in 11 and takes form 2, while 101
    // and 21 take form 0.
    for (const auto& [n, form] : forms)
        EXPECT_EQ(russianPluralForm(n), form) << n;
}

TEST(Format, FillsTheValuesInOrderOrByNumber)
{
    const struct {
        const char* pattern;
        const char* filled;
    } rows[] = {
        {"%s takes %s", "a takes b"},
        {"%2$s, then %1$s", "b, then a"},
        {"100%% of %s", "100% of a"},
        {"%%s stays", "%s stays"},
        {"%s %s %s", "a b %s"},    // no third value: the directive stays
        {"%3$s and %0$s", "%3$s and %0$s"},
        {"a lone % at the end %", "a lone % at the end %"},
        {"%d is no directive", "%d is no directive"},
    };
    // Every row gets the same two values, so %3$s has none to take, and %0$s stays because
    // numbering starts at 1.
    for (const auto& row : rows)
        EXPECT_EQ(formatted(row.pattern, {"a", "b"}), row.filled) << row.pattern;
}
