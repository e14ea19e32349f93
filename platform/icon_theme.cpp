// SPDX-License-Identifier: MIT
#include "platform/icon_theme.h"

#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QVersionNumber>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace ombrix::platform {
namespace {

// Every step below answers std::nullopt (or null) where the answer would hang on something the
// lookup does not model: the whole lookup is then unsure.

// How Qt takes the shorter forms of a name ("a-b-c", then "a-b", "a"). Qt 6.4 tries them in
// each theme before its parents. Qt 6.8 looks for the whole name in the whole chain first, then
// for each shorter form in the whole chain, skipping the folders of applications and MIME types
// (another program's icon is no stand-in).
enum class ShorterForms { perTheme, afterTheChain };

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
    bool ofProgramsOrTypes = false;  // Context=Applications or MimeTypes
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
using Candidates = std::vector<Candidate>;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmedEnds(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Inlined: it runs twice or thrice on every line of an index, which nearly never has blanks.
[[gnu::always_inline]] inline std::string_view trimmed(std::string_view text)
{
    if (text.empty() || (!blank(text.front()) && !blank(text.back())))
        return text;
    return trimmedEnds(text);
}

// Whether the text is one that QSettings reads as written: no quoting, escapes or lists, and
// nothing but printable ASCII.
bool plain(std::string_view text, bool listAllowed = false)
{
    // bit 0: never plain; bit 1: a comma, plain only where a list may stand. The bits of the
    // whole text are gathered without a branch for each character.
    static constexpr auto flaws = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<std::size_t>(c)] = c < 0x20 || c > 0x7e || c == '"' || c == '\\' || c == '%' ? 1 : c == ',' ? 2 : 0;
        return table;
    }();
    unsigned char found = 0;
    for (const char c : text)
        found |= flaws[static_cast<unsigned char>(c)];
    return (found & (listAllowed ? 1 : 3)) == 0;
}

// A whole number written plainly; what QSettings would make of anything else is not modelled.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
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

    // False where a key comes twice.
    bool read(std::string_view key, std::string_view value, Theme& theme)
    {
        if (name_ == "Icon Theme" && key == "Inherits") {
            if (!once(kInherits))
                return false;
            theme.parents = listOf(value);
        }
        for (unsigned index = 0; index < std::size(kKeys); ++index)
            if (key == kKeys[index]) {
                if (!once(index))
                    return false;
                values_[index] = value;
            }
        return true;
    }

    // Adds the folder that the section describes, when it gives a size; false where a number
    // is not written plainly.
    bool finish(Theme& theme) const
    {
        const std::optional<int> size = seen(0) ? number(values_[0]) : 0;
        if (!size || *size == 0)
            return size.has_value();
        IconDir dir;
        dir.path = std::string(name_);
        dir.size = *size;
        dir.type = values_[1] == "Fixed" ? DirType::fixed : values_[1] == "Scalable" ? DirType::scalable : DirType::threshold;
        dir.ofProgramsOrTypes = values_[6] == "Applications" || values_[6] == "MimeTypes";
        const std::optional<int> threshold = seen(2) ? number(values_[2]) : 2;
        const std::optional<int> minSize = seen(3) ? number(values_[3]) : size;
        const std::optional<int> maxSize = seen(4) ? number(values_[4]) : size;
        const std::optional<int> scale = seen(5) ? number(values_[5]) : 1;
        if (!threshold || !minSize || !maxSize || !scale)
            return false;
        dir.threshold = *threshold;
        dir.minSize = *minSize;
        dir.maxSize = *maxSize;
        dir.scale = *scale;
        theme.dirs.push_back(std::move(dir));
        return true;
    }

private:
    static constexpr std::string_view kKeys[] = {"Size", "Type", "Threshold", "MinSize", "MaxSize", "Scale", "Context"};
    static constexpr unsigned kInherits = std::size(kKeys);

    bool once(unsigned index)
    {
        if (seen(index))
            return false;
        seen_ |= 1U << index;
        return true;
    }
    bool seen(unsigned index) const { return (seen_ & (1U << index)) != 0; }

    std::string_view name_;
    std::string_view values_[std::size(kKeys)];
    unsigned seen_ = 0;
};

// The folders and parents of an index.theme; false for any line that QSettings might read
// otherwise than plainly, or a section given twice (which QSettings would merge).
bool parseIndex(std::string_view rest, Theme& theme)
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
            if (!plain(name) || name == "General" || (section && !section->finish(theme)))
                return false;
            section.emplace(name);
            names.push_back(name);
            continue;
        }
        const auto equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
        if (!section || equals == std::string_view::npos || !plain(key) || !plain(value, true) || !section->read(key, value, theme))
            return false;
    }
    if (section && !section->finish(theme))
        return false;
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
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
// Nothing for a theme in Qt's resources or one without an index, whose handling is not modelled.
std::optional<Theme> loadTheme(const QString& name)
{
    Theme theme;
    std::string index;
    for (const QString& searchPath : QIcon::themeSearchPaths()) {
        if (searchPath.startsWith(u':')) {  // Qt's resources: only a theme that is not there is modelled
            if (QFileInfo::exists(searchPath + u'/' + name))
                return std::nullopt;
            continue;
        }
        const std::string folder = encoded(QDir(searchPath).path() + u'/' + name);
        if (isDir(folder))
            theme.contentDirs.push_back(folder);
        if (index.empty() && exists(folder + "/index.theme"))
            index = folder + "/index.theme";
    }
    if (index.empty())
        return std::nullopt;
    const std::optional<std::string> bytes = regularFileBytes(index);
    if (!bytes || !parseIndex(*bytes, theme))
        return std::nullopt;
    return theme;
}

// The shorter form of a name, without its last dash and what follows; empty when it has none.
QString shorter(const QString& name)
{
    const qsizetype dash = name.lastIndexOf(u'-');
    return dash < 0 ? QString() : name.left(dash);
}

class Lookup {
public:
    explicit Lookup(ShorterForms rule) : rule_(rule) {}

    // The candidates of Qt's loader for `name`: those of the first theme in the chain that
    // has the name (or a shorter form of it), else those of the fallback folders.
    std::optional<Candidates> find(const QString& name)
    {
        QStringList visited;
        std::optional<Candidates> found = Candidates();
        if (!QIcon::themeName().isEmpty())
            found = inTheme(QIcon::themeName(), name, visited);
        if (found && found->empty() && !QIcon::fallbackThemeName().isEmpty())
            found = inTheme(QIcon::fallbackThemeName(), name, visited);
        if (found && found->empty())
            found = inFallbackFolders(name);
        return found;
    }

private:
    const Theme* theme(const QString& name)
    {
        auto known = themes_.find(name);
        if (known == themes_.end())
            known = themes_.emplace(name, loadTheme(name)).first;
        return known->second ? &*known->second : nullptr;
    }

    std::optional<Candidates> inTheme(const QString& themeName, const QString& name, QStringList& visited)
    {
        if (rule_ == ShorterForms::perTheme)
            return inThemeFormByForm(themeName, name, visited);
        std::optional<Candidates> found = inChain(themeName, name, visited, false);
        for (QString form = shorter(name); found && found->empty() && !form.isEmpty(); form = shorter(form)) {
            QStringList again;  // each shorter form walks the whole chain afresh
            found = inChain(themeName, form, again, true);
        }
        return found;
    }

    // Qt 6.4: every form of the name in the theme, then the whole name in its parents.
    std::optional<Candidates> inThemeFormByForm(const QString& themeName, const QString& name, QStringList& visited)
    {
        visited.append(themeName);
        const Theme* found = theme(themeName);
        if (found == nullptr)
            return std::nullopt;
        for (QString form = name; !form.isEmpty(); form = shorter(form)) {
            Candidates candidates = inFolders(*found, form, false);
            if (!candidates.empty())
                return candidates;
        }
        return inParents(*found, [&](const QString& parent) { return inThemeFormByForm(parent, name, visited); }, visited);
    }

    // Qt 6.8: one form in the theme, then in its parents.
    std::optional<Candidates> inChain(const QString& themeName, const QString& form, QStringList& visited, bool shorterForm)
    {
        visited.append(themeName);
        const Theme* found = theme(themeName);
        if (found == nullptr)
            return std::nullopt;
        Candidates candidates = inFolders(*found, form, shorterForm);
        if (!candidates.empty())
            return candidates;
        return inParents(*found, [&](const QString& parent) { return inChain(parent, form, visited, shorterForm); }, visited);
    }

    // The first answer of `search` over the parents not yet visited: those the theme names,
    // then the fallback theme, and hicolor last of all.
    template <typename Search>
    static std::optional<Candidates> inParents(const Theme& theme, Search search, const QStringList& visited)
    {
        QStringList parents = theme.parents;
        if (!QIcon::fallbackThemeName().isEmpty())
            parents.append(QIcon::fallbackThemeName());
        parents.removeAll(QStringLiteral("hicolor"));
        parents.append(QStringLiteral("hicolor"));
        for (const QString& parent : parents) {
            if (visited.contains(parent.trimmed()))
                continue;
            std::optional<Candidates> candidates = search(parent.trimmed());
            if (!candidates || !candidates->empty())
                return candidates;
        }
        return Candidates();
    }

    static Candidates inFolders(const Theme& theme, const QString& name, bool skipProgramsAndTypes)
    {
        const std::string file = encoded(name);
        Candidates candidates;
        std::string path;
        for (const std::string& content : theme.contentDirs) {
            for (const IconDir& dir : theme.dirs) {
                if (skipProgramsAndTypes && dir.ofProgramsOrTypes)
                    continue;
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

    static std::optional<Candidates> inFallbackFolders(const QString& name)
    {
        for (const QString& folder : QIcon::fallbackSearchPaths()) {
            const std::string base = encoded(QDir(folder).filePath(name));
            if (exists(base + ".png"))
                return Candidates{{base + ".png", nullptr, true}};
            if (exists(base + ".xpm") || exists(base + ".svg"))
                return std::nullopt;
        }
        return Candidates();
    }

    ShorterForms rule_;
    std::map<QString, std::optional<Theme>> themes_;
};

// Whether a folder's icons are made for `size`. Qt releases have told a scalable folder's
// match in two ways (by the size asked for, and by the folder's own size against its
// largest); a folder where the two disagree is not modelled.
std::optional<bool> matches(const IconDir& dir, int size)
{
    if (dir.type == DirType::fixed)
        return dir.size == size;
    if (dir.type == DirType::scalable) {
        const bool bySize = size <= dir.maxSize && size >= dir.minSize;
        if (bySize != (dir.size <= dir.maxSize && size >= dir.minSize))
            return std::nullopt;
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
// match, else the only nearest; PNGs, which Qt puts first, before SVGs. Null where that is
// not one PNG.
const Candidate* chosen(const Candidates& candidates, int size)
{
    if (candidates.size() == 1 && candidates.front().dir == nullptr)
        return &candidates.front();  // a fallback folder's file matches any size
    std::vector<const Candidate*> exact;
    for (const Candidate& candidate : candidates) {
        const std::optional<bool> match = matches(*candidate.dir, size);
        if (candidate.dir->scale != 1 || !match)
            return nullptr;
        if (*match)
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
    return exact.size() == 1 && exact.front()->png ? exact.front() : nullptr;
}

ThemeFile lookUp(const QString& name, int size, ShorterForms rule)
{
    Lookup lookup(rule);
    const std::optional<Candidates> candidates = lookup.find(name);
    if (!candidates)
        return {};
    if (candidates->empty())
        return {ThemeFile::Kind::none, {}};
    const Candidate* file = chosen(*candidates, size);
    if (file == nullptr)
        return {};
    return {ThemeFile::Kind::file, QFile::decodeName(QByteArray::fromStdString(file->file))};
}

} // namespace

// The rule of the Qt that is running, not of the one built against; for a Qt between 6.4 and
// 6.8, whose rule is not known here, only an answer that both rules give.
ThemeFile themeFile(const QString& name, int size)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return {};
    const QVersionNumber qt = QLibraryInfo::version();
    if (qt < QVersionNumber(6, 5))
        return lookUp(name, size, ShorterForms::perTheme);
    if (qt >= QVersionNumber(6, 8))
        return lookUp(name, size, ShorterForms::afterTheChain);
    const ThemeFile perTheme = lookUp(name, size, ShorterForms::perTheme);
    return perTheme == lookUp(name, size, ShorterForms::afterTheChain) ? perTheme : ThemeFile{};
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

} // namespace ombrix::platform
