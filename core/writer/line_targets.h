// SPDX-License-Identifier: MIT
#pragma once

// Where the window's code lines go. Every line is written with fixed-size copies that run
// past its end, so a target gives room for a run of lines and their over-run: a buffer that
// stays in the cache and goes to a sink a chunk at a time, or the destination itself, written
// once, with only the last lines near its end going through a buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ombrix::writer {

inline constexpr std::size_t chunkCapacity = 16384;
inline constexpr std::size_t lineSlack = 512;  // the most that a line's copies write past its end

/** Lines gathered in a buffer and handed to `sink(bytes, size)` a chunk at a time. */
template <class Sink>
class Chunks {
public:
    explicit Chunks(Sink& sink) : sink_(sink) {}
    Chunks(const Chunks&) = delete;
    Chunks& operator=(const Chunks&) = delete;

    /** Where up to `count` lines of at most `longest` bytes each go; lowers `count` to what fits. */
    char* begin(std::int64_t& count, std::size_t longest)
    {
        count = std::min(count, static_cast<std::int64_t>(chunkCapacity / longest));
        return buffer_;
    }
    void flush(const char* end) { sink_(buffer_, static_cast<std::size_t>(end - buffer_)); }
    /** Bytes written elsewhere, handed on a chunk at a time. */
    void put(const char* bytes, std::size_t size)
    {
        for (std::size_t piece = 0; size != 0; bytes += piece, size -= piece) {
            piece = std::min(size, chunkCapacity);
            std::memcpy(buffer_, bytes, piece);
            flush(buffer_ + piece);
        }
    }

private:
    Sink& sink_;
    char buffer_[chunkCapacity + lineSlack];
};

/** Lines written straight into [at, end), which holds exactly what is written. */
class DirectLines {
public:
    DirectLines(char* at, char* end) : at_(at), end_(end) {}
    DirectLines(const DirectLines&) = delete;
    DirectLines& operator=(const DirectLines&) = delete;

    char* begin(std::int64_t& count, std::size_t longest)
    {
        const auto room = static_cast<std::size_t>(end_ - at_);
        scratch_ = room < lineSlack + longest;
        const std::size_t space = scratch_ ? chunkCapacity : room - lineSlack;
        count = std::min(count, static_cast<std::int64_t>(space / longest));
        return scratch_ ? buffer_ : at_;
    }
    void flush(const char* end)
    {
        if (!scratch_) {
            at_ += end - at_;
            return;
        }
        const auto size = static_cast<std::size_t>(end - buffer_);
        std::memcpy(at_, buffer_, size);
        at_ += size;
    }
    void put(const char* bytes, std::size_t size)
    {
        std::memcpy(at_, bytes, size);
        at_ += size;
    }
    char* end() const { return at_; }

private:
    char* at_;
    char* end_;
    bool scratch_ = false;
    char buffer_[chunkCapacity + lineSlack];
};

} // namespace ombrix::writer
