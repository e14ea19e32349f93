// SPDX-License-Identifier: MIT
#include "preview/DefBrowserIcon_theme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DefBrowserIcon {
namespace {

// Thrown inside the lookup when the answer would hang on something it does not model.
struct Unsure {};

enum class DirType { fixed, scalable, threshold };

// One folder of a theme, as its index describes it.
struct IconDir {
    std::string path;
    DirType type = DirType::threshold;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    int scale = 1;
};

struct Theme {
    std::vector<std::string> contentDirs;  // the theme's folder in each search path that has one
    std::vector<IconDir> dirs;
    QStringList parents;                   // as the index names them
};

// A file that could be the icon; `dir` is null for one of the fallback folders.
struct Candidate {
    std::string file;
    const IconDir* dir = nullptr;
    bool png = true;
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text)
{
    if (text.empty() || (!blank(text.front()) && !blank(text.back())))
        return text;  // as nearly every line of an index is
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Whether the text is one that QSettings reads as written: no quoting, escapes or lists, and
// nothing but printable ASCII.
bool plain(std::string_view text, bool listAllowed = false)
{
    // 1: printable and plain; 2: a comma, plain where a list may stand
    static constexpr auto kinds = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0x20; c <= 0x7e; ++c)
            table[static_cast<std::size_t>(c)] = c == '"' || c == '\\' || c == '%' ? 0 : c == ',' ? 2 : 1;
        return table;
    }();
    const unsigned char allowed = listAllowed ? 3 : 1;
    for (const char c : text)
        if ((kinds[static_cast<unsigned char>(c)] & allowed) == 0)
            return false;
    return true;
}

std::string readAll(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        throw Unsure{};
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (part <= 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// A whole number written plainly; what QSettings would make of anything else is not modelled.
int number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        throw Unsure{};
    return value;
}

QStringList listOf(std::string_view value)
{
    QStringList items;
    for (const QString& item : QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())).split(u','))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    return items;
}

// One section of an index.theme while it is read: the keys that matter, each allowed once.
class SectionReader {
public:
    explicit SectionReader(std::string_view name) : name_(name) {}

    void read(std::string_view key, std::string_view value, Theme& theme)
    {
        static constexpr std::string_view keys[] = {"Size", "Type", "Threshold", "MinSize", "MaxSize", "Scale"};
        if (name_ == "Icon Theme" && key == "Inherits") {
            once(6);
            theme.parents = listOf(value);
        }
        for (unsigned index = 0; index < std::size(keys); ++index)
            if (key == keys[index]) {
                once(index);
                values_[index] = value;
            }
    }

    // The folder that the section describes, when it gives a size.
    void finish(Theme& theme) const
    {
        const int size = seen(0) ? number(values_[0]) : 0;
        if (size == 0)
            return;
        IconDir dir;
        dir.path = std::string(name_);
        dir.size = size;
        dir.type = values_[1] == "Fixed" ? DirType::fixed : values_[1] == "Scalable" ? DirType::scalable : DirType::threshold;
        dir.threshold = seen(2) ? number(values_[2]) : 2;
        dir.minSize = seen(3) ? number(values_[3]) : size;
        dir.maxSize = seen(4) ? number(values_[4]) : size;
        dir.scale = seen(5) ? number(values_[5]) : 1;
        theme.dirs.push_back(std::move(dir));
    }

private:
    void once(unsigned index)
    {
        if (seen(index))
            throw Unsure{};
        seen_ |= 1U << index;
    }
    bool seen(unsigned index) const { return (seen_ & (1U << index)) != 0; }

    std::string_view name_;
    std::string_view values_[6];
    unsigned seen_ = 0;
};

// The folders and parents of an index.theme; any line that QSettings might read otherwise
// than plainly, or a section given twice (which QSettings would merge), makes the lookup unsure.
void parseIndex(std::string_view rest, Theme& theme)
{
    std::optional<SectionReader> section;
    std::vector<std::string_view> names;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = line.substr(1, line.size() - 2);
            if (!plain(name) || name == "General")
                throw Unsure{};
            if (section)
                section->finish(theme);
            section.emplace(name);
            names.push_back(name);
            continue;
        }
        const auto equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
        if (!section || equals == std::string_view::npos || !plain(key) || !plain(value, true))
            throw Unsure{};
        section->read(key, value, theme);
    }
    if (section)
        section->finish(theme);
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        throw Unsure{};
}

bool exists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool isDir(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Finds a theme by name as Qt does: its folder in every search path, its index in the first.
Theme loadTheme(const QString& name)
{
    Theme theme;
    std::string index;
    for (const QString& searchPath : QIcon::themeSearchPaths()) {
        if (searchPath.startsWith(u':')) {  // Qt's resources: only a theme that is not there is modelled
            if (QFileInfo::exists(searchPath + u'/' + name))
                throw Unsure{};
            continue;
        }
        const std::string folder = encoded(QDir(searchPath).path() + u'/' + name);
        if (isDir(folder))
            theme.contentDirs.push_back(folder);
        if (index.empty() && exists(folder + "/index.theme"))
            index = folder + "/index.theme";
    }
    if (index.empty())
        throw Unsure{};  // Qt's handling of a theme without an index is not modelled
    const std::string bytes = readAll(index);
    parseIndex(bytes, theme);
    return theme;
}

class Lookup {
public:
    // The candidates of Qt's loader for `name`: those of the first theme in the chain that
    // has the name (or a shorter form of it), else those of the fallback folders.
    std::vector<Candidate> find(const QString& name)
    {
        QStringList visited;
        std::vector<Candidate> found;
        if (!QIcon::themeName().isEmpty())
            found = inTheme(QIcon::themeName(), name, visited);
        if (found.empty() && !QIcon::fallbackThemeName().isEmpty())
            found = inTheme(QIcon::fallbackThemeName(), name, visited);
        if (found.empty())
            found = inFallbackFolders(name);
        return found;
    }

private:
    const Theme& theme(const QString& name)
    {
        auto known = themes_.find(name);
        if (known == themes_.end())
            known = themes_.emplace(name, loadTheme(name)).first;
        return known->second;
    }

    std::vector<Candidate> inTheme(const QString& themeName, const QString& name, QStringList& visited)
    {
        visited.append(themeName);
        const Theme& found = theme(themeName);
        for (QString shorter = name;;) {
            std::vector<Candidate> candidates = inFolders(found, shorter);
            if (!candidates.empty())
                return candidates;
            const qsizetype dash = shorter.lastIndexOf(u'-');
            if (dash < 0)
                break;
            shorter.truncate(dash);
        }
        for (const QString& parent : parentsOf(found)) {
            if (visited.contains(parent.trimmed()))
                continue;
            std::vector<Candidate> candidates = inTheme(parent.trimmed(), name, visited);
            if (!candidates.empty())
                return candidates;
        }
        return {};
    }

    // The parents a theme names, then the fallback theme, and hicolor last of all.
    static QStringList parentsOf(const Theme& theme)
    {
        QStringList parents = theme.parents;
        if (!QIcon::fallbackThemeName().isEmpty())
            parents.append(QIcon::fallbackThemeName());
        parents.removeAll(QStringLiteral("hicolor"));
        parents.append(QStringLiteral("hicolor"));
        return parents;
    }

    static std::vector<Candidate> inFolders(const Theme& theme, const QString& name)
    {
        const std::string file = encoded(name);
        std::vector<Candidate> candidates;
        std::string path;
        for (const std::string& content : theme.contentDirs) {
            for (const IconDir& dir : theme.dirs) {
                path.assign(content).append(1, '/').append(dir.path).append(1, '/').append(file).append(".png");
                if (exists(path)) {
                    candidates.push_back({path, &dir, true});
                    continue;
                }
                path.replace(path.size() - 3, 3, "svg");
                if (exists(path))
                    candidates.push_back({path, &dir, false});
            }
        }
        return candidates;
    }

    static std::vector<Candidate> inFallbackFolders(const QString& name)
    {
        for (const QString& folder : QIcon::fallbackSearchPaths()) {
            const std::string base = encoded(QDir(folder).filePath(name));
            if (exists(base + ".png"))
                return {{base + ".png", nullptr, true}};
            if (exists(base + ".xpm") || exists(base + ".svg"))
                throw Unsure{};
        }
        return {};
    }

    std::map<QString, Theme> themes_;
};

// Whether a folder's icons are made for `size`. Qt releases have told a scalable folder's
// match in two ways (by the size asked for, and by the folder's own size against its
// largest); a folder where the two disagree is not modelled.
bool matches(const IconDir& dir, int size)
{
    if (dir.type == DirType::fixed)
        return dir.size == size;
    if (dir.type == DirType::scalable) {
        const bool bySize = size <= dir.maxSize && size >= dir.minSize;
        if (bySize != (dir.size <= dir.maxSize && size >= dir.minSize))
            throw Unsure{};
        return bySize;
    }
    return size >= dir.size - dir.threshold && size <= dir.size + dir.threshold;
}

int distance(const IconDir& dir, int size)
{
    if (dir.type == DirType::fixed)
        return std::abs(dir.size - size);
    if (dir.type == DirType::scalable)
        return size < dir.minSize ? dir.minSize - size : size > dir.maxSize ? size - dir.maxSize : 0;
    if (size < dir.size - dir.threshold)
        return dir.minSize - size;
    if (size > dir.size + dir.threshold)
        return size - dir.maxSize;
    return 0;
}

// The one candidate that Qt's choice falls on whatever order it holds them in: the only exact
// match, else the only nearest; PNGs, which Qt puts first, before SVGs.
const Candidate& chosen(const std::vector<Candidate>& candidates, int size)
{
    if (candidates.size() == 1 && candidates.front().dir == nullptr)
        return candidates.front();  // a fallback folder's file matches any size
    std::vector<const Candidate*> exact;
    for (const Candidate& candidate : candidates) {
        if (candidate.dir->scale != 1)
            throw Unsure{};
        if (matches(*candidate.dir, size))
            exact.push_back(&candidate);
    }
    if (exact.empty()) {
        int nearest = INT_MAX;
        for (const Candidate& candidate : candidates)
            nearest = std::min(nearest, distance(*candidate.dir, size));
        for (const Candidate& candidate : candidates)
            if (distance(*candidate.dir, size) == nearest)
                exact.push_back(&candidate);
    }
    if (exact.size() != 1 || !exact.front()->png)
        throw Unsure{};
    return *exact.front();
}

} // namespace

ThemeFile themeFile(const QString& name, int size)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return {};
    try {
        Lookup lookup;
        const std::vector<Candidate> candidates = lookup.find(name);
        if (candidates.empty())
            return {ThemeFile::Kind::none, {}};
        return {ThemeFile::Kind::file, QFile::decodeName(QByteArray::fromStdString(chosen(candidates, size).file))};
    } catch (const Unsure&) {
        return {};
    }
}

QPixmap themePixmap(const QString& path, int size)
{
    QPixmap base;
    if (!base.load(path))
        return {};
    QSize actual = base.size();
    if (actual.width() > size || actual.height() > size)
        actual.scale(size, size, Qt::KeepAspectRatio);
    QPixmap pixmap = actual == base.size() ? base : base.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(1.0);
    return pixmap;
}

} // namespace DefBrowserIcon
