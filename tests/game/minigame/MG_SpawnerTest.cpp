/*
 * Steps the spawner through simulated frames and judges it by when its copies wake. The template
 * carries a clock component that adds the current time to a static list, so each active copy
 * leaves one entry, and the tests read counts and gaps from that list. The template itself is
 * inactive and leaves none. The list outlives a test, so SetUp empties it before building the
 * scene.
 */
#include "engine/physics/Body2D.h"
#include "game/minigame/MG_Spawner.h"
#include "tests/game/minigame/MinigameKit.h"

namespace {
// Notes when each copy wakes.
class SpawnClock : public SceneComponent {
public:
    COMPONENT_TYPE(SpawnClock)
    static inline std::vector<double> times;
    void OnCreate() override {
        if (Object()->ActiveInHierarchy()) times.push_back(Time::Now());
    }
};
REGISTER_COMPONENT(SpawnClock, SceneComponent) {}

class SpawnerTest : public MinigameTest {
public:
    void SetUp() override {
        MinigameTest::SetUp();
        SpawnClock::times.clear();
        manager = AddManager();
        SceneObject* templ = engine.CreateObject("Apple");
        templ->SetActive(false);
        templ->AddComponent<SpawnClock>();
        templ->AddComponent<Body2D>()->bodyType = BodyType::Kinematic;
        SceneObject* at = engine.CreateObject("Spawner");
        at->SetPosition(Vec3(1, 6, 0));
        spawner = at->AddComponent<MG_Spawner>();
        spawner->objects.emplace_back(templ);
    }
    // Gaps between spawns that started after `from` and ended before `to` seconds.
    static std::vector<double> Gaps(double from, double to) {
        std::vector<double> out;
        auto& t = SpawnClock::times;
        // Both ends of a gap must lie in the window: times 1, 2.5 and 4 with a window of 0 to 3
        // give the single gap 1.5.
        for (size_t i = 1; i < t.size(); ++i)
            if (t[i - 1] >= from && t[i] <= to) out.push_back(t[i] - t[i - 1]);
        return out;
    }
    MG_Manager* manager = nullptr;
    MG_Spawner* spawner = nullptr;
};

TEST_F(SpawnerTest, WaitsShortenOverFiveMinutesThenHoldAtTheHardestPace) {
    RunSeconds(400);
    // A wait can end only on a frame, so a measured gap may be off by one frame; the tiny extra
    // absorbs rounding.
    const double frame = 1.0 / 60 + 1e-6;
    // The middle row is halfway between the other two: (0.5 + 0) / 2 = 0.25 and (2.5 + 1) / 2 =
    // 1.75, with a little slack because the pace keeps changing inside the window.
    struct Band {
        double from, to, shortest, longest;
    } bands[] = {{0, 10, 0.5, 2.5}, {150, 155, 0.25 - 0.01, 1.75 + 0.02}, {300, 400, 0, 1}};
    for (const Band& b : bands) {
        std::vector<double> gaps = Gaps(b.from, b.to);
        ASSERT_GE(gaps.size(), 3u) << b.from;
        for (double g : gaps) {
            EXPECT_GE(g, b.shortest - frame) << b.from;
            EXPECT_LE(g, b.longest + frame) << b.from;
        }
    }
    // The clock stops at the first frame that reaches 300, so it may overshoot by less than a
    // frame.
    EXPECT_GE(spawner->hardcoreMode, 300);
    EXPECT_LT(spawner->hardcoreMode, 300 + frame);
}

TEST_F(SpawnerTest, CopiesStartInTheBandWithASmallGravity) {
    spawner->Xoffset = 4;
    RunSeconds(30);
    int copies = 0;
    engine.ForEachLiveObject([&](SceneObject* o) {
        if (o->name != "Apple" || !o->ActiveSelf()) return true;
        ++copies;
        float gravity = o->GetComponent<Body2D>()->GravityScale();
        EXPECT_GE(gravity, 0.01f);
        EXPECT_LE(gravity, 0.05f);
        EXPECT_LE(std::abs(o->Position().x - 1), 4);
        EXPECT_EQ(o->Position().y, 6);
        return true;
    });
    // Even if every wait were the longest, 2.5 s, 30 s would give about 11 copies.
    EXPECT_GE(copies, 10);
    EXPECT_EQ(static_cast<size_t>(copies), SpawnClock::times.size());
}

TEST_F(SpawnerTest, PauseHoldsTheWaitButNotTheHardeningClock) {
    Run(1);
    MG_Manager::Pause();
    size_t before = SpawnClock::times.size();
    RunSeconds(20);
    EXPECT_EQ(SpawnClock::times.size(), before);
    EXPECT_NEAR(spawner->hardcoreMode, 20, 0.1);
    MG_Manager::Unpause();
    // Longer than the longest wait, so a copy must appear whatever wait was drawn.
    RunSeconds(3);
    EXPECT_GT(SpawnClock::times.size(), before);
}

TEST_F(SpawnerTest, AfterTheEndTheRunningWaitMakesOneLastItemAndTheChainStops) {
    Run(1);
    manager->isPlaying = false;
    RunSeconds(20);
    ASSERT_EQ(SpawnClock::times.size(), 1u);
    EXPECT_LE(SpawnClock::times[0], 2.5 + 1.0 / 30);
    // One frame was played before the end, and the clock keeps just that frame.
    EXPECT_NEAR(spawner->hardcoreMode, 1.0 / 60, 1e-4);
}

TEST_F(SpawnerTest, WithoutItemsTheChainRunsAndNothingIsMade) {
    spawner->objects.clear();
    spawner->Xoffset = 2;
    RunSeconds(20);
    EXPECT_TRUE(SpawnClock::times.empty());
    // A drawn offset is the sign that the chain still ran with an empty item list.
    EXPECT_NE(spawner->offset.x, 0);
}
}  // namespace
