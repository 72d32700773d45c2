#include <gtest/gtest.h>

#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"
#include "tests/engine/content/ContentProbes.h"

namespace {
// Visits references only: the walk must lead it into records and arrays by itself.
struct RefCollector {
    std::vector<Entity*> seen;
    void Ref(const FieldInfo&, RefBase& ref) { seen.push_back(ref.Raw()); }
};
}  // namespace

TEST(FieldWalk, ReachesEveryReferenceThroughRecordsAndArrays) {
    Engine engine;
    engine.NewScene("Walk");
    SceneObject* a = engine.CreateObject("A");
    SceneObject* b = engine.CreateObject("B");
    auto* k = a->AddComponent<ProbeKinds>();
    auto* t = b->AddComponent<ProbeTarget>();
    k->buddy = b;
    k->aim = t;
    k->home.marker = a;
    k->route.resize(2);
    k->route[1].marker = b;
    k->group = {a, nullptr, b};
    RefCollector refs;
    VisitFields(k->Type(), k, refs);
    // Field order, base first; unset references are visited too (they read as null).
    std::vector<Entity*> want = {b, t, a, nullptr, b, a, nullptr, b};
    EXPECT_EQ(refs.seen, want);
}

TEST(FieldWalk, TypeInfoIsTheRegisteredOne) {
    ProbeKinds k;
    EXPECT_EQ(k.Type(), Registry::Get().Find("ProbeKinds"));
    EXPECT_EQ(k.Type()->Base(), Registry::Get().Find("SceneComponent"));
}
