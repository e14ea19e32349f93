// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace ombrix {

/** A Windows-1251 character that stands as a character entity inside its coloured element. */
struct CharEntity {
    unsigned char code;
    std::string_view text;
};

/** Every character that CharToHTML turns into an entity. */
inline constexpr std::array<CharEntity, 11> charEntities{{
    {34, "&quot;"}, {38, "&amp;"}, {60, "&lt;"}, {62, "&gt;"}, {167, "&sect;"}, {169, "&copy;"},
    {171, "&laquo;"}, {174, "&reg;"}, {176, "&deg;"}, {177, "&plusmn;"}, {187, "&raquo;"},
}};

/** The text that stands for one Windows-1251 character inside its coloured element:
 *  its character entity where it has one of ours, else the character itself. */
std::string_view CharToHTML(char c);

} // namespace ombrix
