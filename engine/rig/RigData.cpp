/*
 * Looks up bones and animations by name and loads rigs through the asset cache, with RigLoader
 * parsing the file text.
 */
#include "engine/rig/RigData.h"

#include "engine/content/AssetCache.h"
#include "engine/rig/RigLoader.h"

// Returns the first match or -1, which RigLoader uses to find both unknown and duplicate bones.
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
    std::string file = "rigs/" + name + ".json";
    return AssetCache<RigData>::Load(file, error, [&](std::string text, std::string& err) {
        std::shared_ptr<RigData> rig = RigLoader::Parse(text, file, err);
        if (rig) rig->name = name;
        return rig;
    });
}
