// SPDX-License-Identifier: MIT
// ombrix_message: the refusal in ombrix-code's own words, as if the stops had come by --stops
// and the markup by --format or --template.
#include "capi/ombrix.h"

#include "capi/request.h"
#include "cli/gradient_request.h"
#include "cli/messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ombrix::capi {
namespace {

// The words of the problems that belong to the interface alone.
std::string_view interfaceMessage(int problem, cli::Language language)
{
    const bool ru = language == cli::Language::russian;
    switch (problem) {
    case OMBRIX_OUT_OF_MEMORY:
        return ru ? "не хватает памяти для градиента" : "not enough memory for the gradient";
    case OMBRIX_STOPPED:
        return ru ? "приёмник остановил запись" : "the sink stopped the writing";
    case OMBRIX_INVALID_ARGUMENT:
        return ru ? "недопустимый аргумент: нулевой указатель, размер или значение настроек вне допустимого"
                  : "invalid argument: a null pointer, or a size or value of the settings out of range";
    default:
        return ru ? "внутренняя ошибка libombrix" : "internal error of libombrix";
    }
}

// The options that would have made the request, as far as the messages name them.
cli::Options optionsOf(const ombrix_settings& s)
{
    cli::Options o;
    o.stops = coreStops(s);
    o.format = static_cast<Markup>(s.markup);
    if (s.markup == OMBRIX_TEMPLATE)
        o.customTemplate = std::string(s.template_utf8 ? s.template_utf8 : "", s.template_length);
    return o;
}

std::string messageOf(const ombrix_error& error, const ombrix_settings* given, cli::Language language)
{
    ombrix_settings known{};
    const ombrix_settings* settings = readSettings(given, known);
    const std::optional<GradientError> refusal = coreError(error);
    if (!refusal || settings == nullptr)
        return std::string(interfaceMessage(error.problem, language));
    std::string line = cli::errorLine(cli::failureOf(*refusal, optionsOf(*settings)), language);
    constexpr std::string_view program = "ombrix-code: ";
    if (line.starts_with(program))
        line.erase(0, program.size());
    if (line.ends_with('\n'))
        line.pop_back();
    return line;
}

} // namespace
} // namespace ombrix::capi

extern "C" size_t ombrix_message(const ombrix_error* error, const ombrix_settings* settings, int language, char* buffer,
                                 size_t capacity)
{
    if (error == nullptr || error->size < offsetof(ombrix_error, problem) + sizeof error->problem
        || error->problem == OMBRIX_OK || (buffer == nullptr && capacity != 0))
        return 0;
    try {
        // Fields beyond the caller's struct are read as 0, as if no problem named them.
        ombrix_error whole{};
        std::memcpy(&whole, error, std::min(error->size, sizeof whole));
        const std::string message = ombrix::capi::messageOf(
            whole, settings, language == OMBRIX_RUSSIAN ? ombrix::cli::Language::russian : ombrix::cli::Language::english);
        if (capacity != 0) {
            const std::size_t copied = std::min(message.size(), capacity - 1);
            std::memcpy(buffer, message.data(), copied);
            buffer[copied] = '\0';
        }
        return message.size();
    } catch (...) {
        return 0;  // not even the message could be made: there is no memory left
    }
}
