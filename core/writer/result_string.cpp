// SPDX-License-Identifier: MIT
// Built as C++23 where the compiler takes it (see core/CMakeLists.txt), for
// std::string::resize_and_overwrite.
#include "core/writer/result_string.h"

namespace ombrix::writer {

std::string filledString(std::size_t size, const std::function<void(char*)>& fill, std::string reuse)
{
    // A much larger buffer would hold memory that the new text does not need.
    std::string text = reuse.capacity() >= size && reuse.capacity() / 2 <= size ? std::move(reuse) : std::string();
    text.clear();
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The size handed to the operation may be the capacity: the size wanted is returned.
    text.resize_and_overwrite(size, [&fill, size](char* bytes, std::size_t) {
        fill(bytes);
        return size;
    });
#else
    // libc++ before C++23's operation (emscripten's) can still grow a string unzeroed.
    if constexpr (requires { text.__resize_default_init(size); })
        text.__resize_default_init(size);
    else
        text.resize(size);
    fill(text.data());
#endif
    return text;
}

} // namespace ombrix::writer
