// SPDX-License-Identifier: MIT
#pragma once

// Where the writers put their bytes: straight into the caller's memory, or in pieces to a sink. A writer asks for room for the most that its next piece can take,
// writes the piece there and says where it ended.

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace ombrix::writer {

class Output {
public:
    /** Into `destination`, which must hold everything written. */
    explicit Output(std::span<char> destination);
    /** To `sink`, a piece of some kilobytes at a time. */
    explicit Output(const std::function<void(std::string_view)>& sink);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    /** Where `need` bytes may be written. */
    char* room(std::size_t need)
    {
        if (static_cast<std::size_t>(limit_ - at_) >= need)
            return at_;
        return slowRoom(need);
    }

    /** Whether room(need) is where the bytes go, with no scratch room nor hand-over. */
    bool hasRoom(std::size_t need) const { return static_cast<std::size_t>(limit_ - at_) >= need; }

    /** The piece ended at `end`. */
    void done(char* end)
    {
        if (inScratch_)
            return doneInScratch(end);
        at_ = end;
    }

    /** Writes `bytes` as one piece. */
    void put(std::string_view bytes);

    /** Hands over what is left; returns how many bytes were written in all. */
    std::size_t finish();

private:
    enum class Mode { direct, sink };
    char* slowRoom(std::size_t need);
    void doneInScratch(char* end);
    void flush();

    Mode mode_;
    const std::function<void(std::string_view)>* sink_ = nullptr;
    std::vector<char> buffer_;  // the sink's pieces, or the scratch room
    char* begin_ = nullptr;     // of the destination or the buffer
    char* at_ = nullptr;
    char* limit_ = nullptr;
    char* destinationEnd_ = nullptr;
    bool inScratch_ = false;
    std::size_t counted_ = 0;  // bytes handed to the sink
};

} // namespace ombrix::writer
