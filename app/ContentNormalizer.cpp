/*
 * Checks that the text of one content file loads and gives it back in the canonical layout.
 * Documents with "objects" go through the scene or prefab loader and are rebuilt object by object;
 * the others only have their numbers rewritten. The folder in the path picks the loader, so `file`
 * must hold "prefabs/" or "animators/" with a forward slash.
 */
#include "app/ContentNormalizer.h"

#include <filesystem>

#include "engine/animator/AnimatorController.h"
#include "engine/content/ContentLayout.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"

using ContentLayout::Json;

namespace {
// Floats as the layout writes them; integers stay as written.
Json Numbers(const Json& v) {
    if (v.is_number_float()) return ContentLayout::Number(v.get<float>());
    if (!v.is_structured()) return v;
    Json out = v.is_object() ? Json::object() : Json::array();
    // For an array items() gives the indexes as keys, so the elements are appended in order
    // instead.
    for (auto& [key, value] : v.items()) {
        if (v.is_object())
            out[key] = Numbers(value);
        else
            out.push_back(Numbers(value));
    }
    return out;
}

Json CanonicalScene(const Json& doc, const std::string& file) {
    ContentLayout::Canonical canonical;
    Json out = Json::object();
    out["format"] = doc["format"];
    std::string stem = std::filesystem::path(file).stem().string();
    // A name equal to the file's stem is left out: in scenes/Logo.json the name "Logo" goes and
    // "Intro" stays.
    if (doc.contains("name") && doc["name"] != stem) out["name"] = doc["name"];
    Json objects = Json::array();
    for (auto& o : doc["objects"])
        objects.push_back(o.contains("prefab") ? canonical.Instance(o) : canonical.Object(o));
    out["objects"] = objects;
    return out;
}
}  // namespace

std::optional<std::string> NormalizeContentText(const std::string& text, const std::string& file,
                                                ContentErrors& errors) {
    JsonDocument checked;
    if (!checked.Parse(text, file, errors)) return std::nullopt;
    // Json::parse throws on malformed text, so it runs only after the checked parse has passed.
    Json doc = Json::parse(text);
    if (!doc.is_object() || !doc.contains("objects")) {
        std::string error;
        if (file.find("animators/") != std::string::npos &&
            !AnimatorController::Parse(text, file, error)) {
            errors.AddText(error);
            return std::nullopt;
        }
        std::string canonical = ContentLayout::Text(Numbers(doc));
        // A generator writes this layout itself: a generated file that is not in it was
        // edited by hand, and rewriting it would hide an edit that the next run loses.
        if (doc.contains("generator") && canonical != text) {
            errors.Add(
                file, "/generator",
                "edited after " + doc["generator"].dump() + " wrote it; change that instead");
            return std::nullopt;
        }
        return canonical;
    }
    // The list may already hold problems from before this call, so only a change in the count
    // tells that this load added some.
    size_t before = errors.Count();
    bool prefab = file.find("prefabs/") != std::string::npos;
    auto scene = prefab ? LoadPrefabText(text, file, errors) : LoadSceneText(text, file, errors);
    if (!scene || errors.Count() != before) return std::nullopt;
    return ContentLayout::Text(CanonicalScene(doc, file));
}
