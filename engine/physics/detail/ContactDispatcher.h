#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

class SceneComponent;
struct Contact;

// Records Box2D's contact begin and end during a step (when nothing may change the
// world) and sends them to the components afterwards, by the rules written with the
// contact hooks in SceneComponent.h.
class ContactDispatcher : public b2ContactListener {
public:
    ContactDispatcher();
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    void Dispatch();

private:
    struct Pair {
        uintptr_t a, b;
        bool operator==(const Pair&) const = default;
    };
    struct Event {
        Pair pair;
        bool begin;
    };
    struct Touch {
        Pair pair;
        bool fresh;  // began in this dispatch: no stay yet
    };
    using Hook = void (SceneComponent::*)(const Contact&);

    void Record(b2Contact* contact, bool begin);
    void Begin(const Pair& p);
    void End(const Pair& p);
    // `live`: both colliders must still collide (an exit goes out after a switch-off too).
    static void SendBoth(const Pair& p, Hook hook, bool live = true);
    static void Send(uintptr_t self, uintptr_t other, Hook hook, bool live);

    std::vector<Event> _events;
    std::vector<Event> _dispatching;
    std::vector<Touch> _touching;
};
