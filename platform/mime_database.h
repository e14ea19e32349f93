// SPDX-License-Identifier: MIT
#pragma once

// The aliases and parent types of the shared MIME database, read from the mime.cache files of
// its folders the way GLib's GIO reads them (a cache in a folder hides its text files; the
// first cache that knows an alias gives it; the parents of every cache are joined). A database
// that it cannot read as GIO would (text files without any cache, a cache it cannot parse
// plainly) is not loaded, and the caller asks GIO instead.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix::platform {

class MimeDatabase {
public:
    /** The database of `folders` (each a ".../mime" folder, best first); nothing where only
     *  GIO could read it. */
    static std::optional<MimeDatabase> load(const std::vector<std::string>& folders);

    /** The type that `type` is an alias of; `type` itself when it is none. Nothing when a
     *  cache cannot be read. */
    std::optional<std::string> unalias(std::string_view type) const;

    /** The content types that an application for `type` may stand in for, best first, as
     *  GIO lists them when it looks for a default application: the unaliased type, then the
     *  parents of each type in the list in turn. Nothing when a cache cannot be read. */
    std::optional<std::vector<std::string>> withParents(std::string_view type) const;

private:
    std::optional<std::vector<std::string>> parents(std::string_view type) const;

    std::vector<std::shared_ptr<const std::string_view>> caches_;  // each cache's mapped bytes, best first
};

} // namespace ombrix::platform
