// SPDX-License-Identifier: MIT
#pragma once

// GIO's own answer for a content type's default application. GIO is loaded the first time it
// is asked (dlopen), so that a start that can do without it maps none of its libraries.

#include "platform/desktop_app.h"

namespace ombrix::platform {

/** GIO's default application of `contentType`: found or none; none too when GIO cannot be
 *  loaded. */
DefaultApp gioDefaultApp(const char* contentType);

/** The library that gioDefaultApp loads GIO from; tests name one that is missing. Takes
 *  effect before GIO is first loaded. */
void setGioLibrary(const char* soname);

} // namespace ombrix::platform
