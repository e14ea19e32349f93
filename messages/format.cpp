// SPDX-License-Identifier: MIT
#include "messages/format.h"

#include <charconv>
#include <optional>

namespace ombrix::messages {
namespace {

// The 1-based value number of "N$s" at the start of `rest`, and the directive's length.
std::optional<std::pair<std::size_t, std::size_t>> positional(std::string_view rest)
{
    std::size_t number = 0;
    // For "2$s" the number is 2 and one digit is read, so the length is 3. A number too large for
    // size_t sets the error, and the directive is refused.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    const std::size_t digits = static_cast<std::size_t>(end - rest.data());
    if (error != std::errc() || number == 0 || rest.substr(digits, 2) != "$s")
        return std::nullopt;
    return std::pair{number, digits + 2};
}

} // namespace

std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i + 1);
        std::optional<std::size_t> value;
        std::size_t length = 0;
        if (pattern[i] == '%' && rest.starts_with('%')) {
            out += '%';
            ++i;
            continue;
        }
        // Only "%s" moves the counter; a numbered directive leaves it alone.
        if (pattern[i] == '%' && rest.starts_with('s')) {
            value = next++;
            length = 1;
        } else if (const auto numbered = pattern[i] == '%' ? positional(rest) : std::nullopt) {
            value = numbered->first - 1;
            length = numbered->second;
        }
        // A value goes out without being scanned, so a "%s" inside it stays text. For "%2$s" the
        // index moves 3 on, over "2$s", and the loop's own step passes the "%". Without a value,
        // just the "%" is copied here and the rest follows as ordinary text.
        if (value && *value < values.size()) {
            out += values.begin()[*value];
            i += length;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace ombrix::messages
