#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class ParamAnimator;
class RigAnimation;
class RigState;
class Speaker;
struct AnimationEntry;

// The hunter: each call from outside sets his movement animator going, plays one of his
// sounds and runs a chain of rig animations, one completion starting the next. Once he
// has caught the bear or been stung, no catch, scare or sting starts again.
class Cazador : public SceneComponent {
public:
    COMPONENT_TYPE(Cazador)
    Ref<SceneObject> beesTarget;
    bool beingAttacked = false;
    bool vulnerable = false;
    Ref<RigAnimation> anim;
    Ref<ParamAnimator> animator;
    Ref<ParamAnimator> door;
    Ref<SceneObject> outroTriggerer;
    AssetRef<SoundClip> scareTheBear;
    AssetRef<SoundClip> laugh;
    AssetRef<SoundClip> scream;
    AssetRef<SoundClip> relief;
    AssetRef<SoundClip> noooooou;
    AssetRef<SoundClip> douh;
    Ref<Speaker> speaker;

    void Start() override;
    void CatchTheBear();
    void GetScared();
    void BecomeVulnerable();
    void ArriveToInitialPost();
    void GetStungByBees();
    void Trip();
    void HandleBearScared(AnimationEntry* entry);
    void HandleCompletedJumpScare(AnimationEntry* entry);
    void HandleCompletedScaredTransition(AnimationEntry* entry);
    void HandleTransitionWalkIdle(AnimationEntry* entry);
    void HandleBees(AnimationEntry* entry);
    void HandleTropezon(AnimationEntry* entry);
    void HandleTropezonTransition(AnimationEntry* entry);

private:
    using Handler = void (Cazador::*)(AnimationEntry*);
    // Sets `animation` on track 0 and waits for its completion with `then`.
    void PlayThen(const char* animation, Handler then);
    // The handler takes itself off the completion list before it acts.
    void Done(Handler handler);
    Sequence _EventuallyLaugh();
    Sequence _EventuallyNoooou();
    Sequence _EventuallyClose();

    RigState* _anim = nullptr;
    bool _blocked = false;
};
