// SPDX-License-Identifier: MIT
#pragma once

// A library loaded when it is first needed (dlopen) rather than at start.

#include <dlfcn.h>

namespace ombrix::platform {

/** Points `function` at the symbol `name` of the loaded library `handle`; false where it has
 *  none. */
template <typename Function>
bool bindSymbol(void* handle, Function*& function, const char* name)
{
    function = reinterpret_cast<Function*>(::dlsym(handle, name));
    return function != nullptr;
}

} // namespace ombrix::platform
