#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Scene.h"
#include "engine/seq/SequenceScheduler.h"

// A world stepped with the fixed steps, right after the physics-step hooks. The layer that
// owns it attaches it (the physics world does so when first used), so the object model
// builds and runs without it.
class FixedStepWorld {
public:
    virtual ~FixedStepWorld() = default;
    // One fixed step, then whatever the step recorded for components (contacts).
    virtual void FixedStep(float dt) = 0;
};

// A time step in seconds, a setting read as a double, that also keeps its single-precision
// value: Time::DeltaTime(), read by many per-frame hooks, is then one load.
class StepTime {
public:
    StepTime(double seconds) { *this = seconds; }
    StepTime& operator=(double seconds) {
        _seconds = seconds;
        _single = static_cast<float>(seconds);
        return *this;
    }
    operator double() const { return _seconds; }
    const float* Single() const { return &_single; }

private:
    double _seconds;
    float _single;
};

// A scene load in the background: `done` turns true in the frame the new scene is current.
struct SceneLoad {
    std::string name;
    bool done = false;
    bool failed = false;
    // Runs once the new scene is current and created, before it is first drawn: what the
    // caller sets up there is never seen half done.
    std::function<void()> installed;
};

// Where scenes come from: builds a scene by name or fills `error` and returns null.
using SceneSource =
    std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

// Owns the loaded scenes and the frame. One Engine runs at a time; Get() returns it.
class Engine {
public:
    Engine();
    ~Engine();
    static Engine& Get() { return *s_current; }
    static bool Exists() { return s_current != nullptr; }

    // Settings.
    StepTime frameTime = 1.0 / 60.0;
    StepTime fixedTime = 1.0 / 60.0;

    // Time.
    double Now() const { return _now; }
    float DeltaTime() const { return *_step; }
    unsigned long long FrameCount() const { return _frame; }

    Random& Rand() { return _random; }
    Input& GetInput() { return _input; }
    // The attached world; freed after the scenes, whose components may still talk to it.
    FixedStepWorld* World() const { return _world.get(); }
    void AttachWorld(std::unique_ptr<FixedStepWorld> world) { _world = std::move(world); }
    SequenceScheduler& Sequences() { return _sequences; }

    // Scenes.
    Scene* CurrentScene() const { return _current.get(); }
    Scene* PersistentScene() const { return _persistent.get(); }
    // Replaces the current scene at once with an empty one (tests and code-built scenes).
    Scene* NewScene(const std::string& name);
    // Installs a built scene as the current one, running the creation hooks.
    void Install(std::unique_ptr<Scene> scene);
    void SetSceneSource(SceneSource source) { _source = std::move(source); }
    // Replaces the current scene at the end of this frame; false if the name is not a
    // scene name (letters, digits, spaces, '-' and '_').
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // The last load failure, "" while none failed (the scene is kept as it was).
    const std::string& LoadError() const { return _loadError; }

    // Objects.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(SceneObject* templ, SceneObject* parent = nullptr, bool trace = true);
    // A copy placed at a world point with no rotation before it wakes, so that its spawn
    // line and its first frame show where it is.
    SceneObject* InstantiateAt(SceneObject* templ, Vec3 position);
    void Destroy(SceneObject* obj, float delay = 0);
    void DontDestroyOnLoad(SceneObject* obj);
    SceneObject* FindObject(const std::string& name) const;

    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLiveObject([&](SceneObject* o) {
            if (!found && o->ActiveInHierarchy()) found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // The first T on an active object that `accept` takes. Stops there and builds no list,
    // for lookups made every frame.
    template <class T, class Accept>
    T* FindObjectOfType(Accept&& accept) const {
        T* found = nullptr;
        ForEachLiveObject([&](SceneObject* o) {
            if (!o->ActiveInHierarchy()) return true;
            for (auto& c : o->Components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && accept(t)) {
                    found = t;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachLiveObject([&](SceneObject* o) {
            if (o->ActiveInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Persistent objects first, then the current scene's; stops when f returns false.
    void ForEachLiveObject(const std::function<bool(SceneObject*)>& f) const;

    // One frame, in the fixed order. The caller feeds Input before it.
    void RunFrame();
    // Pointer picking for press and tap handlers (set by the physics and canvas layers).
    std::function<bool(Vec2 screen)> pointerOverControl;
    std::function<SceneObject*(Vec2 screen)> pickObject;

    // Called by SceneObject and SceneComponent.
    void ComponentCreated(SceneComponent* c);
    void QueueStart(SceneComponent* c);
    bool Building() const { return _building > 0; }
    // Holds off creation hooks while a scene is put together outside BuildScene (loaders
    // called directly, tools); the hooks run when the scene is installed.
    class BuildGuard {
    public:
        BuildGuard() { ++Get()._building; }
        ~BuildGuard() { --Get()._building; }
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;
    };
    // Runs creation and enable hooks for the active part of a subtree.
    void Activate(SceneObject* root);

private:
    static inline Engine* s_current = nullptr;
    // Accumulated and due times are compared with this slack so that 1/60 frames give one
    // step each and a wait of n frames ends on the n-th.
    static constexpr double kStepSlack = 1e-9;
    void FixedSteps();
    void PointerHandlers();
    void UpdatePass();
    void AnimationPass();
    void LatePass();
    void RunHook(SceneComponent::HookKind kind, float dt = 0);
    void EndOfFrame();
    void JoinLists();
    void ProcessDestroys();
    void CollectGraveyards(Scene& scene);
    void FreeScene(std::unique_ptr<Scene> scene);
    void SwitchScene();
    void RetireSubtree(SceneObject* root);
    void CompactLists();
    SceneObject* CopySubtree(SceneObject* src, SceneObject* dstParent,
                             std::vector<std::pair<Entity*, Entity*>>& copies);
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    bool RefuseSceneName(const std::string& name);

    Random _random;
    Input _input;
    SequenceScheduler _sequences;
    std::unique_ptr<FixedStepWorld> _world;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _current;
    SceneSource _source;

    double _now = 0;
    double _accumulator = 0;
    unsigned long long _frame = 0;
    // The step of the pass running now: the fixed step inside the physics steps, the frame
    // time elsewhere (between frames too).
    const float* _step = frameTime.Single();
    int _building = 0;

    // Per-hook lists of the components whose type overrides the hook, in the order they
    // joined; destroyed ones leave at the end of the frame.
    HookList _lists[SceneComponent::kHookKinds] = {
        HookList(SceneComponent::kUpdateHook), HookList(SceneComponent::kFixedHook),
        HookList(SceneComponent::kLateHook), HookList(SceneComponent::kAnimationHook)};
    std::vector<SceneComponent*> _joining;
    std::vector<SceneComponent*> _startQueue;
    std::vector<SceneObject*> _destroyQueue;
    struct Delayed {
        Ref<SceneObject> obj;
        double when;
    };
    std::vector<Delayed> _delayed;
    bool _listsDirty = false;

    // Scene loads.
    std::string _pendingLoad;
    std::shared_ptr<SceneLoad> _pendingAsync;
    std::unique_ptr<Scene> _prepared;  // background load built, waiting for its frame
    std::string _loadError;

    std::vector<std::pair<Entity*, Entity*>> _cloneCopies;  // Instantiate's kept buffer
    std::vector<SceneObject*> _doomed;                      // ProcessDestroys' kept buffer
    std::vector<Entity*> _graveMembers;                     // CollectGraveyards' kept buffer

    // Pointer tap tracking.
    Ref<SceneObject> _pressed;
};

// Shorthands the components use.
namespace Time {
inline float DeltaTime() {
    return Engine::Get().DeltaTime();
}
inline double Now() {
    return Engine::Get().Now();
}
}  // namespace Time

bool IsSceneName(const std::string& name);
