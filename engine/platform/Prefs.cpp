/*
 * Keeps settings in a map in memory and touches the disk only at construction and in Save. Load
 * sorts what it finds into three outcomes: values taken over, a bad file renamed so that a new one
 * can replace it, or an unreadable file that blocks Save for the life of the store. Setters change
 * just the map, so a change lasts beyond the run only if Save follows.
 */
#include "engine/platform/Prefs.h"

#include <SDL.h>
#include <sys/stat.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Trace.h"

namespace {
constexpr const char* kFileName = "prefs.json";
// Two settings need a few bytes; a file this big is not one the game wrote.
constexpr off_t kMaxFileBytes = 1 << 20;
std::unique_ptr<Prefs> g_prefs;

}  // namespace

Prefs::Prefs(std::string folder) : _folder(std::move(folder)) {
    // "saves/" and "saves" both give "saves/prefs.json".
    if (!_folder.empty() && _folder.back() == '/') _folder.pop_back();
    _path = _folder + "/" + kFileName;
    Load();
}

Prefs& Prefs::Get() {
    if (!g_prefs) g_prefs = std::make_unique<Prefs>(DefaultFolder());
    return *g_prefs;
}

void Prefs::Open(const std::string& folder) {
    // Destroys the previous store: references from an earlier Get() no longer hold, and its
    // unsaved values are gone.
    g_prefs = std::make_unique<Prefs>(folder);
}

std::string Prefs::DefaultFolder() {
    char* path = SDL_GetPrefPath("fruitbear", "fruitbear");
    // Without a per-user folder the settings go to the working directory. Otherwise SDL hands over
    // the string, which is copied before SDL_free.
    if (!path) return ".";
    std::string folder = path;
    SDL_free(path);
    return folder;
}

void Prefs::Load() {
    // A save killed before its rename leaves its temporary file; the settings file stands.
    std::string temp = _path + ".tmp";
    if (std::remove(temp.c_str()) == 0)
        Log("prefs: removed " + temp + " left by an unfinished save");
    struct stat info {};
    std::optional<std::string> bytes;
    std::string why;
    if (::stat(_path.c_str(), &info) != 0) {
        // A first run: _unreadable stays false, so Save may create the file.
        if (errno == ENOENT) return;
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a file";
    } else if (info.st_size > kMaxFileBytes) {
        // Decided from the size alone, before any bytes are read into memory.
        return SetAside("is over 1 MB");
    } else if (!(bytes = Files::Read(_path))) {
        why = std::strerror(errno);
    }
    if (!bytes) {
        // Saving would replace settings that may be fine but for this run's access to them.
        _unreadable = true;
        Log("prefs: cannot read " + _path + " (" + why +
            "); starting from defaults and leaving it as it is");
        return;
    }
    // An empty file counts as no settings; Parse would reject it as invalid JSON and have it set
    // aside.
    if (bytes->empty()) return;
    if (auto values = Parse(*bytes)) {
        _values = std::move(*values);
        return;
    }
    SetAside("is not a valid settings file");
}

// Leaves _unreadable false, so a later Save writes a new file at the old path.
void Prefs::SetAside(const std::string& why) {
    std::string aside = _path + ".corrupt";
    if (std::rename(_path.c_str(), aside.c_str()) == 0)
        Log("prefs: " + _path + " " + why + "; kept as " + aside + ", starting from defaults");
    else
        Log("prefs: " + _path + " " + why + " and could not be moved aside (" +
            std::strerror(errno) + "); starting from defaults");
}

std::optional<Prefs::Values> Prefs::Parse(const std::string& bytes) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // on the next line.
    auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Values values;
    for (auto& [key, v] : doc.items()) {
        if (v.is_string()) {
            values[key] = v.get<std::string>();
        } else if (v.is_number_integer()) {
            long long n = v.get<long long>();
            // 2147483648 is one past INT_MAX; it rejects the whole file instead of wrapping to a
            // negative setting.
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            values[key] = static_cast<int>(n);
        } else {
            // One fraction, boolean, null or nested value also rejects the whole file, so the
            // caller never gets half the settings.
            return std::nullopt;
        }
    }
    return values;
}

std::string Prefs::Serialise(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values) {
        if (auto* s = std::get_if<std::string>(&v))
            doc[key] = *s;
        else
            doc[key] = std::get<int>(v);
    }
    // Replacement keeps a settings file with stray bytes in a key loadable.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    TraceLine("prefs").Str("key", key).Str("value", value);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    auto* s = std::get_if<std::string>(&it->second);
    // A key that holds an integer gives the fallback, not the number as text. GetInt treats
    // strings the same way.
    return s ? *s : fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
    _values[key] = value;
    TraceLine("prefs").Str("key", key).Int("value", value);
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    auto* n = std::get_if<int>(&it->second);
    return n ? *n : fallback;
}

bool Prefs::HasKey(const std::string& key) const {
    return _values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    _values.erase(key);
}

bool Prefs::Save() {
    TraceLine("prefs_save");
    // Load sets this once and nothing clears it, so each Save on this store fails; the reason is
    // logged the first time only.
    if (_unreadable) {
        if (!_skipLogged) Log("prefs: not saving over " + _path + ", which could not be read");
        _skipLogged = true;
        return false;
    }
    ::mkdir(_folder.c_str(), 0755);  // a --prefs folder may not exist yet
    if (Files::WriteWhole(_path, Serialise(_values))) {
#ifdef __EMSCRIPTEN__
        // In a browser the folder is in memory; this copies it to the page's storage.
        EM_ASM(FS.syncfs(
            false, function(err) {
                if (err) console.error('prefs: cannot store the settings: ' + err);
            }););
#endif
        // In a browser this reports just the write to memory. The copy to the page's storage
        // finishes later and can only log its failure.
        return true;
    }
    Log("prefs: cannot save " + _path + ": " + std::strerror(errno));
    return false;
}
