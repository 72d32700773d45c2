/*
 * Drives the bear from three sides that share `isMoving`, `walkSpeed` and `verticalWalkSpeed`.
 * `Update` compares the horizontal distance to the fruit with `distanceToWalk` and starts the
 * `Stand` or `Sit` sequence, then moves the object while `isMoving` holds. The collision hooks
 * change the speeds and animations for the surface touched. Apart from that, the rig's
 * `UpdateWorld` callback turns the bone towards the fruit.
 */
#include "game/bear/Bear.h"

#include <cmath>

#include "engine/platform/Trace.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/DragObject.h"

REGISTER_COMPONENT(Bear, SceneComponent) {
    t.Field("boneName", &Bear::boneName);
    t.Field("targetPosition", &Bear::targetPosition);
    t.Field("fruta", &Bear::fruta).Required();
    t.Field("walkSpeed", &Bear::walkSpeed);
    t.Field("runSpeed", &Bear::runSpeed);
    t.Field("distanceToWalk", &Bear::distanceToWalk);
    t.Field("bearAnimations", &Bear::bearAnimations);
    t.Field("isMoving", &Bear::isMoving);
}

namespace {
// The scale these bears are drawn at; the sign turns them to face their way.
constexpr float kBearScale = 0.5881581f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void Bear::Start() {
    bearAnimations = GetComponent<RigAnimation>();
    // Kept because climbing and sliding overwrite `walkSpeed`; sliding and `OnCollisionExit` work
    // from this value.
    originalWalkSpeed = walkSpeed;
    bone = bearAnimations->FindBone(boneName);
    if (!bone) Log("Bear: the rig has no bone \"" + boneName + "\"");
    bearAnimations->UpdateWorld.Add(this, &Bear::HandleWorldPose);
}

// The target is refreshed even without a bone. Turning the direction by minus the object's
// rotation gives it in the bear's axes: at 90 degrees, a fruit straight up (0, 1) becomes (1, 0),
// so `angle` is 0.
void Bear::HandleWorldPose(RigAnimation*) {
    targetPosition = fruta->Object()->Position();
    if (!bone) return;
    Vec2 dir = targetPosition.XY() - bone->WorldPosition();
    // In the bear's own axes: its rotation only, so a flipped bear still points the right way.
    float turn = -Object()->RotationZ() / kRadToDeg;
    Vec2 own(dir.x * std::cos(turn) - dir.y * std::sin(turn),
             dir.x * std::sin(turn) + dir.y * std::cos(turn));
    float angle = std::atan2(own.y, own.x) * kRadToDeg;
    float parent = bone->Parent() ? bone->Parent()->WorldRotation() : 0;
    bone->RotateWorld(angle - parent);
}

void Bear::Update() {
    float dx = fruta->Object()->Position().x - Object()->Position().x;
    distanceFruit = dx;
    float d = std::fabs(dx);
    bool following = fruta->following;
    // `transitAnim` lets each sequence start once per change, not every frame. With the default
    // 1.5, a followed fruit at 2 starts `Stand`, and at 1 starts `Sit`.
    if (following && !transitAnim && d > distanceToWalk) {
        StartSequence(Stand());
        transitAnim = true;
    } else if (transitAnim && (!following || d < distanceToWalk)) {
        isMoving = false;
        transitAnim = false;
        StartSequence(Sit());
    }
    // `Stand` sets this only after its one-second wait, so the bear does not travel while getting
    // up.
    if (!isMoving) return;
    float s = distanceFruit >= 0 ? 1.0f : -1.0f;
    Vec3 p = Object()->Position();
    // The climb and the slide move a fixed step a frame, as the scenes were tuned.
    Object()->SetPosition(
        Vec3(p.x + s * walkSpeed * Time::DeltaTime(), p.y + verticalWalkSpeed, p.z));
    Object()->SetLocalScale(Vec3(s * kBearScale, kBearScale, kBearScale));
}

void Bear::Play(const char* animation, bool loop) {
    bearAnimations->State()->SetAnimation(0, animation, loop);
}

Sequence Bear::Stand() {
    Play("stand", false);
    co_await WaitSeconds(1);
    Play("walk", true);
    isMoving = true;
}

Sequence Bear::Sit() {
    AnimationEntry* current = bearAnimations->State()->GetCurrent(0);
    // A bear already in its sitting loop does not play the sitting-down animation again.
    if (!current || current->name != "idle_sit") Play("sit", false);
    co_await WaitSeconds(1);
    Play("idle_sit", true);
    isMoving = false;
}

Sequence Bear::Eat() {
    Play("eat", false);
    co_await WaitSeconds(2);
    Play("idle_sit", true);
    isMoving = false;
}

void Bear::OnCollisionStay(const Contact& contact) {
    const std::string& tag = contact.OtherTag();
    if (tag == "Block") {
        isMoving = false;
        StartSequence(Sit());
    } else if (tag == "Fruit") {
        Engine::Get().Destroy(contact.other);
        isMoving = false;
        StartSequence(Eat());
    } else if (tag == "Rama") {
        // This hook repeats while contact lasts; the flag keeps the loop from restarting each
        // time.
        if (!climbing) Play("climb", true);
        climbing = true;
        walkSpeed = 0;
        verticalWalkSpeed = 0.01f;
    } else if (tag == "Resbala") {
        if (!sliding) Play("slide", true);
        sliding = true;
        verticalWalkSpeed = -0.01f;
        // Doubled from the saved speed, not the current one, so repeated contacts don't compound
        // it: 2 stays at 4.
        walkSpeed = 2 * originalWalkSpeed;
    }
}

void Bear::OnCollisionExit(const Contact& contact) {
    const std::string& tag = contact.OtherTag();
    bool rama = tag == "Rama";
    // Leaving anything but these two surfaces must not reset the speeds or the animation.
    if (!rama && tag != "Resbala") return;
    Play("walk", true);
    verticalWalkSpeed = 0;
    (rama ? climbing : sliding) = false;
    walkSpeed = originalWalkSpeed;
}
