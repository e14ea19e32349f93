// SPDX-License-Identifier: MIT
#include "core/writer/output.h"

#include <cstring>
#include <stdexcept>

namespace ombrix::writer {
namespace {
constexpr std::size_t pieceSize = 64 * 1024;
} // namespace

Output::Output(std::span<char> destination)
    : mode_(Mode::direct), begin_(destination.data()), at_(destination.data()),
      limit_(destination.data() + destination.size()), destinationEnd_(limit_)
{
}

// Only the address of `sink` is kept, so the function must outlive this object.
Output::Output(const std::function<void(std::string_view)>& sink) : mode_(Mode::sink), sink_(&sink), buffer_(pieceSize)
{
    begin_ = at_ = buffer_.data();
    limit_ = begin_ + buffer_.size();
}

// For sink mode only, as `sink_` is null otherwise. An empty piece is not handed over.
void Output::flush()
{
    const auto size = static_cast<std::size_t>(at_ - begin_);
    if (size != 0)
        (*sink_)(std::string_view(begin_, size));
    counted_ += size;
    at_ = begin_;
}

char* Output::slowRoom(std::size_t need)
{
    // `need` is an upper bound, so the piece may still fit although the room asked for does not;
    // doneInScratch() decides by its true length.
    if (mode_ == Mode::direct) {
        // Near the end of the destination: the piece goes to the scratch room first.
        if (buffer_.size() < need)
            buffer_.resize(need);
        inScratch_ = true;
        return buffer_.data();
    }
    // The waiting bytes go out before the buffer grows, since the pointers are then set to its
    // start.
    flush();
    if (buffer_.size() < need) {
        buffer_.resize(need);
        begin_ = at_ = buffer_.data();
        limit_ = begin_ + buffer_.size();
    }
    return at_;
}

void Output::doneInScratch(char* end)
{
    inScratch_ = false;
    const auto size = static_cast<std::size_t>(end - buffer_.data());
    // With 10 bytes left, a piece of 9 is copied and one of 11 throws, leaving `at_` where it was.
    if (size > static_cast<std::size_t>(destinationEnd_ - at_))
        throw std::length_error("The destination is shorter than the gradient");
    std::memcpy(at_, buffer_.data(), size);
    at_ += size;
}

void Output::put(std::string_view bytes)
{
    char* at = room(bytes.size());
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!bytes.empty())
        std::memcpy(at, bytes.data(), bytes.size());
    done(at + bytes.size());
}

std::size_t Output::finish()
{
    if (mode_ == Mode::direct)
        return static_cast<std::size_t>(at_ - begin_);
    flush();
    return counted_;
}

} // namespace ombrix::writer
