/*
 * Brings the bear back to a checkpoint by loading its scene afresh. Restart copies what must
 * outlive the old scene into this object's fields, shuts the paw and starts a sequence that loads
 * the scene two seconds later. As the new scene is installed, PlaceNewBear looks up the new bear,
 * rebuilds the checkpoint from the stored names and positions, and opens the paw. `_restarting`
 * stays set from the request until the load has succeeded or failed, so overlapping requests are
 * dropped.
 */
#include "game/level/LevelRestarter.h"

#include "engine/physics/Body2D.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "game/bear/BearControl.h"
#include "game/level/PataUI.h"
#include "game/ui/EventDrivenAudio.h"
#include "game/ui/LagartijaUI.h"
#include "game/ui/UI.h"

REGISTER_COMPONENT(LevelRestarter, SceneComponent) {
    t.Field("bear", &LevelRestarter::bear);
    t.Field("restartPosition", &LevelRestarter::restartPosition);
    t.Field("cameraPosition", &LevelRestarter::cameraPosition);
    t.Field("restarted", &LevelRestarter::restarted);
    t.Method("MainMenuReturn", &LevelRestarter::MainMenuReturn);
}

namespace {
// A checkpoint point's world position; a missing point keeps `fallback` and says so.
Vec3 PointOr(const Ref<SceneObject>& point, Vec3 fallback, const char* field) {
    if (point) return point->Position();
    Log(std::string("LevelRestarter: the checkpoint has no ") + field);
    return fallback;
}

std::string NameOf(const Ref<SceneObject>& point) {
    return point ? point->name : "";
}

void MoveTo(SceneObject* obj, Vec3 position) {
    obj->SetPosition(position);
    // The body is moved along with the object so that the two agree on the position; it takes only
    // x and y.
    if (auto* body = obj->GetComponent<Body2D>()) body->SetPosition(position.XY());
}
}  // namespace

void LevelRestarter::OnCreate() {
    Singleton<LevelRestarter>::OnCreate();
    // A duplicate that is not the registered instance leaves here without looking up a bear.
    if (Instance() != this) return;
    bear = Engine::Get().FindObjectOfType<BearControl>();
}

void LevelRestarter::Restart(const CheckpointOwner& checkpoint) {
    if (_restarting) return;
    _restarting = true;
    SnapshotSecrets();
    // StartCinematic reads this after the reload and shows the bear instead of playing the
    // opening.
    restarted = true;
    TakePositions(checkpoint);
    StartSequence(_EventuallyRestart());
    if (PataUI* paw = PataUI::Find())
        paw->Play("in");
    else
        Log("LevelRestarter: no PataUI in the scene");
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        audio->turnOffSteps = false;
    else
        Log("LevelRestarter: no EventDrivenAudio in the scene");
}

void LevelRestarter::SnapshotSecrets() {
    UI* ui = Engine::Get().FindObjectOfType<UI>();
    if (!ui) {
        Log("LevelRestarter: no UI in the scene; the secrets found stay as they were");
        return;
    }
    // Sized to the UI's list, with an empty slot counted as not found: five slots with only the
    // third acquired give false, false, true, false, false.
    acquired.assign(ui->lagartijas.size(), false);
    for (size_t i = 0; i < ui->lagartijas.size(); ++i)
        acquired[i] = ui->lagartijas[i] && ui->lagartijas[i]->acquired;
}

void LevelRestarter::TakePositions(const CheckpointOwner& checkpoint) {
    // The fallbacks are read before the fields are overwritten: without a bear, a missing respawn
    // point keeps the previous restart position.
    Vec3 bearNow = bear ? bear->Object()->Position() : restartPosition;
    Camera* main = Camera::Main();
    Vec3 cameraNow = main ? main->Object()->Position() : cameraPosition;
    restartPosition = PointOr(checkpoint.respawnPoint, bearNow, "respawnPoint");
    cameraPosition = PointOr(checkpoint.cameraPosition, cameraNow, "cameraPosition");
    _respawnName = NameOf(checkpoint.respawnPoint);
    _cameraName = NameOf(checkpoint.cameraPosition);
    TraceLine("restart")
        .Str("checkpoint", _respawnName)
        .Pos("pos", restartPosition)
        .Pos("cam", cameraPosition);
}

Sequence LevelRestarter::_EventuallyRestart() {
    // Gives the paw, triggered in Restart, two seconds to close before the load begins.
    co_await WaitSeconds(2);
    Scene* scene = bear ? bear->Object()->GetScene() : Engine::Get().CurrentScene();
    auto load = Engine::Get().LoadSceneAsync(scene->Name());
    // Placed as the new scene is installed, before its first frame is drawn: the paw
    // stays shut from the old scene's last frame to the new one's opening.
    Ref<LevelRestarter> self(this);
    // The load can finish after MainMenuReturn has destroyed this object, so the callback checks
    // its reference first.
    load->installed = [self] {
        if (self) self->PlaceNewBear();
    };
    // Only a plain pointer goes into the awaited condition: g++ 12 releases a shared_ptr
    // captured in a co_await temporary once too often.
    const bool* done = &load->done;
    co_await WaitUntil([done] { return *done; });
    // Cleared before the failure check, so that a failed load does not block later restarts.
    _restarting = false;
    if (load->failed) co_return;  // the engine has logged why; the old scene stays
    co_await WaitSeconds(3);
}

void LevelRestarter::PlaceNewBear() {
    bear = Engine::Get().FindObjectOfType<BearControl>();
    if (!bear) {
        Log("LevelRestarter: the reloaded scene has no BearControl");
        return;
    }
    bear->ownCheckpoint.respawnPoint = MakePoint(_respawnName, restartPosition);
    bear->ownCheckpoint.cameraPosition = MakePoint(_cameraName, cameraPosition);
    bear->UseCheckpoint(bear->ownCheckpoint, nullptr);
    MoveTo(bear->Object(), restartPosition);
    if (Camera* main = Camera::Main()) main->Object()->SetPosition(cameraPosition);
    // Comes last because Play centres the paw on the bear's screen position, which is right only
    // once bear and camera have been moved.
    if (PataUI* paw = PataUI::Find()) paw->Play("out");
}

SceneObject* LevelRestarter::MakePoint(const std::string& name, Vec3 position) {
    SceneObject* point = Engine::Get().CreateObject(name.empty() ? "RestartPoint" : name);
    point->SetPosition(position);
    return point;
}

void LevelRestarter::MainMenuReturn() {
    // The restart flag, positions and secrets go with the object, so a later opening is not
    // skipped on their account.
    Engine::Get().Destroy(Object());
}
