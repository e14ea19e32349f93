// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace ombrix {

/** The text that stands for one Windows-1251 character inside its coloured element:
 *  its character entity where it has one of ours, else the character itself. */
std::string_view CharToHTML(char c);

} // namespace ombrix
