// SPDX-License-Identifier: MIT
#include "messages/language.h"

#include <initializer_list>
#include <string_view>

namespace ombrix::messages {

// Takes the first value that is neither null nor empty and looks no further, so lcAll "C" gives
// English even when lang is "ru_RU.UTF-8".
Language messageLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value)
            return std::string_view(value).starts_with("ru") ? Language::russian : Language::english;
    }
    return Language::english;
}

} // namespace ombrix::messages
