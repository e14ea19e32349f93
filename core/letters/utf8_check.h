// SPDX-License-Identifier: MIT
#pragma once

// The check that a text is strict UTF-8, 32 bytes at a time where the processor has AVX2.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ombrix::letters {

/** The 0-based offset of the first byte that does not start a well-formed sequence, as
 *  firstInvalidUtf8 finds it. */
std::optional<std::size_t> firstInvalidByte(std::string_view text);

/** The same by the plain path alone, for the test that holds the vector path to it. */
std::optional<std::size_t> firstInvalidBytePlain(std::string_view text);

} // namespace ombrix::letters
