/*
 * Sets up a stage where an item falls on the bear or on the floor, along with what it affects: the
 * lizard row, the manager, the splash and the camera. AddItem builds an item, FallUntilHit runs
 * frames until its collider goes off, and Hidden and Shaking read the outcome. The splash stays
 * inactive because it is a template to copy.
 */
#include "tests/game/minigame/ItemKit.h"

#include "engine/audio/Speaker.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/rig/RigAnimation.h"
#include "game/level/CameraShake.h"

void ItemTest::SetUp() {
    MinigameTest::SetUp();
    row = AddLizardRow(3);
    manager = AddManager();
    SceneObject* floor = engine.CreateObject("Floor");
    floor->tag = "Floor";
    floor->SetPosition(Vec3(0, -3, 0));
    floor->AddComponent<BoxCollider2D>()->size = Vec2(40, 1);
    bear = engine.CreateObject("Bear");
    bear->tag = "Player";
    bear->SetPosition(Vec3(-5, -2, 0));
    bear->AddComponent<Body2D>()->bodyType = BodyType::Kinematic;
    // This box spans x -6 to -4 and stands on the floor's top at -3 + 0.5 = -2.5. An item dropped
    // at x -5 therefore lands on the bear, and one at x 5 on the floor.
    bear->AddComponent<BoxCollider2D>()->size = Vec2(2, 1);
    splash = engine.CreateObject("Splash");
    splash->SetActive(false);
    splash->AddComponent<ParticleEmitter>();
    camera = engine.CreateObject("MainCamera");
    camera->AddComponent<Camera>()->isMain = true;
    camera->AddComponent<CameraShake>();
}

MG_Object* ItemTest::AddItem(Vec2 pos, bool bad) {
    SceneObject* o = engine.CreateObject(bad ? "Spider" : "Apple");
    o->SetPosition(Vec3(pos));
    o->AddComponent<Body2D>();
    o->AddComponent<CircleCollider2D>()->radius = 0.3f;
    o->AddComponent<Speaker>()->clip.Load(bad ? "catch_bad" : "catch_good");
    if (bad)
        o->AddComponent<RigAnimation>()->rig.Load("Spider");
    else
        engine.CreateObject("Leaf", o)->AddComponent<ShapeRenderer>();
    auto* item = o->AddComponent<MG_Object>();
    item->malo = bad;
    item->particulas = splash;
    item->cae.Load("splash");
    return item;
}

int ItemTest::FallUntilHit(MG_Object* item, int limit) {
    auto* collider = item->GetComponent<CircleCollider2D>();
    for (int i = 0; i < limit; ++i) {
        engine.RunFrame();
        if (!collider->Enabled()) return i + 1;
    }
    // The same value comes back for a hit in the last frame and for none at all.
    return limit;
}

bool ItemTest::Hidden(MG_Object* item) const {
    SceneObject* o = item->Object();
    bool shown = o->GetComponent<CircleCollider2D>()->Enabled();
    if (auto* rig = o->GetComponent<RigAnimation>()) shown = shown || rig->MeshVisible();
    // A good item is drawn by its Leaf child, so the whole subtree is searched.
    o->ForEachInSubtree([&](SceneObject* s) {
        for (auto* d : s->GetComponents<Drawable>()) shown = shown || d->visible;
    });
    return !shown;
}

bool ItemTest::Shaking() const {
    return camera->GetComponent<CameraShake>()->IsRunning();
}
