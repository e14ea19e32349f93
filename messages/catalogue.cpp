// SPDX-License-Identifier: MIT
#include "messages/catalogue.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace ombrix::messages {
namespace {

// Reads a compiled gettext catalogue into a map from message id to translation and answers lookups
// from it. Words reads the file's numbers within bounds, the Catalogue constructor walks the two
// string tables with it, and translated and translatedPlural search the one Russian catalogue,
// falling back to the English they were given. The map holds views into the catalogue's bytes, so
// the texts are not copied.
constexpr std::uint32_t moMagic = 0x950412de;

std::uint32_t byteSwapped(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// The 32-bit words of a .mo file, in the byte order its magic number shows.
class Words {
public:
    explicit Words(std::string_view bytes) : bytes_(bytes)
    {
        // The order matters: this read runs while swapped_ is still false and sees the raw word,
        // while the next one already swaps, so valid_ comes out true for either byte order.
        swapped_ = read(0) == byteSwapped(moMagic);
        valid_ = read(0) == moMagic;
    }
    bool valid() const { return valid_; }
    std::uint32_t at(std::size_t offset) const { return offset + 4 <= bytes_.size() ? read(offset) : 0; }
    // The string of a table entry (length, offset), or nothing when it lies outside the bytes.
    std::optional<std::string_view> string(std::size_t entry) const
    {
        const std::size_t length = at(entry), offset = at(entry + 4);
        // The offset is checked before the subtraction, which therefore cannot wrap; adding offset
        // and length instead could overflow where size_t has 32 bits.
        if (entry + 8 > bytes_.size() || offset > bytes_.size() || length > bytes_.size() - offset)
            return std::nullopt;
        return bytes_.substr(offset, length);
    }

private:
    std::uint32_t read(std::size_t offset) const
    {
        std::uint32_t v = 0;
        if (offset + 4 <= bytes_.size())
            std::memcpy(&v, bytes_.data() + offset, 4);
        return swapped_ ? byteSwapped(v) : v;
    }
    std::string_view bytes_;
    bool swapped_ = false;
    bool valid_ = false;
};

// Form `index` of the forms, each ended by \0 but the last; the last when there are fewer.
std::string_view pluralForm(std::string_view forms, std::size_t index)
{
    for (; index > 0; --index) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos)
            break;
        forms.remove_prefix(end + 1);
    }
    return forms.substr(0, forms.find('\0'));
}

const Catalogue& russianCatalogue()
{
    static const Catalogue catalogue(russianCatalogueBytes());
    return catalogue;
}

} // namespace

Catalogue::Catalogue(std::string_view moBytes)
{
    const Words words(moBytes);
    if (!words.valid())
        return;
    const std::size_t count = words.at(8), originals = words.at(12), translations = words.at(16);
    // An entry is two 4-byte words, hence the step of 8. A count too large for the bytes stops at
    // the first entry outside them, which empties the whole catalogue.
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = words.string(originals + 8 * i);
        const auto text = words.string(translations + 8 * i);
        if (!id || !text) {
            translations_.clear();
            return;
        }
        if (!id->empty())  // the empty id holds the catalogue's header
            translations_.emplace(*id, *text);
    }
}

std::optional<std::string_view> Catalogue::find(std::string_view id) const
{
    const auto found = translations_.find(id);
    // An empty translation counts as none, so the caller shows the English text.
    if (found == translations_.end() || found->second.empty())
        return std::nullopt;
    return found->second;
}

std::size_t russianPluralForm(std::size_t n)
{
    // So 1 and 21 give form 0, 2 and 22 form 1, and 5, 11 and 12 form 2.
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20))
        return 1;
    return 2;
}

std::string_view translated(std::string_view id, Language language)
{
    if (language == Language::russian) {
        if (const auto text = russianCatalogue().find(id))
            return *text;
    }
    return id;
}

std::string_view translatedPlural(std::string_view singular, std::string_view plural, std::size_t n,
                                  Language language)
{
    if (language == Language::russian) {
        // Added as a char, '\0' stays in the key between the two texts. The key is needed only for
        // the search: the forms found are views into the catalogue's bytes.
        const std::string id = std::string(singular) + '\0' + std::string(plural);
        if (const auto forms = russianCatalogue().find(id))
            return pluralForm(*forms, russianPluralForm(n));
    }
    return n == 1 ? singular : plural;
}

} // namespace ombrix::messages
