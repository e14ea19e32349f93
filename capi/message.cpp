// SPDX-License-Identifier: MIT
// ombrix_message: the refusal in ombrix-code's own words, as the messages give them to every
// host of the core (the stops as --stops names them, the markup as --format or --template).
#include "capi/ombrix.h"

#include "capi/request.h"
#include "messages/gradient_error.h"
#include "messages/messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ombrix::capi {
namespace {

// The words of the problems that belong to the interface alone.
std::string interfaceMessage(int problem, messages::Language language)
{
    const bool ru = language == messages::Language::russian;
    switch (problem) {
    case OMBRIX_OUT_OF_MEMORY:
        return messages::message({.problem = messages::Problem::outOfMemory}, language);
    case OMBRIX_STOPPED:
        return ru ? "приёмник остановил запись" : "the sink stopped the writing";
    case OMBRIX_INVALID_ARGUMENT:
        return ru ? "недопустимый аргумент: нулевой указатель, размер или значение настроек вне допустимого"
                  : "invalid argument: a null pointer, or a size or value of the settings out of range";
    default:
        return ru ? "внутренняя ошибка libombrix" : "internal error of libombrix";
    }
}

std::string messageOf(const ombrix_error& error, const ombrix_settings* settings, messages::Language language)
{
    // The request without its text: the messages name only its markup and template.
    std::vector<Stop> stops;
    const std::optional<GradientRequest> request = coreRequest({}, settings, stops);
    const std::optional<GradientError> refusal = coreError(error);
    if (!refusal || !request)
        return interfaceMessage(error.problem, language);
    return messages::gradientErrorMessage(*refusal, *request, language);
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
            whole, settings,
            language == OMBRIX_RUSSIAN ? ombrix::messages::Language::russian : ombrix::messages::Language::english);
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
