#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/rig/RigAnimation.h"
#include "game/props/Bush.h"
#include "game/props/HojasPuzzle.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The skeletal bush with its three hit sounds, and the leafy bush with the snake it
// makes look up.
class BushTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        SceneObject* bushObject = engine.CreateObject("Bush1");
        rig = bushObject->AddComponent<RigAnimation>();
        EXPECT_EQ(rig->rig.Load("Bush"), "");
        rig->initialAnimation = "idle 1";
        bush = bushObject->AddComponent<Bush>();
        for (const char* clip : {"bush", "leaf", "tree_shake"}) {
            bush->bush.emplace_back();
            EXPECT_EQ(bush->bush.back().Load(clip), "");
        }
        snake = engine.CreateObject("Snake")->AddComponent<RigAnimation>();
        EXPECT_EQ(snake->rig.Load("Snake"), "");
        snake->initialAnimation = "idle";
        puzzle =
            Animated("LeafyBush", "LeafyBush", {"Leaves/Clump1", "Leaves/Clump2", "Leaves/Clump3"})
                ->Object()
                ->AddComponent<HojasPuzzle>();
        puzzle->snake = snake;
        Run(0.5);
    }
    // Presses `times` times, `gap` seconds apart, then runs `after` seconds; returns the
    // bush rig's animations set meanwhile ("track:name").
    std::vector<std::string> Press(SceneComponent* prop, int times, double gap, double after) {
        std::vector<std::string> lines = TracedEvents("anim", [&] {
            for (int i = 0; i < times; ++i) {
                prop->OnPressed();
                Run(i + 1 < times ? gap : after);
            }
        });
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            size_t obj = line.find("\"obj\":\"") + 7;
            size_t track = line.find("\"track\":") + 8, name = line.find("\"name\":\"") + 8;
            out.push_back(line.substr(obj, line.find('"', obj) - obj) + " " +
                          line.substr(track, line.find(',', track) - track) + ":" +
                          line.substr(name, line.find('"', name) - name));
        }
        return out;
    }
    RigAnimation* rig = nullptr;
    Bush* bush = nullptr;
    RigAnimation* snake = nullptr;
    // Held by a reference: the leafy bush's memory is freed once it is gone.
    Ref<HojasPuzzle> puzzle;
};

using Looks = std::vector<std::string>;
}  // namespace

TEST_F(BushTest, SkeletalBushPressedEveryFewSeconds) {
    struct Case {
        double gap;
        Looks looks;
    };
    const Case cases[] = {
        // The third hit comes before either earlier hit's 3 s ran out: no idle look shows.
        {1.1, {"Bush1 2:hit 1", "Bush1 3:hit 2", "Bush1 1:hit 3"}},
        {4.0,
         {"Bush1 2:hit 1", "Bush1 1:idle 2", "Bush1 3:hit 2", "Bush1 1:idle 3", "Bush1 1:hit 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        SetUp();
        EXPECT_EQ(Press(bush, 3, c.gap, 2.4), c.looks);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"bush", "leaf", "tree_shake"}));
        // Held by a reference: the bush's memory may be freed once it is gone.
        RefBase gone(rig->Object());
        EXPECT_TRUE(gone.IsAlive());
        Run(0.2);
        EXPECT_FALSE(gone.IsAlive());
    }
}

TEST_F(BushTest, AFourthPressBeforeTheBushGoesDoesNothing) {
    Looks looks = Press(bush, 4, 1.1, 0.5);
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_EQ(Sounds().size(), 3u);
    EXPECT_EQ(bush->bushLife, 0);
}

TEST_F(BushTest, SkeletalBushIgnoresPressesWhileBlockedAndWithinASecond) {
    Block(true);
    Run(1.1);  // a turn-off left from before the bars came in drops the blocker for a frame
    bush->OnPressed();
    EXPECT_EQ(bush->bushLife, 3);
    Block(false);
    Run(1.1);
    EXPECT_EQ(Press(bush, 2, 0.9, 0.2), Looks{"Bush1 2:hit 1"});
    EXPECT_EQ(Press(bush, 1, 0, 0.1), Looks{"Bush1 3:hit 2"});
}

TEST_F(BushTest, LeafyBushTakesPressesEvenWhileBlockedAndMakesTheSnakeLookUpEachTime) {
    Block(true);
    // Presses 1.3 s apart but one 0.5 s after the first, which is ignored; the fourth
    // comes after the third hit while the bush still stands.
    Looks looks = Press(puzzle.Get(), 2, 0.5, 0.8);
    Looks rest = Press(puzzle.Get(), 3, 1.3, 0.1);
    looks.insert(looks.end(), rest.begin(), rest.end());
    Looks snakeLooks;
    for (const std::string& l : looks)
        if (l.rfind("Snake 0:idle lookup", 0) == 0) snakeLooks.push_back(l);
    EXPECT_EQ(snakeLooks.size(), 4u);
    EXPECT_EQ(puzzle->bushLife, 0);
    RefBase bush(puzzle->Object());  // its memory may be freed once it is gone
    EXPECT_TRUE(bush.IsAlive());     // 1.4 s after the third hit
    Run(0.3);
    EXPECT_FALSE(bush.IsAlive());
    Run(1);
    EXPECT_EQ(snake->State()->GetCurrent(0)->name, "idle");
}
