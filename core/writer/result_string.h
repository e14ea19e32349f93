// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ombrix::writer {

/** A string of `size` bytes, every one of which `fill` writes; where the library allows it,
 *  the bytes are not set to zero first, so that each is written only once. The string is
 *  written in `reuse`'s memory where that holds the size and is not more than twice it (a
 *  host's last result, whose pages are already there), else in fresh memory. */
std::string filledString(std::size_t size, const std::function<void(char*)>& fill, std::string reuse = {});

} // namespace ombrix::writer
