/*
 * Checks what a Ref reads as while its target is alive, destroyed or freed, and how copying and
 * lookup by type treat components. Destroying a target that is still referenced leaves it readable
 * but not alive in its scene's graveyard; unloading the scene frees it, and the Ref then gives
 * null. Destruction is carried out in RunFrame, so tests run a frame between Destroy and their
 * checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"

namespace {
class Holder : public SceneComponent {
public:
    COMPONENT_TYPE(Holder)
    Ref<SceneObject> other;
    Ref<Holder> peer;
    int value = 7;
};
// The instantiate test sets these three fields on a template and expects them on the copy.
REGISTER_COMPONENT(Holder, SceneComponent) {
    t.Field("other", &Holder::other);
    t.Field("peer", &Holder::peer);
    t.Field("value", &Holder::value);
}

struct RefFixture : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.NewScene("T"); }
};
}  // namespace

TEST_F(RefFixture, DestroyedTargetStaysReadableAndAnswersNotAlive) {
    auto* a = engine.CreateObject("a")->AddComponent<Holder>();
    auto* b = engine.CreateObject("b")->AddComponent<Holder>();
    a->peer = b;
    b->value = 42;
    engine.Destroy(b->Object());
    engine.RunFrame();
    // The Ref converts to false because its target is not alive, yet Get still returns the object,
    // kept by this very reference.
    EXPECT_FALSE(a->peer);
    ASSERT_NE(a->peer.Get(), nullptr);
    EXPECT_EQ(a->peer->value, 42);
}

// More entities than one block of the table holds: references made before it grew still
// reach their targets, and those of a freed scene stay empty once its slots are reused.
TEST_F(RefFixture, ReferencesHoldWhileTheTableGrowsAndItsSlotsAreReused) {
    constexpr int kCount = 5000;  // two entities each
    std::vector<Ref<Holder>> kept;
    for (int round = 0; round < 2; ++round) {
        Holder* last = nullptr;
        for (int i = 0; i < kCount; ++i) {
            auto* h = engine.CreateObject("h")->AddComponent<Holder>();
            h->value = i;
            // Links the holders into a chain from newest to oldest; the first one has a null peer.
            h->peer = last;
            last = h;
            if (i % 1000 == 0) kept.emplace_back(h);
        }
        // Walks the chain back from value 4999, whose peer must hold 4998. It stops at i = 1,
        // before reaching the null peer of the first holder.
        for (int i = kCount - 1; i > 0; --i, last = last->peer.Get())
            ASSERT_EQ(last->peer->value, i - 1);
        // Frees the scene with its 10000 entities. Five references are kept per round, so the
        // second check covers ten, half of them to the scene freed a round earlier.
        engine.NewScene("T");
        for (auto& ref : kept) EXPECT_EQ(ref.Get(), nullptr);
    }
}

TEST_F(RefFixture, UnreferencedDestroyedObjectsAreFreedAtOnce) {
    // Compared as a difference, because the table may already hold entities before the test adds
    // its own.
    size_t before = EntityTable::LiveCount();
    SceneObject* o = engine.CreateObject("lonely");
    o->AddComponent<Holder>();
    engine.Destroy(o);
    engine.RunFrame();
    EXPECT_EQ(EntityTable::LiveCount(), before);
    EXPECT_EQ(engine.CurrentScene()->GraveyardSize(), 0u);
}

TEST_F(RefFixture, SelfReferencesAndCyclesDoNotKeepDestroyedObjects) {
    size_t before = EntityTable::LiveCount();
    auto* a = engine.CreateObject("a")->AddComponent<Holder>();
    // b is a child of a, so destroying a takes both. The references left then come from destroyed
    // objects alone and must not hold anything back.
    auto* b = engine.CreateObject("b", a->Object())->AddComponent<Holder>();
    a->peer = b;
    b->peer = a;
    a->other = a->Object();
    engine.Destroy(a->Object());
    engine.RunFrame();
    EXPECT_EQ(EntityTable::LiveCount(), before);
}

TEST_F(RefFixture, ReferencedDestroyedObjectLivesUntilItsSceneUnloads) {
    auto* keeper = engine.CreateObject("keeper")->AddComponent<Holder>();
    // Keeps the holder of the reference alive across NewScene, so that its peer can be read after
    // the target's scene is gone.
    engine.DontDestroyOnLoad(keeper->Object());
    auto* doomed = engine.CreateObject("doomed")->AddComponent<Holder>();
    keeper->peer = doomed;
    engine.Destroy(doomed->Object());
    engine.RunFrame();
    // doomed is held here because keeper, itself alive, still refers to it.
    EXPECT_EQ(engine.CurrentScene()->GraveyardSize(), 1u);
    EXPECT_NE(keeper->peer.Get(), nullptr);
    engine.NewScene("Next");
    EXPECT_EQ(keeper->peer.Get(), nullptr);  // freed: reads as none, never dangling
    EXPECT_TRUE(keeper->IsAlive());
}

// The peer points inside the copied tree, so the copy must refer to its own child. The other
// reference points outside the tree and must keep its target.
TEST_F(RefFixture, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    SceneObject* templ = engine.CreateObject("templ");
    auto* root = templ->AddComponent<Holder>();
    SceneObject* child = engine.CreateObject("child", templ);
    auto* inner = child->AddComponent<Holder>();
    SceneObject* outside = engine.CreateObject("outside");
    root->peer = inner;
    root->other = outside;
    root->value = 3;
    SceneObject* copy = engine.Instantiate(templ);
    auto* croot = copy->GetComponent<Holder>();
    // Stops the test here if the child is missing, since it is indexed below.
    ASSERT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(croot->value, 3);
    EXPECT_EQ(croot->peer.Get(), copy->Children()[0]->GetComponent<Holder>());
    EXPECT_EQ(croot->other.Get(), outside);
}

TEST_F(RefFixture, CopiesOfAnInactiveTemplateStayInactiveAndUncreated) {
    SceneObject* templ = engine.CreateObject("templ");
    engine.CreateObject("child", templ)->AddComponent<Holder>();
    templ->SetActive(false);
    SceneObject* copy = engine.Instantiate(templ);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    SceneObject* child = copy->Children().at(0);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(child->GetComponent<Holder>()->Runnable());
    // The child was inactive only through its parent, so switching on the root of the copy is
    // enough.
    copy->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(RefFixture, FindObjectsOfTypeSeesPersistentAndCurrentActiveObjects) {
    auto* p = engine.CreateObject("p")->AddComponent<Holder>();
    engine.DontDestroyOnLoad(p->Object());
    engine.NewScene("Next");
    auto* c = engine.CreateObject("c")->AddComponent<Holder>();
    // The component itself stays enabled; its inactive object is what keeps it out of the results.
    engine.CreateObject("off")->AddComponent<Holder>()->Object()->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Holder>(), p);
    // The persistent object comes before those of the current scene, which also makes p the single
    // result above.
    EXPECT_EQ(engine.FindObjectsOfType<Holder>(), (std::vector<Holder*>{p, c}));
}

// Four holders lead to one answer: the first has value 1 but sits on an inactive object, the next
// has value 2, `second` matches, and the last matches too late. A test that accepts none gives
// null.
TEST_F(RefFixture, FindObjectOfTypeWithATestTakesTheFirstAcceptedOnAnActiveObject) {
    SceneObject* off = engine.CreateObject("off");
    off->AddComponent<Holder>()->value = 1;
    off->SetActive(false);
    SceneObject* two = engine.CreateObject("two");
    two->AddComponent<Holder>()->value = 2;
    auto* second = two->AddComponent<Holder>();
    second->value = 1;
    engine.CreateObject("later")->AddComponent<Holder>()->value = 1;
    EXPECT_EQ(engine.FindObjectOfType<Holder>([](Holder* h) { return h->value == 1; }), second);
    EXPECT_EQ(engine.FindObjectOfType<Holder>([](Holder* h) { return h->value == 9; }), nullptr);
}
