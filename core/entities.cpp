// SPDX-License-Identifier: MIT
#include "core/entities.h"

#include <array>
#include <string>

namespace ombrix {
namespace {

struct Table {
    std::array<std::string, 256> text;

    Table()
    {
        for (std::size_t code = 0; code < text.size(); ++code)
            text[code] = std::string(1, static_cast<char>(code));
        text[34] = "&quot;";
        text[38] = "&amp;";
        text[60] = "&lt;";
        text[62] = "&gt;";
        text[167] = "&sect;";
        text[169] = "&copy;";
        text[171] = "&laquo;";
        text[174] = "&reg;";
        text[176] = "&deg;";
        text[177] = "&plusmn;";
        text[187] = "&raquo;";
    }
};

} // namespace

std::string_view CharToHTML(char c)
{
    static const Table table;
    return table.text[static_cast<unsigned char>(c)];
}

} // namespace ombrix
