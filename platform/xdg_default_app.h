// SPDX-License-Identifier: MIT
#pragma once

// The default application of a content type found without GIO, by the rules of GIO's own
// lookup (g_app_info_get_default_for_type): the mimeapps.list files of the configuration and
// data folders (the desktop's own lists first), their default applications, added and removed
// associations, the mimeinfo.cache files, and the shared MIME database's aliases and parent
// types, then the first desktop entry among them that loads. It reads the files with GLib,
// which Qt has loaded already, while GIO would bring seven libraries more into the process.
// Wherever its answer could differ from GIO's (a GLib whose rules are not modelled, a list
// that GIO would warn about, two desktop files of one id, a folder it cannot read as GIO
// does), it says so, and the caller asks GIO.

#include "platform/desktop_app.h"

#include <string_view>

namespace ombrix::platform {

/** The default application of `contentType` ("text/html"), as GIO would give it. */
DefaultApp xdgDefaultApp(std::string_view contentType);

} // namespace ombrix::platform
