#include "game/minigame/MG_Spawner.h"

#include "engine/physics/Body2D.h"
#include "engine/seq/Elapsed.h"
#include "game/minigame/MG_Manager.h"

namespace {
constexpr float kHardest = 300;  // seconds of play after which the pace stops quickening
}

void MG_Spawner::Start() {
    StartSequence(SpawnObject());
}

void MG_Spawner::Update() {
    if (hardcoreMode < kHardest && MG_Manager::Playing()) hardcoreMode += Time::DeltaTime();
}

Sequence MG_Spawner::SpawnObject() {
    Random& rand = Engine::Get().Rand();
    Elapsed elapsed;
    float wait = rand.Range(0.5f - hardcoreMode / 600, 2.5f - hardcoreMode / 200);
    while (!elapsed.Reached(wait)) {
        elapsed.Add(MG_Manager::paused ? 0 : Time::DeltaTime());
        co_await NextFrame();
    }
    Spawn();
    if (MG_Manager::Playing()) StartSequence(SpawnObject());
}

void MG_Spawner::Spawn() {
    Random& rand = Engine::Get().Rand();
    offset = Vec3(rand.Range(-Xoffset, Xoffset), 0, 0);
    // An empty list has nothing to drop; the pace goes on so that the chain stays one.
    if (objects.empty()) return;
    SceneObject* templ = objects[rand.Range(0, static_cast<int>(objects.size()))].Get();
    if (!templ) return;
    // Templates wait inactive in the scene; the copy is placed before it wakes, so that
    // its body starts where the trace says.
    SceneObject* item = Engine::Get().InstantiateAt(templ, Object()->Position() + offset);
    if (auto* body = item->GetComponent<Body2D>()) body->SetGravityScale(rand.Range(0.01f, 0.05f));
    item->SetActive(true);
}

REGISTER_COMPONENT(MG_Spawner, SceneComponent) {
    t.Field("objects", &MG_Spawner::objects);
    t.Field("Xoffset", &MG_Spawner::Xoffset);
    t.Field("hardcoreMode", &MG_Spawner::hardcoreMode);
    t.Field("offset", &MG_Spawner::offset);
}
