// SPDX-License-Identifier: MIT
#pragma once

// A table row's test name from its description, as GoogleTest takes it: the description's
// words of ASCII letters and digits, each begun with a capital ("html: the window's
// entities" is HtmlTheWindowsEntities); an apostrophe joins, anything else parts words.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace ombrix::testing_rows {

inline std::string rowName(std::string_view description)
{
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else if (c != '\'') {
            wordStart = true;
        }
    }
    return name;
}

/** The name generator for a table whose rows hold their description in `what`. */
struct ByWhat {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return rowName(info.param.what);
    }
};

} // namespace ombrix::testing_rows
