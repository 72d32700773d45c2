/*
 * Runs each .json file of four content folders through the loader that fits the folder, and
 * gathers the problems in a list of its own. CheckContent() then copies that list to the caller's
 * without the repeats. A file that cannot be read becomes an error of its own, and the check goes
 * on with the next one.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/animator/AnimatorController.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/rig/RigLoader.h"

namespace {
// The .json files of a content folder, by name.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> out;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception: it counts as having no files.
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(ContentFiles::Path(folder), ec))
        if (entry.path().extension() == ".json") out.push_back(entry.path().string());
    // The file system lists entries in no set order; sorting keeps the report's order stable.
    std::sort(out.begin(), out.end());
    return out;
}

using Loader = void (*)(const std::string& text, const std::string& path, ContentErrors& errors);

void CheckFiles(const std::string& folder, Loader load, ContentErrors& errors) {
    for (const std::string& path : Files(folder)) {
        auto text = ContentFiles::Read(path);
        if (!text)
            errors.Add(path, "", "cannot read the file");
        else
            load(*text, path, errors);
    }
}

// Loaders of one asset that report their first problem as one "FILE: /pointer: message".
template <auto Parse>
void LoadAsset(const std::string& text, const std::string& path, ContentErrors& errors) {
    std::string error;
    if (!Parse(text, path, error)) errors.AddText(error);
}

void LoadScene(const std::string& text, const std::string& path, ContentErrors& errors) {
    LoadSceneText(text, path, errors);
}

void LoadPrefab(const std::string& text, const std::string& path, ContentErrors& errors) {
    LoadPrefabText(text, path, errors);
}
}  // namespace

void CheckContent(ContentErrors& errors) {
    ContentErrors all;
    CheckFiles("scenes", &LoadScene, all);
    CheckFiles("prefabs", &LoadPrefab, all);
    CheckFiles("rigs", &LoadAsset<&RigLoader::Parse>, all);
    CheckFiles("animators", &LoadAsset<&AnimatorController::Parse>, all);
    std::set<std::string> seen;
    // Entries with equal Text() count as one, and the first of them keeps its place in the order.
    for (const ContentError& e : all.List())
        if (seen.insert(e.Text()).second) errors.Add(e.file, e.pointer, e.message);
}
