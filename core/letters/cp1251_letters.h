// SPDX-License-Identifier: MIT
#pragma once

// What each byte of a Windows-1251 text writes in the window's code types, apart from its
// colour: itself, its character entity, or its UTF-8 form.

#include "core/cp1251.h"
#include "core/entities.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace ombrix::letters {

constexpr std::size_t longestEntity = 8;
static_assert(std::all_of(charEntities.begin(), charEntities.end(),
                          [](const CharEntity& e) { return e.text.size() <= longestEntity; }));

// What each byte of the text turns into, apart from its colour. A letter that is written as
// more than its one byte (an entity, or a UTF-8 sequence) is written as an entity is.
struct CodePageLetters {
    enum Kind : std::uint8_t { Plain, Space, Entity };
    std::array<Kind, 256> kind{};
    std::array<std::array<char, longestEntity>, 256> entity{};  // the letter's text, padded
    std::array<std::uint8_t, 256> entityLength{};

    explicit CodePageLetters(bool utf8)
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

    static const CodePageLetters& get(bool utf8)
    {
        static const CodePageLetters codePage(false);
        static const CodePageLetters unicode(true);
        return utf8 ? unicode : codePage;
    }
};

} // namespace ombrix::letters
