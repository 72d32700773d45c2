#include "engine/physics/detail/ContactDispatcher.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

// Room for a busy step's contacts, so that a new high of touching pairs does not
// allocate mid-game.
ContactDispatcher::ContactDispatcher() {
    constexpr size_t kRoom = 256;
    _events.reserve(kRoom);
    _dispatching.reserve(kRoom);
    _touching.reserve(kRoom);
}

void ContactDispatcher::Record(b2Contact* contact, bool begin) {
    Pair p{contact->GetFixtureA()->GetUserData().pointer,
           contact->GetFixtureB()->GetUserData().pointer};
    _events.push_back(Event{p, begin});
}

void ContactDispatcher::Dispatch() {
    // Handlers may switch colliders off or destroy bodies, which records more ends: those
    // wait for the next dispatch.
    _dispatching.swap(_events);
    for (const Event& e : _dispatching) e.begin ? Begin(e.pair) : End(e.pair);
    _dispatching.clear();
    for (size_t i = 0; i < _touching.size(); ++i) {
        if (_touching[i].fresh)
            _touching[i].fresh = false;
        else
            SendBoth(_touching[i].pair, &SceneComponent::OnCollisionStay);
    }
}

void ContactDispatcher::Begin(const Pair& p) {
    Collider2D* a = PhysicsWorld::ColliderOf(p.a);
    Collider2D* b = PhysicsWorld::ColliderOf(p.b);
    if (!a || !b || !a->Collides() || !b->Collides()) return;
    if (a->isTrigger || b->isTrigger) {
        SendBoth(p, &SceneComponent::OnTriggerEnter);
        return;
    }
    _touching.push_back(Touch{p, true});
    SendBoth(p, &SceneComponent::OnCollisionEnter);
}

void ContactDispatcher::End(const Pair& p) {
    auto it = std::find_if(_touching.begin(), _touching.end(),
                           [&](const Touch& t) { return t.pair == p; });
    if (it == _touching.end()) return;
    _touching.erase(it);
    SendBoth(p, &SceneComponent::OnCollisionExit, false);
}

void ContactDispatcher::SendBoth(const Pair& p, Hook hook, bool live) {
    Send(p.a, p.b, hook, live);
    Send(p.b, p.a, hook, live);
}

// Handlers may switch colliders off, disable components or even free the scene, so both
// sides are looked up again before each call.
void ContactDispatcher::Send(uintptr_t self, uintptr_t other, Hook hook, bool live) {
    for (size_t i = 0;; ++i) {
        Collider2D* me = PhysicsWorld::ColliderOf(self);
        Collider2D* it = PhysicsWorld::ColliderOf(other);
        if (!me || !it || (live && (!me->Collides() || !it->Collides()))) return;
        SceneObject* obj = me->Object();
        if (!obj->IsAlive() || i >= obj->Components().size()) return;
        SceneComponent* c = obj->Components()[i].get();
        if (c->IsAlive() && c->Started() && c->IsActiveAndEnabled())
            (c->*hook)(Contact{it->Object(), it});
    }
}
