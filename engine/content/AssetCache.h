#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/ContentFiles.h"

// A content file's bytes, or nullopt with the one wording every asset kind uses for a file
// that cannot be read ("sounds/Bell.wav: cannot read the file").
std::optional<std::string> ReadContentFile(const std::string& file, std::string& error);

// The loaded assets of one kind, keyed by their file relative to the content folder
// ("rigs/Bear.json"), the same for every kind. Emptied when the content changes (a new
// folder, or files edited on disk), so it never serves assets that are no longer so.
template <class T>
class AssetCache {
public:
    using Ptr = std::shared_ptr<const T>;

    // The asset of `file`; on first use built by `build(bytes, error)` from its bytes.
    template <class Build>
    static Ptr Load(const std::string& file, std::string& error, Build&& build) {
        auto& entries = Entries();
        if (auto it = entries.find(file); it != entries.end()) return it->second;
        auto bytes = ReadContentFile(file, error);
        if (!bytes) return nullptr;
        Ptr asset = build(std::move(*bytes), error);
        if (asset) entries[file] = asset;
        return asset;
    }

private:
    static std::map<std::string, Ptr>& Entries() {
        static std::map<std::string, Ptr> entries;
        static unsigned generation = ContentFiles::Generation();
        if (generation != ContentFiles::Generation()) {
            entries.clear();
            generation = ContentFiles::Generation();
        }
        return entries;
    }
};
