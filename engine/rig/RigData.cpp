#include "engine/rig/RigData.h"

#include "engine/content/ContentFiles.h"
#include "engine/rig/RigLoader.h"

int RigData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

const RigAnimationData* RigData::FindAnimation(const std::string& animationName) const {
    auto it = animations.find(animationName);
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<const RigData> RigData::LoadAsset(const std::string& name, std::string& error) {
    // Keyed by path, so that a changed content root does not serve stale rigs.
    static std::map<std::string, std::shared_ptr<const RigData>> cache;
    std::string file = "rigs/" + name + ".json";
    std::string path = ContentFiles::Path(file);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = ContentFiles::Read(path);
    if (!text) {
        error = file + ": cannot be read";
        return nullptr;
    }
    std::shared_ptr<RigData> rig = RigLoader::Parse(*text, file, error);
    if (!rig) return nullptr;
    rig->name = name;
    cache[path] = rig;
    return rig;
}
