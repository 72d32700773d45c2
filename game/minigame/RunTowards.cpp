/*
 * Runs the bear from touch and keys, with two flags deciding what it may do. Update reads input
 * only while _canMove is set, and GoTo sets _moving so that the next Update knows not to sit the
 * bear down. A bad item or the pause clears _canMove. Animations that end are followed up in
 * HandleComplete, which consults _moving after a flinch.
 */
#include "game/minigame/RunTowards.h"

#include "engine/rig/RigAnimation.h"
#include "game/minigame/MG_Manager.h"
#include "game/minigame/MG_Object.h"
#include "game/ui/EventDrivenAudio.h"

void RunTowards::Start() {
    TakeRig();
    if (_bear) _bear->event.Add(this, &RunTowards::CatchBearEvent);
    // These lists are reached through the class, not through an object, so OnDisable takes the
    // handlers off again; otherwise they would still name this component after it is gone.
    MG_Manager::onPause.Add(this, &RunTowards::Pause);
    MG_Manager::onUnpause.Add(this, &RunTowards::Unpause);
}

void RunTowards::OnDisable() {
    MG_Manager::onPause.Remove(this, &RunTowards::Pause);
    MG_Manager::onUnpause.Remove(this, &RunTowards::Unpause);
}

void RunTowards::Update() {
    if (!MG_Manager::Playing()) {
        _gameOver = true;
        Sit();
        return;
    }
    // Here _moving still tells of the previous frame. After a release, the first frame without
    // input only clears it and the following one sits the bear down.
    if (!_moving) Sit();
    bool canMove = _canMove;
    _moving = false;
    if (canMove) ReadInput();
}

namespace {
// Touches on the on-screen controls (the pause button) are theirs, not the bear's.
bool OverControl(Vec2 pointer) {
    auto& over = Engine::Get().pointerOverControl;
    return over && over(pointer);
}
}  // namespace

void RunTowards::ReadInput() {
    Input& input = Engine::Get().GetInput();
    if (input.PointerHeld() && !OverControl(input.PointerPosition())) {
        // Whole-number halving: a width of 1281 gives 640, and a touch at exactly 640 moves the
        // bear neither way.
        float half = static_cast<float>(static_cast<int>(input.ScreenWidth()) / 2);
        float x = input.PointerPosition().x;
        if (x < half)
            GoLeft();
        else if (x > half)
            GoRight();
    }
    if (input.KeyHeld(Key::Left))
        GoLeft();
    else if (input.KeyHeld(Key::Right))
        GoRight();
}

void RunTowards::GoTo(Vec3 position) {
    _moving = true;
    if (Vec3::Distance(Object()->Position(), position) == 0) {
        Sit();
    } else {
        std::string current = Current();
        // A flinch still playing is left to finish even if the bear can already run again;
        // HandleComplete starts "run" afterwards.
        if (current != "run" && current != "scare 3") Play("run", true);
    }
    TurnAndStep(position);
}

void RunTowards::Sit() {
    // Called on every idle frame, so it leaves a sit in progress, its idle loop and a flinch
    // alone.
    std::string current = Current();
    if (current != "sit" && current != "idle_sit" && current != "scare 3") Play("sit", false);
}

void RunTowards::HandleComplete(AnimationEntry* entry) {
    if (entry->name == "sit" || entry->name == "blocked")
        Play("idle_sit", true);
    else if (entry->name == "scare 3")
        _moving ? Play("run", true) : Play("sit", false);
}

void RunTowards::CatchBearEvent(AnimationEntry* entry, RigEvent* event) {
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance()) audio->CatchBearEvent(entry, event);
}

void RunTowards::OnCollisionEnter(const Contact& contact) {
    if (!contact.other) return;
    // Contacts without an MG_Object, or with one whose malo is false, cause no flinch.
    auto* item = contact.other->GetComponent<MG_Object>();
    if (item && item->malo) StartSequence(CryForSpider());
}

Sequence RunTowards::CryForSpider() {
    Play("scare 3", false);
    _canMove = false;
    // With _moving cleared and no input read, a flinch that ends within the second leads to "sit"
    // rather than "run".
    _moving = false;
    co_await WaitSeconds(1);
    _canMove = true;
}

void RunTowards::Pause() {
    _canMove = false;
    SetRigSpeed(0);
}

void RunTowards::Unpause() {
    _canMove = true;
    SetRigSpeed(1);
}

void RunTowards::SetRigSpeed(float value) {
    if (bear) bear->timeScale = value;
}

REGISTER_COMPONENT(RunTowards, MinigameBear) {
    t.Method("Pause", &RunTowards::Pause);
    t.Method("Unpause", &RunTowards::Unpause);
}
