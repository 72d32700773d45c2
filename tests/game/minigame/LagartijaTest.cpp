/*
 * Checks how lizards stroll between key points and how the row drops them. A stroll alternates
 * walks with rests, while Fall starts the effect at once, the drop half a second later and the
 * removal after that. The row holds its lizards in hierarchy order and empties an entry when it
 * drops that lizard, so its length stays the same and the next drop takes the first one left.
 */
#include "tests/game/minigame/MinigameKit.h"

namespace {
using LizardTest = MinigameTest;

// The points a lizard heads for, in order, over `frames` frames.
std::vector<int> Targets(MinigameTest& t, LagartijaWalkCycle* lizard, int frames) {
    // The starting target comes first and later ones are added when they differ from the last, so
    // no entry repeats its neighbour.
    std::vector<int> seen{lizard->current};
    for (int i = 0; i < frames; ++i) {
        t.engine.RunFrame();
        if (lizard->current != seen.back()) seen.push_back(lizard->current);
    }
    return seen;
}

TEST_F(LizardTest, StrollsAllButTheLastPointInALoop) {
    LagartijaWalkCycle* lizard = AddLizard(nullptr, "L", {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Fast enough to reach seven targets within 60 frames; index 3, the last of the four points,
    // must not appear among them.
    lizard->speed = 30;
    std::vector<int> seen = Targets(*this, lizard, 60);
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 7),
              (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(lizard->animator->GetFloat("speed"), 1);
}

TEST_F(LizardTest, RestsBetweenWalksAndTurnsHeadFirst) {
    LagartijaWalkCycle* lizard = AddLizard(nullptr, "L", {{0, 0}, {10, 0}});
    lizard->walk = Vec2(0.5f, 0.5f);
    lizard->pause = Vec2(1, 1);
    lizard->current = 1;
    RunSeconds(0.25);
    // Heading along +x gives -90 degrees, so the head points up at rotation 0.
    EXPECT_NEAR(lizard->Object()->RotationZ(), -90, 0.01);
    EXPECT_EQ(lizard->animator->GetFloat("speed"), 1);
    RunSeconds(0.5);
    float x = lizard->Object()->Position().x;
    // The half-second walk is over by now, 0.75 seconds in, and 1.5 units means a speed of 3. The
    // rest lasts until 1.5 seconds, so x is still the same at 1.25.
    EXPECT_NEAR(x, 1.5f, 0.06f);
    RunSeconds(0.5);
    EXPECT_EQ(lizard->Object()->Position().x, x);
    EXPECT_EQ(lizard->animator->GetFloat("speed"), 0);
}

TEST_F(LizardTest, FewerThanTwoPointsStandStill) {
    LagartijaWalkCycle* none = AddLizard(nullptr, "None");
    LagartijaWalkCycle* one = AddLizard(nullptr, "One", {{3, 4}});
    RunSeconds(1);
    EXPECT_EQ(none->Object()->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(one->Object()->Position(), Vec3(3, 4, 0));
    EXPECT_EQ(one->current, 0);
    EXPECT_EQ(one->animator->GetFloat("speed"), 0);
}

TEST_F(LizardTest, RowDropsInHierarchyOrderOneAtATime) {
    LagartijaManager* row = AddLizardRow(3);
    // A nested lizard comes right after its parent; an inactive one is not in the row.
    AddLizard(engine.FindObject("MG_Lizard0"), "Nested");
    AddLizard(row->Object(), "Hidden")->Object()->SetActive(false);
    Run(1);
    ASSERT_EQ(row->lagartijas.size(), 4u);
    // Kept apart from the row, whose references turn empty as the lizards drop.
    std::vector<LagartijaWalkCycle*> lizards;
    std::vector<std::string> names;
    for (auto& l : row->lagartijas) {
        lizards.push_back(l.Get());
        names.push_back(l->Object()->name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"MG_Lizard0", "Nested", "MG_Lizard1", "MG_Lizard2"}));
    // The row lets go of each lizard it drops, and keeps its length.
    for (size_t i = 0; i < 4; ++i) {
        row->Fall();
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(lizards[j]->Fallen(), j <= i);
            EXPECT_EQ(!row->lagartijas[j], j <= i);
        }
    }
    row->Fall();  // nothing left
    EXPECT_EQ(row->lagartijas.size(), 4u);
}

TEST_F(LizardTest, ADroppedLizardIsFreedOnceItHasGone) {
    LagartijaManager* row = AddLizardRow(2);
    rowLizards.clear();  // only the row refers to its lizards
    Run(1);
    row->Fall();
    RunSeconds(2.6);
    EXPECT_EQ(engine.FindObject("MG_Lizard0"), nullptr);
    // An empty graveyard means that the object is freed, not just dead and still referred to.
    EXPECT_EQ(engine.CurrentScene()->GraveyardSize(), 0u);
}

TEST_F(LizardTest, SpaceDropsTheNextLizardWithoutTouchingTheScore) {
    AddLizardRow(2);
    MG_Manager* m = AddManager();
    Run(1);
    engine.GetInput().BeginFrame();
    engine.GetInput().KeyPress(Key::Space);
    engine.RunFrame();
    engine.GetInput().BeginFrame();
    engine.GetInput().KeyRelease(Key::Space);
    engine.RunFrame();
    EXPECT_TRUE(rowLizards[0]->Fallen());
    // One press takes one lizard, even though a second frame runs.
    EXPECT_FALSE(rowLizards[1]->Fallen());
    EXPECT_EQ(m->lagartijas, 2);
}

TEST_F(LizardTest, FallPlaysTheEffectAtOnceDropsAfterHalfASecondAndVanishes) {
    // Held, so that it stays readable once it has gone.
    Ref<LagartijaWalkCycle> lizard = AddLizard(nullptr, "L", {{0, 5}, {10, 5}});
    lizard->walk = Vec2(0, 0);  // resting
    Run(2);
    Vec3 start = lizard->Object()->Position();
    lizard->Fall();
    EXPECT_TRUE(lizard->particles->IsPlaying());
    Run(1);
    EXPECT_EQ(lizard->animator->CurrentState(), "Fall");
    RunSeconds(0.45);
    EXPECT_EQ(lizard->Object()->Position(), start);
    // The drop had not begun 0.45 seconds after the fall animation started; about a second of
    // falling then takes the lizard some 10 units down.
    RunSeconds(1.05);
    EXPECT_NEAR(lizard->Object()->Position().y, start.y - 10, 0.8);
    Ref<LagartijaWalkCycle> kept(lizard);  // a plain pointer would dangle once it is freed
    EXPECT_TRUE(kept);
    RunSeconds(1.1);
    EXPECT_FALSE(kept);
}
}  // namespace
