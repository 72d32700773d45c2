/*
 * Declares a test asset, a nested record and two components that scene files can name. Defaults
 * differ from zero in places, so a test can tell a key that was left out from one that was wiped.
 * The OnCreate hooks copy what was already loaded at that moment, which lets tests check the order
 * of loading and creation.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/scene/SceneObject.h"

// Components with one field of every kind, for the scene loader's and saver's tests.

// An asset that loads any name except those starting with "missing".
struct ProbeSound {
    std::string name;
    static const char* Kind() { return "sound"; }
    static std::shared_ptr<const ProbeSound> LoadAsset(const std::string& name, std::string& error);
};

struct ProbeStop {
    Vec2 at;
    float wait = 0;
    Ref<SceneObject> marker;
    std::vector<int> codes;
};

class ProbeTarget : public SceneComponent {
public:
    COMPONENT_TYPE(ProbeTarget)
    int value = 0;
    // Stays -1 until OnCreate runs, a value the default of 0 cannot be mistaken for.
    int valueAtCreate = -1;
    void OnCreate() override { valueAtCreate = value; }
};

class ProbeKinds : public SceneComponent {
public:
    COMPONENT_TYPE(ProbeKinds)
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    Vec2 offset;
    Vec3 target{1, 2, 3};
    Color tint;
    Ref<SceneObject> buddy;
    Ref<ProbeTarget> aim;
    AssetRef<ProbeSound> sound;
    ProbeStop home;
    std::vector<ProbeStop> route;
    std::vector<Ref<SceneObject>> group;
    std::vector<float> weights;
    CallbackList<> onDone;

    bool buddySetAtCreate = false;
    int finished = 0;
    void Finish() { ++finished; }
    void OnCreate() override { buddySetAtCreate = static_cast<bool>(buddy); }
};
