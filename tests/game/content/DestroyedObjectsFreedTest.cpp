#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"
#include "game/bear/TouchIndicator.h"

namespace {
// Copies stay near their original's place (a control needs its canvas) and run this long, so
// that animators bind, rigs subscribe and controls are pressed before the copy goes.
constexpr int kFramesBeforeDestroy = 30;

std::vector<std::string> ContentSceneNames() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(ContentFiles::Path("scenes")))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void RunFrames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.GetInput().BeginFrame();
        engine.RunFrame();
    }
}

// Whether the entity's memory is gone (its slot reused or emptied).
struct Watch {
    uint32_t slot, generation;
    explicit Watch(const Entity* e) : slot(e->SlotIndex()), generation(e->Generation()) {}
    bool Freed() const { return EntityTable::At(slot).generation != generation; }
};

// Counts the references that live components report (their fields, callback lists and
// what they hold besides) to entities of `inside`.
struct OutsideHolders {
    const std::set<const Entity*>& inside;
    size_t count = 0;
    void Note(const RefBase& r) { count += inside.count(r.Raw()); }
    void Ref(const FieldInfo&, RefBase& r) { Note(r); }
    void Callbacks(const FieldInfo& f, void* addr) {
        f.callbackTargets(addr, [this](const RefBase& r) { Note(r); });
    }
    size_t Count(Engine& engine) {
        engine.ForEachLiveObject([&](SceneObject* o) {
            for (auto& c : o->Components()) {
                c->VisitHeldReferences([this](const RefBase& r) { Note(r); });
                VisitFields(c->Type(), c.get(), *this);
            }
            return true;
        });
        return count;
    }
};

std::set<const Entity*> Subtree(SceneObject* root) {
    std::set<const Entity*> all;
    root->ForEachInSubtree([&](SceneObject* o) {
        all.insert(o);
        for (auto& c : o->Components()) all.insert(c.get());
    });
    return all;
}

// Templates are kept inactive, or under an inactive holder; their copies run under the
// nearest active ancestor, as the code that spawns them puts them.
SceneObject* ActivePlace(SceneObject* original) {
    SceneObject* place = original->Parent();
    while (place && !place->ActiveInHierarchy()) place = place->Parent();
    return place;
}

// For each component type, the first object of each scene that carries it.
std::map<std::string, SceneObject*> FirstCarriers(Scene& scene, const std::set<std::string>& done) {
    std::map<std::string, SceneObject*> carriers;
    for (auto& o : scene.Objects())
        for (auto& c : o->Components())
            if (!done.count(c->ComponentTypeName()))
                carriers.emplace(c->ComponentTypeName(), o.get());
    return carriers;
}
}  // namespace

// Whatever references a component holds into its own object and children (fields,
// callback lists, an animator's bound tracks, a canvas's pressed button) must be reported
// as held inside: otherwise a destroyed object that nothing else refers to stays in the
// graveyard for good, and a long session slows down frame by frame.
TEST(DestroyedObjects, ACopyOfEveryContentComponentIsFreedWhenNothingOutsideHoldsIt) {
    Engine engine;
    engine.SetSceneSource(ContentSceneSource());
    std::set<std::string> covered;
    size_t checked = 0;
    for (const std::string& name : ContentSceneNames()) {
        engine.LoadScene(name);
        RunFrames(engine, kFramesBeforeDestroy);
        ASSERT_EQ(engine.CurrentScene()->Name(), name) << engine.LoadError();
        for (auto& [type, original] : FirstCarriers(*engine.CurrentScene(), covered)) {
            SCOPED_TRACE(name + ": " + type + " on " + original->name);
            covered.insert(type);
            SceneObject* copy = engine.Instantiate(original, ActivePlace(original), false);
            copy->SetActive(true);
            Watch watch(copy);
            RunFrames(engine, kFramesBeforeDestroy);
            if (watch.Freed()) continue;  // it went by itself
            std::set<const Entity*> inside = Subtree(copy);
            engine.Destroy(copy);
            RunFrames(engine, 1);
            // Held from outside (an opening subscribed to a rig of the scene): rightly kept.
            if (OutsideHolders{inside}.Count(engine) > 0) continue;
            EXPECT_TRUE(watch.Freed());
            ++checked;
        }
    }
    // Every kind that holds references is among them: a paw print, for one.
    EXPECT_TRUE(covered.count(TouchIndicator::TypeName()));
    EXPECT_GT(covered.size(), 40u);
    EXPECT_GT(checked, 30u);
}
