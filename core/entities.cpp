// SPDX-License-Identifier: MIT
#include "core/entities.h"

#include <string>

namespace ombrix {
namespace {

struct Table {
    std::array<std::string, 256> text;

    Table()
    {
        for (std::size_t code = 0; code < text.size(); ++code)
            text[code] = std::string(1, static_cast<char>(code));
        // This loop has to run second, because it overwrites single characters that the first one
        // stored: code 38 holds "&" until "&amp;" replaces it.
        for (const CharEntity& entity : charEntities)
            text[entity.code] = std::string(entity.text);
    }
};

} // namespace

std::string_view CharToHTML(char c)
{
    static const Table table;
    // Where char is signed, byte 0xA7 would index as -89; the cast makes it 167, "&sect;".
    return table.text[static_cast<unsigned char>(c)];
}

} // namespace ombrix
