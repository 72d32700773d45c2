#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// The device's key-value store: strings and integers in a small JSON file inside one
// folder. A missing file starts empty; a corrupt or oversized one is kept aside; one that
// exists but cannot be read starts empty and is never saved over.
class Prefs {
public:
    using Value = std::variant<std::string, int>;
    using Values = std::map<std::string, Value>;

    explicit Prefs(std::string folder);

    // The store game code uses. Open() points it at a folder (the command line's
    // --prefs); without it, the first Get() opens the per-user settings folder.
    static Prefs& Get();
    static void Open(const std::string& folder);
    static std::string DefaultFolder();

    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int fallback = 0) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Writes the file atomically: a crash leaves the old file or the new one.
    bool Save();

    const std::string& FilePath() const { return _path; }
    // Reads the file's bytes; nullopt when they are not a JSON object of strings and integers.
    static std::optional<Values> Parse(const std::string& bytes);
    static std::string Serialise(const Values& values);

private:
    void Load();
    void SetAside(const std::string& why);
    std::string _folder;
    std::string _path;
    Values _values;
    bool _unreadable = false;
    bool _skipLogged = false;
};
