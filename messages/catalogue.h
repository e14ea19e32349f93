// SPDX-License-Identifier: MIT
#pragma once

// The translations, from gettext's compiled catalogue (a .mo file made by msgfmt from
// po/ru.po). The English text is the message id, so English needs no catalogue.

#include "messages/language.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace ombrix::messages {

/** A .mo catalogue read from its bytes, which must outlive it. Bytes that are no catalogue,
 *  or cut short, give an empty one. */
class Catalogue {
public:
    explicit Catalogue(std::string_view moBytes);
    /** The translation of `id` ("singular\0plural" for a plural message; the forms, each ended
     *  by \0 but the last, for one), if the catalogue has one. */
    std::optional<std::string_view> find(std::string_view id) const;
    std::size_t size() const { return translations_.size(); }

private:
    std::unordered_map<std::string_view, std::string_view> translations_;
};

/** The message `id` in the language. */
std::string_view translated(std::string_view id, Language language);

/** The form of a plural message for the count `n`. */
std::string_view translatedPlural(std::string_view singular, std::string_view plural, std::size_t n,
                                  Language language);

/** Which of Russian's three plural forms (one, few, many) the count `n` takes, as the
 *  catalogue's Plural-Forms header states. */
std::size_t russianPluralForm(std::size_t n);

/** The bytes of ru.mo, built into the library so that Russian needs no locale installed. */
std::string_view russianCatalogueBytes();

} // namespace ombrix::messages
