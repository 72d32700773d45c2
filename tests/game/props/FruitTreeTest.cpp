/*
 * Taps the fruit tree and checks what each tap sets off: leaves falling or wiggling, the fruit's
 * fall, a rustle, or nothing during a cooldown or while the bars are in. A tap is run under the
 * trace, and the animator parameters it sets come back as "object:trigger" strings. A small
 * listener on the tree's two fall lists keeps their order, and the tree's own count tells how many
 * taps it accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animator/ParamAnimator.h"
#include "game/cinematics/EatTheFruit.h"
#include "game/props/DecoyFruit.h"
#include "game/props/Leaf.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// Records the order in which the tree's two lists are raised.
class FallLog : public SceneComponent {
public:
    COMPONENT_TYPE(FallLog)
    std::string log;
    // Each word ends with a space, so the expected text must end with one too.
    void Leaf() { log += "leaf "; }
    void Fruit() { log += "fruit "; }
};
REGISTER_COMPONENT(FallLog, SceneComponent) {}

// The eating tree: the fruit with its animator and two rustles, three leaves, and a log
// on both lists.
class FruitTreeTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        MakeTree();
        Run(1);
    }
    // Kept apart from SetUp so that a test can take a new tree with a count of 0; the members then
    // point at the newest tree and log.
    void MakeTree() {
        tree =
            Animated("Tree1", "FruitTree", {"Hanging fruit"})->Object()->AddComponent<DecoyFruit>();
        tree->anim = tree->Object()->GetComponent<ParamAnimator>();
        for (const char* clip : {"bush", "leaf"}) {
            tree->bush.emplace_back();
            EXPECT_EQ(tree->bush.back().Load(clip), "");
        }
        for (int i = 0; i < 3; ++i) {
            auto* anim = Animated("Leaf" + std::to_string(i), "Leaf", {"Shape"});
            Leaf* leaf = anim->Object()->AddComponent<Leaf>();
            leaf->anim = anim;
            tree->leaves.emplace_back(leaf);
        }
        log = engine.CreateObject("Log")->AddComponent<FallLog>();
        tree->onLeafFall.Add(log, &FallLog::Leaf);
        tree->onFruitFall.Add(log, &FallLog::Fruit);
    }
    // Taps the tree and returns the tree's and leaves' triggers that the tap set.
    std::vector<std::string> Tap() {
        std::vector<std::string> params = TracedEvents("param", [&] { tree->OnTapped(); });
        std::vector<std::string> out;
        for (const std::string& line : params) {
            // 7 and 8 are the lengths of the searched keys, so both positions land on the first
            // letter of the value. An object Leaf0 with the name fall becomes "Leaf0:fall".
            size_t obj = line.find("\"obj\":\"") + 7, name = line.find("\"name\":\"") + 8;
            out.push_back(line.substr(obj, line.find('"', obj) - obj) + ":" +
                          line.substr(name, line.find('"', name) - name));
        }
        return out;
    }
    bool Fell(int i) { return tree->leaves[static_cast<size_t>(i)]->Fell(); }

    DecoyFruit* tree = nullptr;
    FallLog* log = nullptr;
};

// Compares whole strings, which keeps "Tree1:hit" apart from "Tree1:hit*"; a prefix search would
// take the second for the first.
bool Is(const std::vector<std::string>& v, const std::string& what) {
    return std::find(v.begin(), v.end(), what) != v.end();
}

// Matches at the start of a string, so "Leaf0:" finds any trigger of that leaf.
bool Has(const std::vector<std::string>& v, const std::string& prefix) {
    for (const std::string& s : v)
        if (s.rfind(prefix, 0) == 0) return true;
    return false;
}
}  // namespace

TEST_F(FruitTreeTest, ThreeTapsDropThreeLeavesAndTheFruitTheFourthOnlyRustlesTheFifthIsIgnored) {
    std::vector<std::string> first = Tap();
    EXPECT_TRUE(Fell(0));
    EXPECT_FALSE(Fell(1));
    EXPECT_TRUE(Has(first, "Leaf0:fall"));
    EXPECT_TRUE(Has(first, "Leaf1:wiggle"));
    EXPECT_TRUE(Has(first, "Leaf2:wiggle"));
    EXPECT_TRUE(Has(first, "Tree1:hit"));
    EXPECT_EQ(Sounds().size(), 1u);
    Run(1);
    std::vector<std::string> second = Tap();
    EXPECT_FALSE(Has(second, "Leaf0:"));  // a fallen leaf no longer wiggles
    EXPECT_TRUE(Has(second, "Leaf1:fall"));
    EXPECT_TRUE(Has(second, "Leaf2:wiggle"));
    Run(1);
    Tap();
    EXPECT_TRUE(Fell(2));
    // The third tap drops the last leaf and the fruit together, and the leaf is announced first.
    EXPECT_EQ(log->log, "leaf leaf leaf fruit ");
    Run(1);
    std::vector<std::string> fourth = Tap();
    EXPECT_EQ(fourth, std::vector<std::string>{"Tree1:hit"});
    // The sounds were last read after the first tap, so these three belong to taps two, three and
    // four.
    EXPECT_EQ(Sounds().size(), 3u);
    EXPECT_EQ(log->log, "leaf leaf leaf fruit ");
    Run(1);
    EXPECT_TRUE(Tap().empty());
    EXPECT_TRUE(Sounds().empty());
    // The fifth tap is not counted, so the number stays at 4.
    EXPECT_EQ(tree->Current(), 4);
}

TEST_F(FruitTreeTest, TapsCloserThanTheCooldownAreIgnoredEntirely) {
    struct Case {
        double gap;
        bool accepted;
    };
    // The cooldown ends between 0.68 s and 0.7 s; the cases close in on that limit from both
    // sides.
    const Case cases[] = {{0.1, false}, {0.5, false}, {0.68, false}, {0.7, true}, {0.75, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        MakeTree();
        Run(0.1);
        Tap();
        // Clears the first tap's rustle, so the count below belongs to the second tap alone.
        Sounds();
        Run(c.gap);
        Tap();
        EXPECT_EQ(tree->Current(), c.accepted ? 2 : 1);
        EXPECT_EQ(Sounds().size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(FruitTreeTest, TheTreeHearsHitStarOnlyWhenItFeedsAnEatingScene) {
    std::vector<std::string> plain = Tap();
    EXPECT_TRUE(Is(plain, "Tree1:hit"));
    EXPECT_FALSE(Is(plain, "Tree1:hit*"));
    // Gets past the cooldown, without which the second tap would set no trigger at all.
    Run(1);
    auto* eating = engine.CreateObject("Eating")->AddComponent<EatTheFruit>();
    eating->fruit = tree;
    // This link makes the tree send the starred trigger in place of the plain one.
    tree->eatTriggerer = eating;
    std::vector<std::string> feeding = Tap();
    EXPECT_TRUE(Is(feeding, "Tree1:hit*"));
    EXPECT_FALSE(Is(feeding, "Tree1:hit"));
}

TEST_F(FruitTreeTest, TapsWhileTheBarsAreInOrInTheGuardsTailAreIgnored) {
    Block(true);
    Run(1.1);  // a turn-off left from before the bars came in drops the blocker for a frame
    Tap();
    EXPECT_EQ(tree->Current(), 0);
    Block(false);
    // 0.9 s after the bars leave, taps are still refused, and at 1.1 s they are accepted. The
    // refused tap starts no cooldown, or the one 0.2 s later would be ignored too.
    Run(0.9);
    Tap();
    EXPECT_EQ(tree->Current(), 0);
    Run(0.2);
    Tap();
    EXPECT_EQ(tree->Current(), 1);
}
