// The components of the CoreDemo scene, which exercise sequences, references, spawning, contacts,
// input and settings, and says what happens in the log.
#include "engine/platform/Links.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Engine.h"

namespace {
std::string Fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

// Ticks once a second, watches a referenced object and destroys it on the third tick.
class DemoClock : public SceneComponent {
public:
    COMPONENT_TYPE(DemoClock)
    Ref<SceneObject> target;
    Ref<SceneObject> templ;
    int ticks = 0;

    void Start() override { StartSequence(_Tick()); }

private:
    Sequence _Tick() {
        for (;;) {
            co_await WaitSeconds(1);
            ++ticks;
            Log("tick " + std::to_string(ticks) +
                (target ? " target " + target->name : " no target"));
            if (ticks == 2 && templ) Engine::Get().Instantiate(templ.Get())->SetActive(true);
            if (ticks == 3 && target) Engine::Get().Destroy(target.Get());
        }
    }
};

REGISTER_COMPONENT(DemoClock, SceneComponent) {
    t.Field("target", &DemoClock::target);
    t.Field("templ", &DemoClock::templ);
}

// Walks back and forth at a random speed; reports contacts and input.
class DemoMover : public SceneComponent {
public:
    COMPONENT_TYPE(DemoMover)
    float speed = 1;
    float range = 3;

    void Start() override {
        speed = Engine::Get().Rand().Range(1.0f, 2.0f);
        Log("mover speed " + Fixed2(speed));
    }
    void Update() override {
        Vec3 p = Object()->Position();
        p.x += speed * Time::DeltaTime();
        if (p.x > range || p.x < -range) speed = -speed;
        Object()->SetPosition(p);
        ReadInput();
    }
    void OnTriggerEnter(const Contact& c) override { Log("contact " + c.other->name); }

private:
    void ReadInput() {
        Input& in = Engine::Get().GetInput();
        if (in.PointerDown()) {
            Vec2 at = in.PointerPosition();
            Log("pointer down " + Fixed2(at.x) + " " + Fixed2(at.y));
        }
        if (in.PointerUp()) Log("pointer up");
        if (in.KeyDown(Key::Space)) Log("space");
        if (in.KeyDown(Key::Num1)) Prefs::Get().SetInt("demo", Prefs::Get().GetInt("demo", 0) + 1);
        if (in.KeyDown(Key::Escape)) Application::Quit();
    }
};

REGISTER_COMPONENT(DemoMover, SceneComponent) {
    t.Field("speed", &DemoMover::speed);
    t.Field("range", &DemoMover::range);
}
