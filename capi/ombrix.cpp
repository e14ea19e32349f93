// SPDX-License-Identifier: MIT
// The C functions: each runs its work inside one guard, so that no C++ exception reaches C.
#include "capi/ombrix.h"

#include "core/gradient.h"
#include "capi/request.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#ifndef OMBRIX_VERSION
#define OMBRIX_VERSION "unknown"
#endif

namespace ombrix::capi {
namespace {

// Thrown through the core by a sink that was asked to stop; the core holds nothing that
// leaks when it unwinds.
struct Stopped {};

// A refusal of the core's, carried out of the work to the one place that reports it.
struct Refused {
    GradientError error;
};

template <typename Value>
Value acceptedOrThrow(std::variant<Value, GradientError>&& result)
{
    if (auto* error = std::get_if<GradientError>(&result))
        throw Refused{*error};
    return std::get<Value>(std::move(result));
}

void acceptedOrThrow(const std::optional<GradientError>& refusal)
{
    if (refusal)
        throw Refused{*refusal};
}

ombrix_error problemOnly(int problem)
{
    ombrix_error e{};
    e.size = sizeof e;
    e.problem = problem;
    return e;
}

// Runs `work` on the core's request; every way it can end becomes a problem number.
template <typename Work>
int guarded(const char* utf8, std::size_t length, const ombrix_settings* settings, ombrix_error* error, Work work)
{
    ombrix_error result = problemOnly(OMBRIX_OK);
    try {
        std::vector<Stop> stops;
        const std::optional<GradientRequest> request =
            utf8 != nullptr || length == 0 ? coreRequest(std::string_view(utf8 ? utf8 : "", length), settings, stops)
                                           : std::nullopt;
        if (request)
            work(*request);
        else
            result = problemOnly(OMBRIX_INVALID_ARGUMENT);
    } catch (const Refused& refused) {
        result = cError(refused.error);
    } catch (const Stopped&) {
        result = problemOnly(OMBRIX_STOPPED);
    } catch (const std::bad_alloc&) {
        result = problemOnly(OMBRIX_OUT_OF_MEMORY);
    } catch (const std::length_error&) {
        result = problemOnly(OMBRIX_OUT_OF_MEMORY);  // a size beyond what can be allocated
    } catch (...) {
        result = problemOnly(OMBRIX_INTERNAL_ERROR);
    }
    report(error, result);
    return result.problem;
}

// The gradients handed out, each kept in the string the core wrote it into (so that it is
// never copied), found again by its first byte when the caller frees it. Never destroyed, so
// that a block freed while the program ends is still found.
class Handed {
public:
    static Handed& all()
    {
        static Handed* const handed = new Handed;
        return *handed;
    }

    char* keep(std::string&& text)
    {
        auto owner = std::make_unique<std::string>(std::move(text));
        char* const bytes = owner->data();
        const std::lock_guard lock(mutex_);
        strings_.emplace(bytes, std::move(owner));
        return bytes;
    }

    void release(char* bytes)
    {
        std::unique_ptr<std::string> owner;
        {
            const std::lock_guard lock(mutex_);
            const auto found = strings_.find(bytes);
            if (found == strings_.end())
                return;  // not one of ours: nothing a caller passes may break the heap
            owner = std::move(found->second);
            strings_.erase(found);
        }
    }

private:
    std::mutex mutex_;
    std::unordered_map<const char*, std::unique_ptr<std::string>> strings_;
};

} // namespace
} // namespace ombrix::capi

using namespace ombrix;
using namespace ombrix::capi;

extern "C" {

int ombrix_generate(const char* utf8, size_t length, const ombrix_settings* settings, char** out, size_t* out_length,
                    ombrix_error* error)
{
    if (out != nullptr)
        *out = nullptr;
    if (out == nullptr || out_length == nullptr) {
        report(error, problemOnly(OMBRIX_INVALID_ARGUMENT));
        return OMBRIX_INVALID_ARGUMENT;
    }
    *out_length = 0;
    return guarded(utf8, length, settings, error, [&](const GradientRequest& request) {
        std::string text = acceptedOrThrow(gradientText(request));
        const std::size_t size = text.size();
        *out = Handed::all().keep(std::move(text));
        *out_length = size;
    });
}

int ombrix_check(const char* utf8, size_t length, const ombrix_settings* settings, ombrix_error* error)
{
    return guarded(utf8, length, settings, error, [](const GradientRequest& request) {
        acceptedOrThrow(checkGradient(request));
    });
}

int ombrix_write(const char* utf8, size_t length, const ombrix_settings* settings, ombrix_sink sink, void* context,
                 ombrix_error* error)
{
    if (sink == nullptr) {
        report(error, problemOnly(OMBRIX_INVALID_ARGUMENT));
        return OMBRIX_INVALID_ARGUMENT;
    }
    return guarded(utf8, length, settings, error, [&](const GradientRequest& request) {
        acceptedOrThrow(writeGradient(request, [sink, context](std::string_view piece) {
            if (sink(context, piece.data(), piece.size()) != 0)
                throw Stopped{};
        }));
    });
}

void ombrix_free(char* bytes)
{
    if (bytes == nullptr)
        return;
    try {
        Handed::all().release(bytes);
    } catch (...) {
        // Only a lock that cannot be taken gets here; the block is then kept, never broken.
    }
}

const char* ombrix_version(void)
{
    return OMBRIX_VERSION;
}

} // extern "C"
