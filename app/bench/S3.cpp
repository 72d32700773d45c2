// S3: falling items on a floor with a moving catcher, through the engine and through bare
// Box2D for comparison. Every item that touches the floor or the player is replaced by a
// new one near the top, so the count stays the same.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/bench/Bench.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr int kWarmup = 60;
constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kGravity = -9.81f;
// The floor spans x from -25 to 25, so an item of radius 0.3 drawn at 24.5 reaches 24.8 and still
// lands on it. Widening the band or the radius past the floor's edge would let items fall forever
// and never be replaced.
constexpr float kItemHalfBand = 24.5f;
constexpr float kItemRadius = 0.3f;
constexpr float kItemFriction = 0.3f;
constexpr float kPlayerSpeed = 2.5f;
// At 2.5 units a second from x = 0, the player needs 7.2 s, or 432 steps of 1/60 s, to get here,
// so a run of 660 frames holds a single turn. With a half width of 1 it stays well inside the
// floor.
constexpr float kPlayerTurn = 18.0f;
const Vec2 kFloorSize{50, 1};
const Vec2 kFloorCentre{0, -0.5f};
const Vec2 kPlayerSize{2, 0.5f};
const Vec2 kPlayerStart{0, 1};

struct ItemPlace {
    Vec2 position;
    float gravityScale;
};

// Shared by both variants, so they draw items from the same ranges. The three draws are separate
// statements, which fixes their order: a given generator state yields the same item. Scales of
// 0.01 to 0.05 leave about 0.1 to 0.5 units/s² of the bare world's gravity.
ItemPlace DrawItem(Random& r, float minY, float maxY) {
    ItemPlace p;
    p.position.x = r.Range(-kItemHalfBand, kItemHalfBand);
    p.position.y = r.Range(minY, maxY);
    p.gravityScale = r.Range(0.01f, 0.05f);
    return p;
}

// Turns at the ends of its run, whichever way it is going.
float PlayerVelocity(float x, float vx) {
    if (x > kPlayerTurn && vx > 0) return -kPlayerSpeed;
    if (x < -kPlayerTurn && vx < 0) return kPlayerSpeed;
    return vx;
}

// ---- through the engine --------------------------------------------------------------

void SpawnItem(float minY, float maxY);

class S3Player : public SceneComponent {
public:
    COMPONENT_TYPE(S3Player)
    void Start() override { GetComponent<Body2D>()->SetVelocity({kPlayerSpeed, 0}); }
    // The direction is not stored anywhere: it is read back from the body's own velocity, so Start
    // must have set a non-zero speed first. The vertical part is forced to 0 each step.
    void FixedUpdate() override {
        Body2D* body = GetComponent<Body2D>();
        Vec2 v = body->Velocity();
        body->SetVelocity({PlayerVelocity(body->Position().x, v.x), 0});
    }
};

class S3Item : public SceneComponent {
public:
    COMPONENT_TYPE(S3Item)
    void OnCollisionEnter(const Contact& c) override {
        // One replacement per item, even if it touches both in one step.
        if (Object()->PendingDestroy()) return;
        // These strings must match the tags set in RunEngine. SpawnItem sets no tag on its items,
        // so a contact between two of them is not meant to replace either one.
        if (c.OtherTag() != "Floor" && c.OtherTag() != "Player") return;
        Engine::Get().Destroy(Object());
        SpawnItem(28, 30);
    }
};

REGISTER_COMPONENT(S3Player, SceneComponent) {}
REGISTER_COMPONENT(S3Item, SceneComponent) {}

// Reaches the engine through Engine::Get(), because S3Item calls it from a contact with no engine
// at hand. The first fill uses heights 2 to 30, which spreads the landings over time, while
// replacements enter at 28 to 30.
void SpawnItem(float minY, float maxY) {
    Engine& engine = Engine::Get();
    ItemPlace p = DrawItem(engine.Rand(), minY, maxY);
    SceneObject* item = engine.CreateObject("item");
    item->SetPosition(Vec3(p.position));
    item->AddComponent<Body2D>()->gravityScale = p.gravityScale;
    auto* circle = item->AddComponent<CircleCollider2D>();
    circle->radius = kItemRadius;
    circle->friction = kItemFriction;
    item->AddComponent<S3Item>();
}

// The engine is a local that has to exist before the first SpawnItem. The floor has a collider but
// no Body2D, and the player's body is kinematic, so contacts do not push it off its path.
BenchFigures RunEngine(int items) {
    Engine engine;
    engine.NewScene("S3");
    SceneObject* floor = engine.CreateObject("floor");
    floor->tag = "Floor";
    floor->SetPosition(Vec3(kFloorCentre));
    floor->AddComponent<BoxCollider2D>()->size = kFloorSize;
    SceneObject* player = engine.CreateObject("player");
    player->tag = "Player";
    player->SetPosition(Vec3(kPlayerStart));
    player->AddComponent<Body2D>()->bodyType = BodyType::Kinematic;
    player->AddComponent<BoxCollider2D>()->size = kPlayerSize;
    player->AddComponent<S3Player>();
    for (int i = 0; i < items; ++i) SpawnItem(2, 30);
    return MeasureFrames(engine, kWarmup, kFrames);
}

// ---- bare Box2D ----------------------------------------------------------------------

enum Role : uintptr_t { kFloor = 1, kPlayer = 2, kItem = 3 };

// Box2D locks the world during Step, so bodies can be neither created nor destroyed inside
// BeginContact. The listener therefore only records caught bodies in _caught, and Frame swaps them
// once Step has returned.
class BareScene : public b2ContactListener {
public:
    explicit BareScene(int items) : _world(b2Vec2(0, kGravity)) {
        _world.SetContactListener(this);
        _floor = Box(b2_staticBody, kFloorCentre, kFloorSize, kFloor);
        _player = Box(b2_kinematicBody, kPlayerStart, kPlayerSize, kPlayer);
        _player->SetLinearVelocity(b2Vec2(kPlayerSpeed, 0));
        for (int i = 0; i < items; ++i) Item(2, 30);
    }
    // The velocity is set before the step, as S3Player does in FixedUpdate. Step takes 8 velocity
    // and 3 position iterations. Each destroyed body is matched by one new item, and the list is
    // cleared so that no pointer to a destroyed body lasts into the next frame.
    void Frame() {
        b2Vec2 v = _player->GetLinearVelocity();
        _player->SetLinearVelocity(b2Vec2(PlayerVelocity(_player->GetPosition().x, v.x), 0));
        _world.Step(kStep, 8, 3);
        for (b2Body* b : _caught) {
            _world.DestroyBody(b);
            Item(28, 30);
        }
        _caught.clear();
    }
    // Box2D does not promise which fixture comes first, so the pair is tried both ways. With the
    // floor as A and an item as B, the first call returns at once and the second records the item.
    void BeginContact(b2Contact* c) override {
        Catch(c->GetFixtureA(), c->GetFixtureB());
        Catch(c->GetFixtureB(), c->GetFixtureA());
    }

private:
    static uintptr_t RoleOf(b2Fixture* f) { return f->GetUserData().pointer; }
    void Catch(b2Fixture* item, b2Fixture* other) {
        if (RoleOf(item) != kItem || RoleOf(other) == kItem) return;
        // Marked once: a body may begin several contacts in one step.
        item->GetUserData().pointer = 0;
        _caught.push_back(item->GetBody());
    }
    b2Body* Box(b2BodyType type, Vec2 centre, Vec2 size, Role role) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(centre.x, centre.y);
        b2Body* body = _world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents: the 50 by 1 floor becomes 25 and 0.5, and its centre at y =
        // -0.5 puts its top surface at y = 0.
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.userData.pointer = role;
        body->CreateFixture(&fd);
        return body;
    }
    void Item(float minY, float maxY) {
        ItemPlace p = DrawItem(_random, minY, maxY);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.position.x, p.position.y);
        def.gravityScale = p.gravityScale;
        b2Body* body = _world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = kItemRadius;
        b2FixtureDef fd;
        // CreateFixture clones the shape, so pointing at a local is enough.
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = kItemFriction;
        fd.userData.pointer = kItem;
        body->CreateFixture(&fd);
    }

    b2World _world;
    Random _random;
    b2Body* _floor = nullptr;
    b2Body* _player = nullptr;
    std::vector<b2Body*> _caught;
};

BenchFigures RunBare(int items) {
    BareScene scene(items);
    for (int i = 0; i < kWarmup; ++i) scene.Frame();
    std::vector<double> samples;
    // Reserved before the allocation count is read, so growth of this vector does not show up as
    // allocations of the scene.
    samples.reserve(kFrames);
    uint64_t allocations = AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        scene.Frame();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        samples.push_back(took.count());
    }
    BenchFigures f = Summarise(std::move(samples));
    f.CountAllocations(AllocationCount() - allocations, kFrames);
    return f;
}

BenchScenario Scenario(int items) {
    std::string name = "S3-" + std::to_string(items);
    // The lambda keeps its own copies of name and items because it runs long after this function
    // has returned. One run prints two rows, for example S3-50 and then S3-50-box2d.
    return BenchScenario{
        name, std::to_string(items) + " falling circles caught by a floor and a moving box",
        [name, items] {
            PrintFigures(name, RunEngine(items));
            PrintFigures(name + "-box2d", RunBare(items));
            return 0;
        }};
}

BenchRegistrar g_s3_500(Scenario(500));
BenchRegistrar g_s3_50(Scenario(50));
}  // namespace
