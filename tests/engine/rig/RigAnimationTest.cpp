/*
 * Drives a rig component through whole frames, direct Advance calls and draw submission, and
 * checks the bone poses and mesh vertices that come out. Most tests use the fixture's object and
 * its small test rig: they start an animation on the state, call Advance to pose the bones, then
 * read the bones or Submit into a DrawList. Where the frame loop itself matters they go through
 * Engine::RunFrame or Renderer2D::Collect. The last two tests build their own engine, one for the
 * Bear asset and one for a component without an asset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/Trace.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "tests/engine/rig/RigTestRig.h"

namespace {
// Overrides the arm in the local-pose pass and reads the world pose afterwards.
class PoseHandler : public SceneComponent {
public:
    COMPONENT_TYPE(PoseHandler)
    float armRotation = 10;
    Vec2 tipSeen;
    // The bone is used without a null check, so the handlers fit only rigs that have "arm" and
    // "tip".
    void Local(RigAnimation* r) { r->FindBone("arm")->SetLocalRotation(armRotation); }
    void World(RigAnimation* r) { tipSeen = r->FindBone("tip")->WorldPosition(); }
};
REGISTER_COMPONENT(PoseHandler, SceneComponent) {}

// Brings an angle into the range above -180 up to 180, so that equal directions compare equal: 390
// becomes 30, and -180 becomes 180.
float NormalizedDegrees(float d) {
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}
}  // namespace

TEST_F(RigFixture, InitialAnimationPlaysInTheFrameAndTimeScaleZeroFreezes) {
    // Set after the fixture has added the component but before the first frame, so the animation
    // has to be picked up while frames run.
    rig->initialAnimation = "a";
    rig->loop = false;
    rig->timeScale = 0;
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    ASSERT_NE(State().GetCurrent(0), nullptr);
    EXPECT_EQ(State().GetCurrent(0)->time, 0);
    EXPECT_TRUE(TakeLog().empty());
    rig->timeScale = 1;
    // These frames must carry "a" over its whole second. With loop off, nothing may follow the
    // completion.
    for (int i = 0; i < 61; ++i) engine.RunFrame();
    EXPECT_EQ(TakeLog(), (RigLog{"start", "mid", "end", "done a"}));
}

TEST_F(RigFixture, BonesAreFoundByNameAndPosedInTheScene) {
    obj->SetPosition({2, 3, 0});
    State().SetAnimation(0, "a", false);
    // Halfway between the keys 0 and 90 the arm stands at 45 degrees. Its x is the object's 2 plus
    // its own offset 1; the tip lies one unit further along the arm, which adds 0.7071 to both x
    // and y.
    rig->Advance(0.5f);
    EXPECT_EQ(rig->FindBone("nope"), nullptr);
    RigBone* arm = rig->FindBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Parent(), rig->FindBone("root"));
    EXPECT_FLOAT_EQ(arm->LocalRotation(), 45);
    EXPECT_NEAR(arm->WorldRotation(), 45, 1e-4);
    EXPECT_NEAR(arm->WorldPosition().x, 3, 1e-5);
    Vec2 tip = rig->FindBone("tip")->WorldPosition();
    EXPECT_NEAR(tip.x, 3 + 0.70710678f, 1e-5);
    EXPECT_NEAR(tip.y, 3 + 0.70710678f, 1e-5);
}

TEST_F(RigFixture, LocalPoseHandlerOverridesTheAnimationForThatFrame) {
    auto* h = obj->AddComponent<PoseHandler>();
    rig->UpdateLocal.Add(h, &PoseHandler::Local);
    rig->UpdateWorld.Add(h, &PoseHandler::World);
    State().SetAnimation(0, "a", true);
    h->armRotation = 90;
    // The keys alone would give 22.5 degrees here. With the handler's 90 the arm at x = 1 points
    // straight up, so its tip is at (1, 1), which also shows that the override reaches child
    // bones.
    rig->Advance(0.25f);
    EXPECT_NEAR(h->tipSeen.x, 1, 1e-5);
    EXPECT_NEAR(h->tipSeen.y, 1, 1e-5);
    rig->UpdateLocal.Remove(h, &PoseHandler::Local);
    // Time is now 0.5, so the keys give 45 again: the earlier 90 must not linger once the handler
    // is gone.
    rig->Advance(0.25f);
    EXPECT_FLOAT_EQ(rig->FindBone("arm")->LocalRotation(), 45);
}

// Every combination of a flipped object, a flipped root bone and a flipped arm.
class FlipCase : public RigFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FlipCase, WorldRotationFollowsFlippedParents) {
    // Bit 0 flips the object, bit 1 the root bone and bit 2 the arm. For example, 5 flips the
    // object and the arm but not the root.
    int bits = GetParam();
    const char* flip[2] = {"[1, 1]", "[-1, 1]"};
    rig->rig.asset = TestRig(flip[(bits >> 1) & 1], flip[(bits >> 2) & 1]);
    obj->SetLocalScale({(bits & 1) ? -1.0f : 1.0f, 1, 1});
    rig->Advance(0);
    RigBone* arm = rig->FindBone("arm");
    // An odd number of mirrored parents reverses the sense of turning, so the local angle behind a
    // world angle of 30 differs between cases, while the angle read back must not.
    arm->SetWorldRotation(30);
    EXPECT_NEAR(NormalizedDegrees(arm->WorldRotation()), 30, 1e-3);
    // The child follows: the tip lies one unit along the arm's world direction.
    Vec2 d = rig->FindBone("tip")->WorldPosition() - arm->WorldPosition();
    // The cosine and sine of 30 degrees.
    EXPECT_NEAR(d.x, 0.8660254f, 1e-4);
    EXPECT_NEAR(d.y, 0.5f, 1e-4);
    arm->RotateWorld(60);
    EXPECT_NEAR(NormalizedDegrees(arm->WorldRotation()), 90, 1e-3);
}
// Range leaves out its end, so the parameter runs from 0 to 7.
INSTANTIATE_TEST_SUITE_P(Rig, FlipCase, ::testing::Range(0, 8));

// The mean of the vertices is the shape's centre only if they are spread evenly around it. The
// mesh must have vertices, since their count is the divisor.
Vec2 MeshCentre(const Mesh& m) {
    Vec2 sum;
    for (const MeshVertex& v : m.vertices) sum = sum + v.position;
    return sum / static_cast<float>(m.vertices.size());
}

TEST_F(RigFixture, FlippedObjectMirrorsTheDrawnShapes) {
    obj->SetPosition({5, 0, 0});
    obj->SetLocalScale({-1, 1, 1});
    rig->sortingOrder = 7;
    State().SetAnimation(0, "a", false);
    rig->Advance(0.5f);
    DrawList list;
    rig->Submit(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& e = list.Items()[0];
    ASSERT_EQ(e.kind, ShapeKind::Mesh);
    EXPECT_EQ(e.order, 7);
    // The arm sits at x = -1 of the object and points up-left at 135 degrees: the
    // ellipse's centre, and its far end one unit from the arm's joint.
    Vec2 c = MeshCentre(*e.mesh);
    EXPECT_NEAR(c.x, 5 - 1 - 0.5f * 0.70710678f, 1e-4);
    EXPECT_NEAR(c.y, 0.5f * 0.70710678f, 1e-4);
    // Looser than the checks on the centre, because the ellipse is 0.1 thick to each side: turned
    // by 45 degrees it reaches about 0.714 from the joint, not 0.707.
    EXPECT_NEAR(e.mesh->low.x, 5 - 1 - 0.70710678f, 1e-2);
    EXPECT_NEAR(e.mesh->high.y, 0.70710678f, 1e-2);
}

TEST_F(RigFixture, OnlyShapesOfMovedBonesAreRewritten) {
    State().SetAnimation(0, "a", false);
    rig->Advance(0.25f);
    DrawList list;
    rig->Submit(list);
    const Mesh* mesh = list.Items()[0].mesh;
    // A copy, because later submits write into the same mesh that the pointer refers to.
    std::vector<MeshVertex> first = mesh->vertices;
    rig->Submit(list);  // nothing moved: the same vertices
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(mesh->vertices[i].position, first[i].position);
    rig->Advance(0.25f);  // the arm turns on
    rig->Submit(list);
    // The arm turns about its joint, so a vertex away from the joint has to move, while the number
    // of vertices stays the same.
    EXPECT_NE(mesh->vertices[0].position, first[0].position);
    EXPECT_EQ(mesh->vertices.size(), first.size());
}

TEST_F(RigFixture, TheFrameCollectsItOnlyWhileTheMeshIsShown) {
    engine.RunFrame();
    DrawList list;
    rig->SetMeshVisible(false);
    // The list is still empty after this call, so the single item counted below comes from the
    // second Collect alone.
    Renderer2D::Collect(list);
    EXPECT_TRUE(list.Items().empty());
    rig->SetMeshVisible(true);
    EXPECT_TRUE(rig->MeshVisible());
    Renderer2D::Collect(list);
    EXPECT_EQ(list.Items().size(), 1u);
}

TEST_F(RigFixture, TraceRecordsSetQueueCompletionAndEvents) {
    std::string path = testing::TempDir() + "rig_trace.jsonl";
    ASSERT_TRUE(Trace::Open(path));
    State().SetAnimation(0, "b", false);
    State().AddAnimation(0, "a", true);
    // The step is exactly as long as "b", which is enough for its completion to be recorded.
    rig->Advance(0.5f);
    // Closed before reading, so that the file is complete.
    Trace::Close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string t = text.str();
    EXPECT_NE(
        t.find(R"("ev":"anim","obj":"Rigged","track":0,"name":"b","loop":false,"queued":false)"),
        std::string::npos)
        << t;
    EXPECT_NE(
        t.find(R"("ev":"anim","obj":"Rigged","track":0,"name":"a","loop":true,"queued":true)"),
        std::string::npos);
    EXPECT_NE(t.find(R"("ev":"anim_done","obj":"Rigged","track":0,"name":"b")"), std::string::npos);
    std::remove(path.c_str());
}

TEST(BearRig, StandsAboutTwoUnitsTallOnItsFeetAndPlaysEveryAnimation) {
    Engine engine;
    engine.NewScene("T");
    auto* bear = engine.CreateObject("Bear")->AddComponent<RigAnimation>();
    ASSERT_EQ(bear->rig.Load("Bear"), "");
    bear->Advance(0);
    DrawList list;
    bear->Submit(list);
    ASSERT_EQ(list.Items().size(), 1u);
    // Feet on the ground, the outline below them a little lower; the see-through ground
    // shadow does not count.
    float low = 1e9f;
    // The starting value lies far above the bear, so the first opaque vertex replaces it.
    for (const MeshVertex& v : list.Items()[0].mesh->vertices)
        if (v.color.a >= 1) low = std::min(low, v.position.y);
    EXPECT_NEAR(low, 0, 0.1);
    EXPECT_NEAR(list.Items()[0].mesh->high.y, 2, 0.25);
    // Every animation visibly moves some bone in its first half.
    auto pose = [&] {
        // The positions are copied out, because the next Submit may rewrite the mesh they come
        // from.
        DrawList shapes;
        bear->Submit(shapes);
        std::vector<Vec2> out;
        for (const MeshVertex& v : shapes.Items()[0].mesh->vertices) out.push_back(v.position);
        return out;
    };
    for (auto& [name, anim] : bear->rig->animations) {
        bear->State()->SetAnimation(0, name, false);
        // Poses the new animation at its first instant, so that "before" doesn't still show the
        // previous one.
        bear->Advance(0);
        std::vector<Vec2> before = pose();
        float moved = 0;
        for (int step = 0; step < 3; ++step) {
            // Three steps of a seventh end at 3/7 of the duration. Looking after each step also
            // catches a motion that is back at its start by the last one.
            bear->Advance(anim.duration / 7);
            std::vector<Vec2> after = pose();
            for (size_t i = 0; i < before.size(); ++i)
                moved = std::max(moved, Vec2::Distance(before[i], after[i]));
        }
        EXPECT_GT(moved, 0.01f) << name;
    }
}

TEST(RigWithoutAsset, LogsAndDoesNothing) {
    Engine engine;
    engine.NewScene("T");
    auto* r = engine.CreateObject("Empty")->AddComponent<RigAnimation>();
    // The state can be asked for even without an asset; the call then yields null, and the calls
    // after it must cope with having no bones.
    EXPECT_EQ(r->State()->SetAnimation(0, "walk", true), nullptr);
    EXPECT_EQ(r->FindBone("head"), nullptr);
    r->Advance(1);
    DrawList list;
    r->Submit(list);
    EXPECT_TRUE(list.Items().empty());
}
