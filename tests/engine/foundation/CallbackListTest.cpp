#include <gtest/gtest.h>

#include "engine/foundation/CallbackList.h"
#include "engine/scene/Engine.h"

namespace {
class Listener : public SceneComponent {
public:
    COMPONENT_TYPE(Listener)
    std::vector<std::string>* log = nullptr;
    CallbackList<>* list = nullptr;
    std::string label;
    void A() { log->push_back(label + "A"); }
    void B() { log->push_back(label + "B"); }
    void AddsAndRemoves() {
        log->push_back(label + "X");
        list->Add(this, &Listener::B);
        list->Remove(this, &Listener::A);
    }
};
REGISTER_COMPONENT(Listener, SceneComponent) {}

struct CallbackFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    CallbackList<> list;
    Listener* Make(const std::string& label) {
        auto* l = engine.CreateObject(label)->AddComponent<Listener>();
        l->log = &log;
        l->list = &list;
        l->label = label;
        return l;
    }
    void SetUp() override { engine.NewScene("T"); }
};
}  // namespace

TEST_F(CallbackFixture, AddAppendsDuplicatesAndRemoveTakesTheLastMatch) {
    Listener* p = Make("p");
    Listener* q = Make("q");
    list.Add(p, &Listener::A);
    list.Add(q, &Listener::A);
    list.Add(p, &Listener::A);
    list.Remove(p, &Listener::A);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"pA", "qA"}));
    list.Remove(p, &Listener::B);  // not present: nothing happens
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(CallbackFixture, InvokeWalksTheEntriesHeldWhenItBegan) {
    Listener* p = Make("p");
    list.Add(p, &Listener::AddsAndRemoves);
    list.Add(p, &Listener::A);
    list.Invoke();
    // A was removed during the call but still runs; B was added and waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"pX", "pA"}));
    log.clear();
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"pX", "pB"}));
    EXPECT_EQ(list.Count(), 3u);
}

TEST_F(CallbackFixture, DestroyedTargetsAreStillCalledFreedOnesAreDropped) {
    Listener* p = Make("p");
    list.Add(p, &Listener::A);
    engine.Destroy(p->Object());
    engine.RunFrame();
    EXPECT_FALSE(p->IsAlive());
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"pA"}));
    engine.NewScene("Next");  // frees the old scene
    log.clear();
    list.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(CallbackFixture, ConnectionsAndSubscriptionsTakeTheirPairOutAgain) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    {
        CallbackConnection c = list.Connect(a, &Listener::A);
        list.Invoke();
    }  // dropped: removed
    list.Invoke();
    // A subscription lasts as long as its component: out once it is destroyed, although
    // the destroyed component itself stays readable.
    b->Subscribe(list, &Listener::B);
    list.Invoke();
    engine.Destroy(b->Object());
    list.Invoke();  // destruction waits for the end of the frame
    engine.RunFrame();
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"aA", "bB", "bB"}));
}
