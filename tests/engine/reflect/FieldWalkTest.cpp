/*
 * Checks that a walk over registered fields reaches object references wherever they sit: directly
 * in a component, in a nested record, in an array of records or in an array of references. The
 * registrations below tell the walk which fields exist and in what order. The visitor stores raw
 * pointers, so one vector shows both completeness and order.
 */
#include <gtest/gtest.h>

#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"

namespace {
struct WalkStop {
    float wait = 0;
    Ref<SceneObject> marker;
};

class WalkTarget : public SceneComponent {
public:
    COMPONENT_TYPE(WalkTarget)
};

class WalkKinds : public SceneComponent {
public:
    COMPONENT_TYPE(WalkKinds)
    int count = 0;
    Ref<SceneObject> buddy;
    Ref<WalkTarget> aim;
    WalkStop home;
    std::vector<WalkStop> route;
    std::vector<Ref<SceneObject>> group;
};

// Visits references only: the walk must lead it into records and arrays by itself.
struct RefCollector {
    std::vector<Entity*> seen;
    // The one kind of field this visitor handles; the integer and float fields must be passed over
    // without a handler here.
    void Ref(const FieldInfo&, RefBase& ref) { seen.push_back(ref.Raw()); }
};
}  // namespace

REGISTER_RECORD(WalkStop) {
    r.Field("wait", &WalkStop::wait).Field("marker", &WalkStop::marker);
}
REGISTER_COMPONENT(WalkTarget, SceneComponent) {}
REGISTER_COMPONENT(WalkKinds, SceneComponent) {
    // The walk follows the order of these calls, so moving one changes the sequence the test
    // expects.
    t.Field("count", &WalkKinds::count)
        .Field("buddy", &WalkKinds::buddy)
        .Field("aim", &WalkKinds::aim)
        .Field("home", &WalkKinds::home)
        .Field("route", &WalkKinds::route)
        .Field("group", &WalkKinds::group);
}

TEST(FieldWalk, ReachesEveryReferenceThroughRecordsAndArrays) {
    Engine engine;
    engine.NewScene("Walk");
    SceneObject* a = engine.CreateObject("A");
    SceneObject* b = engine.CreateObject("B");
    auto* k = a->AddComponent<WalkKinds>();
    auto* t = b->AddComponent<WalkTarget>();
    k->buddy = b;
    k->aim = t;
    k->home.marker = a;
    // The first element's marker stays unset, so the walk has to report a null before it reaches
    // b.
    k->route.resize(2);
    k->route[1].marker = b;
    k->group = {a, nullptr, b};
    RefCollector refs;
    VisitFields(k->Type(), k, refs);
    // Field order, base first; unset references are visited too (they read as null).
    std::vector<Entity*> want = {b, t, a, nullptr, b, a, nullptr, b};
    // In turn: buddy, aim, home's marker, the two route markers, then the three group entries.
    EXPECT_EQ(refs.seen, want);
}

TEST(FieldWalk, TypeInfoIsTheRegisteredOne) {
    // Made on the stack without an engine or scene: type information depends on the registration
    // alone.
    WalkKinds k;
    EXPECT_EQ(k.Type(), Registry::Get().Find("WalkKinds"));
    EXPECT_EQ(k.Type()->Base(), Registry::Get().Find("SceneComponent"));
}
