// SPDX-License-Identifier: MIT
// The C functions: each runs its work inside one guard, so that no C++ exception reaches C.
#include "capi/ombrix.h"

#include "capi/request.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#ifndef OMBRIX_VERSION
#define OMBRIX_VERSION "unknown"
#endif

namespace ombrix::capi {
namespace {

// Thrown through the core by a sink that was asked to stop; the core holds nothing that
// leaks when it unwinds.
struct Stopped {};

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
    } catch (const GradientFailure& refused) {
        result = cError(refused.error());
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

// A block of malloc's that the core's pieces fill as they come; it grows by doubling (glibc
// moves a large block's pages instead of its bytes), so each byte is written once more at
// most, while it is still in the cache.
class Block {
public:
    explicit Block(std::size_t expected) { grow(expected); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { std::free(bytes_); }

    void append(std::string_view piece)
    {
        if (capacity_ - size_ <= piece.size())
            grow(std::max(2 * capacity_, size_ + piece.size() + 1));
        std::memcpy(bytes_ + size_, piece.data(), piece.size());
        size_ += piece.size();
    }

    /** The bytes and a NUL after them, exactly as long as they are; the block is the caller's. */
    char* release(std::size_t& size)
    {
        bytes_[size_] = '\0';
        if (void* fitted = std::realloc(bytes_, size_ + 1))
            bytes_ = static_cast<char*>(fitted);
        size = size_;
        return std::exchange(bytes_, nullptr);
    }

private:
    void grow(std::size_t capacity)
    {
        void* grown = std::realloc(bytes_, capacity);
        if (grown == nullptr)
            throw std::bad_alloc();
        bytes_ = static_cast<char*>(grown);
        capacity_ = capacity;
    }

    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A guess at the output's size: every markup writes a dozen bytes or more for each letter.
std::size_t expectedSize(std::size_t textLength)
{
    constexpr std::size_t most = std::size_t{1} << 30;
    return std::min(textLength, most / 32) * 32 + 256;
}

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
        Block block(expectedSize(length));
        writeGradient(request, [&block](std::string_view piece) { block.append(piece); });
        *out = block.release(*out_length);
    });
}

int ombrix_check(const char* utf8, size_t length, const ombrix_settings* settings, ombrix_error* error)
{
    return guarded(utf8, length, settings, error, [](const GradientRequest& request) {
        if (const std::optional<GradientError> refused = checkGradient(request))
            throw GradientFailure(*refused);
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
        writeGradient(request, [sink, context](std::string_view piece) {
            if (sink(context, piece.data(), piece.size()) != 0)
                throw Stopped{};
        });
    });
}

void ombrix_free(char* bytes)
{
    std::free(bytes);
}

const char* ombrix_version(void)
{
    return OMBRIX_VERSION;
}

} // extern "C"
