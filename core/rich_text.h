// SPDX-License-Identifier: MIT
#pragma once

// The code box's lines read back as coloured letters, and those letters written as an HTML
// fragment that rich-text editors paste with their colours.

#include "core/code_types.h"
#include "core/colour.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** One letter of the code box's lines, with its colour when its line gives one. */
struct ColouredLetter {
    char letter;  // Windows-1251
    bool coloured;
    TColor colour;
    bool operator==(const ColouredLetter&) const = default;
};

/** The letters that the code box's lines stand for, in order, whichever code type each line
 *  is: a colour element of either type (as the code types' colour-letter templates write it)
 *  gives its letters (entities decoded) in its colour, "&nbsp;" a space without colour; any
 *  other line stands for its own text, without colour. */
std::vector<ColouredLetter> colouredLetters(std::string_view codeBoxText);

/** The letters as an HTML fragment, Windows-1251: one element with a CSS colour per coloured
 *  letter, wrapped in <b> (innermost), <i> and <u> (outermost) as `styles` say. Every space
 *  keeps its width in every reader, also where white-space is collapsed: a space that follows
 *  a space, or opens or ends the fragment, is written "&nbsp;" (as browsers write a run of
 *  spaces), any other stays a space. */
std::string colouredLettersHtml(const std::vector<ColouredLetter>& letters, Styles styles);

/** Just the letters, Windows-1251. */
std::string plainLetters(const std::vector<ColouredLetter>& letters);

/** A growing buffer of bytes that a writer fills through a pointer. */
class ByteSink {
public:
    struct Room {
        char* at;
        char* end;
    };
    virtual ~ByteSink() = default;
    /** Room for at least `more` bytes from `at`, where the bytes written so far end (null
     *  before the first byte); those bytes are kept. */
    virtual Room grow(char* at, std::size_t more) = 0;
    /** Ends the bytes at `at`. */
    virtual void finish(char* at) = 0;
};

/** A sink that fills a std::string, a QByteArray or anything else with data(), size(), reserve()
 *  and resize(), from its start. */
template <typename Bytes>
class ResizingSink final : public ByteSink {
public:
    explicit ResizingSink(Bytes& bytes) : bytes_(bytes) {}
    Room grow(char* at, std::size_t more) override
    {
        const std::size_t used = at == nullptr ? 0 : static_cast<std::size_t>(at - bytes_.data());
        // A quarter more at a time: the bytes rarely outgrow the writer's first guess, and a
        // large buffer grows in place.
        const auto size = static_cast<decltype(bytes_.size())>(
            std::max(used + more, static_cast<std::size_t>(bytes_.size()) * 5 / 4));
        bytes_.reserve(size);  // exactly: a QByteArray would round its growth up to a power of two
        bytes_.resize(size);
        return {bytes_.data() + used, bytes_.data() + bytes_.size()};
    }
    void finish(char* at) override
    {
        bytes_.resize(at == nullptr ? 0 : static_cast<decltype(bytes_.size())>(at - bytes_.data()));
    }

private:
    Bytes& bytes_;
};

/** The coloured copy in one pass over the code box's text, without a list of letters:
 *  `html` receives what colouredLettersHtml() writes, `plain` what plainLetters() writes,
 *  both in UTF-8. */
void writeColouredCopy(std::string_view codeBoxText, Styles styles, ByteSink& html, ByteSink& plain);

} // namespace ombrix
