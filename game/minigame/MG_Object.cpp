/*
 * Scores a falling item by the tag of what it hits, then hides it and destroys it a second later.
 * The player catching food gains food, while catching a bad item costs a life; food that reaches
 * the floor costs a lizard. Items listen to MG_Manager's pause callbacks while enabled, and hide
 * once the game is no longer playing.
 */
#include "game/minigame/MG_Object.h"

#include "engine/audio/Speaker.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/rig/RigAnimation.h"
#include "game/level/CameraShake.h"
#include "game/minigame/MG_Manager.h"

void MG_Object::OnEnable() {
    // The callback lists are static and outlive the item, so each Add here needs its Remove in
    // OnDisable.
    MG_Manager::onPause.Add(this, &MG_Object::Pause);
    MG_Manager::onUnpause.Add(this, &MG_Object::Unpause);
}

void MG_Object::OnDisable() {
    MG_Manager::onPause.Remove(this, &MG_Object::Pause);
    MG_Manager::onUnpause.Remove(this, &MG_Object::Unpause);
}

void MG_Object::Update() {
    if (!MG_Manager::Playing()) Hide();
}

void MG_Object::OnCollisionEnter(const Contact& contact) {
    const std::string& tag = contact.OtherTag();
    if (tag == "Player") {
        Caught();
        StartSequence(DestroyThis());
    } else if (tag == "Floor") {
        // A bad item that reaches the floor costs nothing and makes no splash or sound.
        if (!malo) Dropped();
        StartSequence(DestroyThis());
    }
}

void MG_Object::Caught() {
    if (MG_Manager* manager = MG_Manager::instance.Get()) {
        if (malo)
            manager->PierdeVida();
        else
            manager->GanaComida();
    }
    if (auto* speaker = GetComponent<Speaker>()) speaker->Play();
}

void MG_Object::Dropped() {
    Splash();
    if (MG_Manager* manager = MG_Manager::instance.Get()) manager->PierdeComida();
    if (auto* speaker = GetComponent<Speaker>()) {
        // A catch plays the clip the speaker already has; a drop swaps in `cae` first.
        speaker->clip = cae;
        speaker->Play();
    }
    if (Camera* camera = Camera::Main())
        if (auto* shake = camera->GetComponent<CameraShake>()) shake->ShakeCamera(2, 0.05f);
}

void MG_Object::Splash() {
    if (!particulas) return;
    SceneObject* splash = Engine::Get().InstantiateAt(particulas.Get(), Object()->Position());
    splash->SetLocalRotation(Vec3(-86.578f, -104.763f, 106.865f));
    splash->SetActive(true);
    Engine::Get().Destroy(splash, 2);
}

Sequence MG_Object::DestroyThis() {
    // Hiding turns the circle collider off, so the item does not score again during its last
    // second, while its speaker stays in place to sound.
    Hide();
    co_await WaitSeconds(1);
    Engine::Get().Destroy(Object());
}

void MG_Object::Hide() {
    if (auto* collider = GetComponent<CircleCollider2D>()) collider->SetEnabled(false);
    if (auto* rig = Object()->GetComponentInChildren<RigAnimation>(true))
        rig->SetMeshVisible(false);
    // A fruit is drawn by several shapes (its body and its leaf).
    Object()->ForEachInSubtree([](SceneObject* o) {
        for (auto* d : o->GetComponents<Drawable>()) d->visible = false;
    });
}

void MG_Object::Pause() {
    if (auto* body = GetComponent<Body2D>()) {
        // Each value is saved before it is zeroed. The spawner gives items random gravity scales,
        // so Unpause needs this item's own; a second Pause without an Unpause between would save
        // zeros.
        _gravityScale = body->GravityScale();
        body->SetGravityScale(0);
        _velocity = body->Velocity();
        body->SetVelocity(Vec2());
    }
    SetRigSpeed(0);
}

void MG_Object::Unpause() {
    if (auto* body = GetComponent<Body2D>()) {
        body->SetGravityScale(_gravityScale);
        body->SetVelocity(_velocity);
    }
    // The rig resumes at normal speed, whatever its time scale was before the pause.
    SetRigSpeed(1);
}

void MG_Object::SetRigSpeed(float speed) {
    if (auto* rig = Object()->GetComponentInChildren<RigAnimation>(true)) rig->timeScale = speed;
}

REGISTER_COMPONENT(MG_Object, SceneComponent) {
    t.Field("cae", &MG_Object::cae);
    t.Field("particulas", &MG_Object::particulas);
    t.Field("malo", &MG_Object::malo);
    t.Method("Pause", &MG_Object::Pause);
    t.Method("Unpause", &MG_Object::Unpause);
}
