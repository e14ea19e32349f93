// SPDX-License-Identifier: MIT
#include "platform/mime_database.h"

#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

constexpr std::size_t aliasListHeader = 4;
constexpr std::size_t parentListHeader = 8;
// A cache's header takes 40 bytes: GLib 2.74 reads a shorter file as far as it goes, later GLibs
// do not read it at all.
constexpr std::size_t shortestCache = 40;
constexpr int maxParents = 127;  // where GIO stops adding parents

// A cache's contents, every read checked against its end: a read past it makes the whole
// answer unknown (GIO would read whatever lies there).
class CacheView {
public:
    explicit CacheView(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> number(std::size_t offset) const
    {
        if (offset > bytes_.size() || bytes_.size() - offset < 4)
            return std::nullopt;
        const auto* at = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
    }

    std::optional<std::string_view> text(std::optional<std::uint32_t> offset) const
    {
        if (!offset || *offset >= bytes_.size())
            return std::nullopt;
        const char* begin = bytes_.data() + *offset;
        const void* end = std::memchr(begin, '\0', bytes_.size() - *offset);
        if (end == nullptr)
            return std::nullopt;
        return std::string_view(begin, static_cast<std::size_t>(static_cast<const char*>(end) - begin));
    }

    // The list whose offset the header holds at `header`: where its entries begin, and how many.
    std::optional<std::pair<std::size_t, std::uint32_t>> list(std::size_t header) const
    {
        const std::optional<std::uint32_t> at = number(header);
        const std::optional<std::uint32_t> count = at ? number(*at) : std::nullopt;
        if (!count)
            return std::nullopt;
        return std::pair<std::size_t, std::uint32_t>(std::size_t{*at} + 4, *count);
    }

private:
    std::string_view bytes_;
};

// The regular file at `path` mapped as GIO maps it (a cache is read at a few places only),
// unmapped with its last copy; nothing where it cannot be.
std::shared_ptr<const std::string_view> mapped(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    void* bytes = MAP_FAILED;
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (fd >= 0)
        ::close(fd);
    if (bytes == MAP_FAILED)
        return nullptr;
    const auto size = static_cast<std::size_t>(status.st_size);
    return std::shared_ptr<const std::string_view>(new std::string_view(static_cast<const char*>(bytes), size),
                                                   [bytes, size](const std::string_view* view) {
                                                       ::munmap(bytes, size);
                                                       delete view;
                                                   });
}

// Whether the bytes are a cache of the versions GIO reads (1.1 and 1.2).
bool readableVersion(std::string_view bytes)
{
    if (bytes.size() < 4)
        return false;
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned major = (byte(0) << 8U) | byte(1);
    const unsigned minor = (byte(2) << 8U) | byte(3);
    return major == 1 && minor >= 1 && minor <= 2;
}

bool exists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The alias's type in one cache by GIO's binary search; "" where the cache has none.
std::optional<std::string_view> aliasIn(const CacheView& cache, std::string_view alias)
{
    const auto list = cache.list(aliasListHeader);
    if (!list)
        return std::nullopt;
    long min = 0;
    long max = static_cast<int>(list->second - 1);  // as GIO's int holds it
    while (max >= min) {
        const long middle = (min + max) / 2;
        const std::size_t entry = list->first + 8 * static_cast<std::size_t>(middle);
        const std::optional<std::string_view> name = cache.text(cache.number(entry));
        if (!name)
            return std::nullopt;
        const int order = name->compare(alias);
        if (order < 0) {
            min = middle + 1;
        } else if (order > 0) {
            max = middle - 1;
        } else {
            const std::optional<std::string_view> type = cache.text(cache.number(entry + 4));
            return type && type->empty() ? std::optional<std::string_view>() : type;
        }
    }
    return std::string_view();
}

// Adds the parents that one cache gives `type` to `found`, as GIO does: the first entry of
// the type only, each parent once, no more than GIO keeps.
bool addParents(const CacheView& cache, std::string_view type, std::vector<std::string>& found)
{
    const auto list = cache.list(parentListHeader);
    if (!list)
        return false;
    for (std::uint32_t i = 0; i < list->second; ++i) {
        const std::size_t entry = list->first + 8 * std::size_t{i};
        const std::optional<std::string_view> name = cache.text(cache.number(entry));
        if (!name)
            return false;
        if (*name != type)
            continue;
        const std::optional<std::uint32_t> parents = cache.number(entry + 4);
        const std::optional<std::uint32_t> count = parents ? cache.number(*parents) : std::nullopt;
        if (!count)
            return false;
        for (std::uint32_t k = 0; k < *count && static_cast<int>(found.size()) < maxParents; ++k) {
            const std::optional<std::string_view> parent = cache.text(cache.number(std::size_t{*parents} + 4 + 4 * std::size_t{k}));
            if (!parent)
                return false;
            bool known = false;
            for (const std::string& seen : found)
                known = known || seen == *parent;
            if (!known)
                found.emplace_back(*parent);
        }
        return true;
    }
    return true;
}

} // namespace

std::optional<MimeDatabase> MimeDatabase::load(const std::vector<std::string>& folders)
{
    MimeDatabase database;
    bool textFiles = false;
    for (const std::string& folder : folders) {
        const std::string cache = folder + "/mime.cache";
        if (exists(cache)) {
            std::shared_ptr<const std::string_view> bytes = mapped(cache);
            if (bytes && bytes->size() < shortestCache)
                return std::nullopt;  // GIO reads it or not, by its version
            if (bytes && readableVersion(*bytes)) {
                database.caches_.push_back(std::move(bytes));
                continue;
            }
        }
        // Without a cache GIO reads the folder's text files, which are not modelled; it
        // consults them only where no folder has a cache.
        textFiles = textFiles || exists(folder + "/aliases") || exists(folder + "/subclasses");
    }
    if (database.caches_.empty() && textFiles)
        return std::nullopt;
    return database;
}

std::optional<std::string> MimeDatabase::unalias(std::string_view type) const
{
    for (const auto& bytes : caches_) {
        const std::optional<std::string_view> found = aliasIn(CacheView(*bytes), type);
        if (!found)
            return std::nullopt;
        if (!found->empty())
            return std::string(*found);
    }
    return std::string(type);
}

// The parents of the type that `type` is an alias of, GIO unaliasing it once more first.
std::optional<std::vector<std::string>> MimeDatabase::parents(std::string_view type) const
{
    const std::optional<std::string> unaliased = unalias(type);
    if (!unaliased)
        return std::nullopt;
    std::vector<std::string> found;
    for (const auto& bytes : caches_)
        if (!addParents(CacheView(*bytes), *unaliased, found))
            return std::nullopt;
    return found;
}

std::optional<std::vector<std::string>> MimeDatabase::withParents(std::string_view type) const
{
    const std::optional<std::string> first = unalias(type);
    if (!first)
        return std::nullopt;
    std::vector<std::string> types{*first};
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::optional<std::string> self = unalias(types[i]);
        const std::optional<std::vector<std::string>> more = self ? parents(*self) : std::nullopt;
        if (!more)
            return std::nullopt;
        std::vector<std::string> candidates{*self};
        candidates.insert(candidates.end(), more->begin(), more->end());
        for (std::string& candidate : candidates) {
            bool known = false;
            for (const std::string& seen : types)
                known = known || seen == candidate;
            if (!known)
                types.push_back(std::move(candidate));
        }
    }
    return types;
}

} // namespace ombrix::platform
