#pragma once
#include <memory>
#include <string>

#include "engine/reflect/Registry.h"

// A component field naming a content file (a rig, a sound, an animator controller...).
// T supplies `static const char* Kind()` and
// `static std::shared_ptr<const T> LoadAsset(const std::string& name, std::string& error)`,
// which caches by name.
template <class T>
struct AssetRef : AssetRefBase {
    std::string name;
    std::shared_ptr<const T> asset;

    static const char* Kind() { return T::Kind(); }
    // Returns "" or the error text.
    std::string Load(const std::string& n) {
        name = n;
        asset.reset();
        if (n.empty()) return "";
        std::string error;
        asset = T::LoadAsset(n, error);
        return asset ? "" : error;
    }
    const T* operator->() const { return asset.get(); }
    const T* Get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};
