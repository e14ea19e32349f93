// SPDX-License-Identifier: MIT
#include "platform/xdg_default_app.h"

#include "platform/colon_list.h"
#include "platform/mime_database.h"
#include "platform/regular_file.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

// Thrown where the answer could differ from GIO's; caught at the top as "unsure".
struct Unsure {};

constexpr const char* desktopGroup = "Desktop Entry";
constexpr std::string_view desktopSuffix = ".desktop";
constexpr int maxDashes = 12;  // an id with more is not looked for (2^dashes folder layouts)

struct GFreeText {
    void operator()(gchar* text) const { g_free(text); }
};
using Text = std::unique_ptr<gchar, GFreeText>;
struct GFreeList {
    void operator()(gchar** list) const { g_strfreev(list); }
};
using TextList = std::unique_ptr<gchar*, GFreeList>;
struct KeyFileUnref {
    void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileUnref>;

std::string built(const std::string& folder, const std::string& name)
{
    return Text(g_build_filename(folder.c_str(), name.c_str(), nullptr)).get();
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// One content type's entries of a folder's lists; "nothing" and "empty" differ, as in GIO.
struct Tweaks {
    std::optional<std::vector<std::string>> additions;
    std::optional<std::vector<std::string>> removals;
    std::optional<std::vector<std::string>> defaults;
};

// Appends `added` to `list` as GIO does: taken whole when the list is still nothing, else
// without what the list or `blocked` holds already.
void expand(std::optional<std::vector<std::string>>& list, std::vector<std::string> added,
            const std::optional<std::vector<std::string>>& blocked)
{
    if (!list) {
        list = std::move(added);
        return;
    }
    for (std::string& item : added)
        if (!contains(*list, item) && !(blocked && contains(*blocked, item)))
            list->push_back(std::move(item));
}

struct DesktopDir {
    std::string path;
    bool config = false;  // a configuration folder: lists only, no desktop files
    std::map<std::string, Tweaks> tweaks;  // by unaliased content type, those looked for only
};

// The folders in GIO's order: the user's configuration, the system's, the user's data, the
// system's; GLib gives each as GIO asks it.
std::vector<DesktopDir> desktopDirs()
{
    std::vector<DesktopDir> dirs;
    dirs.push_back({g_get_user_config_dir(), true, {}});
    for (const gchar* const* dir = g_get_system_config_dirs(); *dir != nullptr; ++dir)
        dirs.push_back({*dir, true, {}});
    dirs.push_back({built(g_get_user_data_dir(), "applications"), false, {}});
    for (const gchar* const* dir = g_get_system_data_dirs(); *dir != nullptr; ++dir)
        dirs.push_back({built(*dir, "applications"), false, {}});
    return dirs;
}

// XDG_CURRENT_DESKTOP's names that GIO accepts, in lower case.
std::vector<std::string> currentDesktops()
{
    std::vector<std::string> desktops;
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    for (const std::string_view item : colonSeparated(value != nullptr ? value : "")) {
        std::string name(item);
        const bool valid = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return c == '-' || c == '_' || g_ascii_isalnum(c);
        });
        if (valid) {
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return g_ascii_tolower(c); });
            desktops.push_back(std::move(name));
        }
    }
    return desktops;
}

// The MIME database's folders as GIO's copy of xdgmime finds them from the environment. Where
// GLib's own rule (which GIO uses once anything has asked it for them) would find others, the
// answer hangs on what ran before.
std::vector<std::string> mimeFolders()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    if ((dataHome != nullptr && *dataHome == '\0') || (dataHome == nullptr && (home == nullptr || *home == '\0'))
        || (dataDirs != nullptr && *dataDirs == '\0'))
        throw Unsure();
    std::vector<std::string> folders{dataHome != nullptr ? std::string(dataHome) + "/mime/"
                                                         : std::string(home) + "/.local/share/mime/"};
    for (const std::string_view dir : colonSeparated(dataDirs != nullptr ? dataDirs : "/usr/local/share/:/usr/share/"))
        if (!dir.empty())
            folders.push_back(std::string(dir) + "/mime/");
    return folders;
}

KeyFile loadKeyFile(const std::string& path)
{
    const std::optional<std::string> bytes = regularFileBytes(path);
    if (!bytes)
        return nullptr;
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), bytes->data(), bytes->size(), G_KEY_FILE_NONE, nullptr))
        return nullptr;
    return file;
}

std::optional<std::vector<std::string>> stringList(GKeyFile* file, const char* group, const char* key)
{
    const TextList items(g_key_file_get_string_list(file, group, key, nullptr, nullptr));
    if (!items)
        return std::nullopt;
    std::vector<std::string> list;
    for (gchar** item = items.get(); *item != nullptr; ++item)
        list.emplace_back(*item);
    return list;
}

// Reads the lists of one folder that concern the content types `types`.
class ListReader {
public:
    ListReader(const MimeDatabase& database, const std::vector<std::string>& types)
        : database_(database), types_(types), desktops_(currentDesktops())
    {
    }

    void read(DesktopDir& dir) const
    {
        for (const std::string& desktop : desktops_)
            readList(dir, dir.path + "/" + desktop + "-mimeapps.list", "Added Associations", false);
        readList(dir, dir.path + "/mimeapps.list", "Added Associations", true);
        if (dir.config)
            return;
        readList(dir, dir.path + "/defaults.list", "Added Associations", false);
        readList(dir, dir.path + "/mimeinfo.cache", "MIME Cache", true);
    }

private:
    enum class Part { additions, removals, defaults };

    void readList(DesktopDir& dir, const std::string& path, const char* addedGroup, bool tweaksPermitted) const
    {
        const KeyFile file = loadKeyFile(path);
        if (!file)
            return;
        readGroup(dir, file.get(), addedGroup, Part::additions, tweaksPermitted);
        readGroup(dir, file.get(), "Removed Associations", Part::removals, tweaksPermitted);
        readGroup(dir, file.get(), "Default Applications", Part::defaults, true);
    }

    void readGroup(DesktopDir& dir, GKeyFile* file, const char* group, Part part, bool permitted) const
    {
        const TextList keys(g_key_file_get_keys(file, group, nullptr, nullptr));
        if (!keys)
            return;
        if (!permitted)
            throw Unsure();  // GIO warns on its standard error here, and ignores the group
        for (gchar** key = keys.get(); *key != nullptr; ++key) {
            // Only the types looked for matter, so the others' values are not even read.
            const std::optional<std::string> type = database_.unalias(*key);
            if (!type)
                throw Unsure();
            if (!contains(types_, *type))
                continue;
            std::optional<std::vector<std::string>> ids = stringList(file, group, *key);
            if (!ids)
                continue;
            Tweaks& tweaks = dir.tweaks[*type];
            if (part == Part::additions)
                expand(tweaks.additions, std::move(*ids), tweaks.removals);
            else if (part == Part::removals)
                expand(tweaks.removals, std::move(*ids), tweaks.additions);
            else
                expand(tweaks.defaults, std::move(*ids), std::nullopt);
        }
    }

    const MimeDatabase& database_;
    const std::vector<std::string>& types_;
    const std::vector<std::string> desktops_;
};

bool isFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The files of `folder` whose desktop id (their path below it, folders joined by dashes) is
// `rest`: GIO lists the folder and its subfolders, here each layout the id allows is tried.
void filesOfId(const std::string& folder, std::string_view rest, std::vector<std::string>& found)
{
    if (!isFolder(folder))
        return;  // GIO cannot list it either
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        throw Unsure();  // GIO might list what cannot be looked at, or the other way round
    const std::string whole = built(folder, std::string(rest));
    struct stat status {};
    if (::lstat(whole.c_str(), &status) == 0)
        found.push_back(whole);
    for (std::size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-', dash + 1)) {
        const std::string_view name = rest.substr(0, dash);
        if (name.empty() || name == "." || name == ".." || name.ends_with(desktopSuffix))
            continue;  // GIO never descends into such an entry
        filesOfId(built(folder, std::string(name)), rest.substr(dash + 1), found);
    }
}

// The file that GIO's listing of the desktop files folder `folder` gives the id `id`; empty
// where there is none.
std::string fileOfId(const std::string& folder, const std::string& id)
{
    if (!id.ends_with(desktopSuffix) || id.find('/') != std::string::npos)
        return {};
    if (std::count(id.begin(), id.end(), '-') > maxDashes)
        throw Unsure();
    std::vector<std::string> found;
    filesOfId(folder, id, found);
    if (found.size() > 1)
        throw Unsure();  // which one GIO keeps hangs on the order of its listing
    return found.empty() ? std::string() : found.front();
}

// The icon as GIO makes it from the Icon value: a file for an absolute path, else a theme
// name (without a mistaken picture suffix) and its symbolic or regular variant.
void setIcon(DesktopApp& app, const std::string& icon)
{
    if (g_path_is_absolute(icon.c_str())) {
        app.iconPath = Text(g_canonicalize_filename(icon.c_str(), nullptr)).get();
        if (app.iconPath.find("gvfs") != std::string::npos)
            throw Unsure();  // a path in gvfs's FUSE folder may be told apart by its daemon
        return;
    }
    std::string name = icon;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && (name.compare(dot, std::string::npos, ".png") == 0
                                     || name.compare(dot, std::string::npos, ".xpm") == 0
                                     || name.compare(dot, std::string::npos, ".svg") == 0))
        name.resize(dot);
    constexpr std::string_view symbolic = "-symbolic";
    app.iconNames.push_back(name);
    app.iconNames.push_back(name.ends_with(symbolic) ? name.substr(0, name.size() - symbolic.size())
                                                     : name + std::string(symbolic));
}

bool programFound(const gchar* program) { return Text(g_find_program_in_path(program)) != nullptr; }

// The desktop entry at `path` where GIO would load it as an application: its start group, an
// Application, a TryExec and the program of its Exec found on PATH.
std::optional<DesktopApp> loadApp(const std::string& path)
{
    const KeyFile file = loadKeyFile(path);
    if (!file)
        return std::nullopt;
    const Text startGroup(g_key_file_get_start_group(file.get()));
    if (!startGroup || std::string_view(startGroup.get()) != desktopGroup)
        return std::nullopt;
    const Text type(g_key_file_get_string(file.get(), desktopGroup, "Type", nullptr));
    if (!type || std::string_view(type.get()) != "Application")
        return std::nullopt;
    // From GLib 2.76 on, GIO looks for the programs from the entry's working folder (Path),
    // which is not modelled; browsers' entries have none.
    if (glib_minor_version >= 76 && g_key_file_has_key(file.get(), desktopGroup, "Path", nullptr))
        throw Unsure();
    const Text tryExec(g_key_file_get_string(file.get(), desktopGroup, "TryExec", nullptr));
    if (tryExec && *tryExec != '\0' && !programFound(tryExec.get()))
        return std::nullopt;
    const Text exec(g_key_file_get_string(file.get(), desktopGroup, "Exec", nullptr));
    if (exec && *exec != '\0') {
        gchar** argv = nullptr;
        if (!g_shell_parse_argv(exec.get(), nullptr, &argv, nullptr))
            return std::nullopt;
        const TextList arguments(argv);
        if (!programFound(arguments.get()[0]))
            return std::nullopt;
    }
    DesktopApp app;
    app.commandline = exec ? exec.get() : "";
    app.filename = path;
    if (const Text icon{g_key_file_get_locale_string(file.get(), desktopGroup, "Icon", nullptr, nullptr)})
        setIcon(app, icon.get());
    return app;
}

class Lookup {
public:
    explicit Lookup(std::vector<DesktopDir> dirs) : dirs_(std::move(dirs)) {}

    DefaultApp find(const std::vector<std::string>& types)
    {
        for (const std::string& type : types) {
            std::vector<std::string> results;
            for (const DesktopDir& dir : dirs_)
                addDefaults(dir, type, results);
            for (std::size_t index = 0; index < dirs_.size(); ++index)
                addAssociations(index, type, results);
            for (const std::string& id : results)
                for (std::size_t index = 0; index < dirs_.size(); ++index)
                    if (std::optional<DesktopApp> app = appIn(index, id))
                        return {DefaultApp::Kind::found, std::move(*app)};
        }
        return {DefaultApp::Kind::none, {}};
    }

private:
    static const Tweaks* tweaksOf(const DesktopDir& dir, const std::string& type)
    {
        const auto found = dir.tweaks.find(type);
        return found == dir.tweaks.end() ? nullptr : &found->second;
    }

    static void addDefaults(const DesktopDir& dir, const std::string& type, std::vector<std::string>& results)
    {
        const Tweaks* tweaks = tweaksOf(dir, type);
        if (tweaks != nullptr && tweaks->defaults)
            for (const std::string& id : *tweaks->defaults)
                if (!contains(results, id))
                    results.push_back(id);
    }

    void addAssociations(std::size_t index, const std::string& type, std::vector<std::string>& results)
    {
        const Tweaks* tweaks = tweaksOf(dirs_[index], type);
        if (tweaks == nullptr)
            return;
        // The cheap tests first: where they fail, whether the id is masked does not matter.
        for (const std::string& id : tweaks->additions.value_or(std::vector<std::string>()))
            if (!contains(blocked_, id) && !contains(results, id) && !masked(index, id))
                results.push_back(id);
        for (const std::string& id : tweaks->removals.value_or(std::vector<std::string>()))
            if (!contains(blocked_, id) && !contains(results, id) && !masked(index, id))
                blocked_.push_back(id);
    }

    // Whether a folder before `index` has a desktop file of the id, which hides the later one.
    bool masked(std::size_t index, const std::string& id) const
    {
        for (std::size_t before = 0; before < index; ++before)
            if (!dirs_[before].config && !fileOfId(dirs_[before].path, id).empty())
                return true;
        return false;
    }

    std::optional<DesktopApp> appIn(std::size_t index, const std::string& id) const
    {
        if (dirs_[index].config)
            return std::nullopt;
        const std::string file = fileOfId(dirs_[index].path, id);
        std::optional<DesktopApp> app = file.empty() ? std::nullopt : loadApp(file);
        if (!app)
            return std::nullopt;
        // GIO names the file by the first folder whose listing holds it: one before this that
        // holds this folder would name it otherwise.
        for (std::size_t before = 0; before < index; ++before)
            if (!dirs_[before].config && dirs_[before].path != dirs_[index].path && file.starts_with(dirs_[before].path + "/"))
                throw Unsure();
        app->id = id;
        return app;
    }

    std::vector<DesktopDir> dirs_;
    std::vector<std::string> blocked_;  // removed associations, kept from type to type
};

// The GLibs whose GIO this lookup follows: Debian 12's and Debian 13's, whose default-application
// rules differ only where the lookup asks GIO instead (an entry's Path, a cache too short).
bool modelledGlib() { return glib_major_version == 2 && (glib_minor_version == 74 || glib_minor_version == 84); }

} // namespace

DefaultApp xdgDefaultApp(std::string_view contentType)
{
    try {
        if (!modelledGlib())
            return {};
        const std::optional<MimeDatabase> database = MimeDatabase::load(mimeFolders());
        const std::optional<std::vector<std::string>> types = database ? database->withParents(contentType) : std::nullopt;
        if (!types)
            return {};
        std::vector<DesktopDir> dirs = desktopDirs();
        const ListReader reader(*database, *types);
        for (DesktopDir& dir : dirs)
            reader.read(dir);
        return Lookup(std::move(dirs)).find(*types);
    } catch (const Unsure&) {
        return {};
    } catch (const std::exception&) {
        return {};  // out of memory: GIO may still answer
    }
}

} // namespace ombrix::platform
