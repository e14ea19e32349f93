// SPDX-License-Identifier: MIT
#pragma once

// Filling a message's pattern, as printf fills "%s": the translations may put the values in
// another order ("%2$s").

#include <initializer_list>
#include <string>
#include <string_view>

namespace ombrix::messages {

/** `pattern` with each "%s" replaced by the next of `values`, each "%N$s" by value N (from 1)
 *  and "%%" by "%"; a directive without its value stays as it is. */
std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace ombrix::messages
