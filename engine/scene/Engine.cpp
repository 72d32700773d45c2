// The engine's scenes and objects: loading and switching scenes, creating objects and
// running their creation hooks, lookups. The frame, cloning and destruction have files
// of their own.
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Trace.h"

// Accepts 1 to 64 bytes. The ranges are spelled out, so the locale plays no part and the bytes of
// non-ASCII letters fail.
bool IsSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == ' ' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {
constexpr size_t kDestroyRoom = 256;
// The members of a few hundred objects, for the graveyard's examination.
constexpr size_t kGraveMemberRoom = 1024;
}  // namespace

Engine::Engine()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      _current(std::make_unique<Scene>("Empty")) {
    assert(!s_current && "only one Engine at a time");
    s_current = this;
    SequenceScheduler::SetCurrent(&_sequences);
    // The frame's destruction buffers start with room for a busy frame's objects, so that
    // one more object than ever before destroyed in a frame does not allocate mid-game.
    _destroyQueue.reserve(kDestroyRoom);
    _doomed.reserve(kDestroyRoom);
    _graveMembers.reserve(kGraveMemberRoom);
}

Engine::~Engine() {
    // Sequences stop while the objects of both scenes still exist.
    _sequences.StopEverything();
    // Moving the scene out first leaves the member null, so a lookup made while its objects are
    // torn down skips it.
    auto current = std::move(_current);
    FreeScene(std::move(current));
    auto persistent = std::move(_persistent);
    FreeScene(std::move(persistent));
    _prepared.reset();
    _world.reset();
    SequenceScheduler::SetCurrent(nullptr);
    // Cleared last, so code run by the teardown above still finds the engine.
    s_current = nullptr;
}

// ---- scenes -------------------------------------------------------------------------

Scene* Engine::NewScene(const std::string& name) {
    Install(std::make_unique<Scene>(name));
    return _current.get();
}

// The old scene is freed before the new one becomes current, so the two are never both reachable
// and _current is null in between.
void Engine::Install(std::unique_ptr<Scene> scene) {
    auto old = std::move(_current);
    FreeScene(std::move(old));
    _current = std::move(scene);
    TraceLine("scene").Str("name", _current->Name());
    // Creation hooks run once every object of the scene exists and its fields are set.
    std::vector<SceneObject*> roots;
    // The roots are copied out because a creation hook may add objects to the scene, which would
    // invalidate a walk over its list.
    for (auto& o : _current->_objects)
        if (!o->_parent) roots.push_back(o.get());
    for (SceneObject* r : roots) Activate(r);
}

// Returns true when the name is refused, with the reason logged and kept in _loadError.
bool Engine::RefuseSceneName(const std::string& name) {
    if (IsSceneName(name)) return false;
    _loadError = "\"" + name + "\" is not a scene name (letters, digits, spaces, '-' and '_')";
    Log(_loadError);
    return true;
}

// Only records the request; SwitchScene carries it out. True means that the name is well formed,
// not that the scene exists, and a second call before the switch replaces the first.
bool Engine::LoadScene(const std::string& name) {
    if (RefuseSceneName(name)) return false;
    TraceLine("load").Str("name", name).Str("mode", "now");
    _pendingLoad = name;
    return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (RefuseSceneName(name)) {
        // A refused load comes back already done and failed, so a caller that polls it does not
        // wait for ever.
        load->failed = true;
        load->done = true;
        return load;
    }
    TraceLine("load").Str("name", name).Str("mode", "background");
    _pendingAsync = load;
    return load;
}

// Returns null on failure and leaves the reason in _loadError for the caller to log.
std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
    if (!_source) {
        _loadError = "no scene source for \"" + name + "\"";
        return nullptr;
    }
    std::string error;
    ++_building;
    auto scene = _source(name, error);
    --_building;
    if (!scene) _loadError = error;
    return scene;
}

// Installs at most one scene per call, and an immediate load goes before a background one. A
// background load takes two calls: the first builds into _prepared, the second installs it and
// marks the load done.
void Engine::SwitchScene() {
    if (!_pendingLoad.empty()) {
        // The request is cleared before the build, so a LoadScene made by the new scene's creation
        // hooks survives until the next call. If the build fails, the current scene stays.
        std::string name = std::move(_pendingLoad);
        _pendingLoad.clear();
        if (auto scene = BuildScene(name))
            Install(std::move(scene));
        else
            Log(_loadError);
        return;
    }
    if (_prepared) {
        Install(std::move(_prepared));
        auto load = std::move(_pendingAsync);
        if (!load) return;
        // Set before the callback, which can then rely on the load being done and on its scene
        // being current.
        load->done = true;
        if (load->installed) load->installed();
        return;
    }
    if (_pendingAsync) {
        // Built in this frame, installed in the next: the load spreads over two frames.
        _prepared = BuildScene(_pendingAsync->name);
        if (!_prepared) {
            Log(_loadError);
            _pendingAsync->failed = true;
            _pendingAsync->done = true;
            // Without this the failed build would be tried again on each call.
            _pendingAsync.reset();
        }
    }
}

void Engine::FreeScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    for (auto& o : scene->_objects) {
        // Children are retired through their root, so each subtree is handled once.
        if (o->_parent) continue;
        RetireSubtree(o.get());
    }
    CompactLists();
    // Destructors run with every entity of the scene still in the table, so references
    // between them release cleanly.
    scene.reset();
}

// Visits the persistent scene first, then the current one; f returns false to end the whole walk.
// f must not add or remove scene objects, as the loop runs directly over their list.
void Engine::ForEachLiveObject(const std::function<bool(SceneObject*)>& f) const {
    for (Scene* s : {_persistent.get(), _current.get()}) {
        if (!s) continue;
        for (auto& o : s->_objects)
            if (!o->_pendingDestroy && o->IsAlive() && !f(o.get())) return;
    }
}

// Returns the first match or null. Inactive objects are passed over, and a persistent object wins
// over one of the same name in the current scene.
SceneObject* Engine::FindObject(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachLiveObject([&](SceneObject* o) {
        if (o->name == name && o->ActiveInHierarchy()) found = o;
        return found == nullptr;
    });
    return found;
}

// ---- objects ------------------------------------------------------------------------

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    // A child joins its parent's scene, which may be the persistent one. The scene owns the
    // object, and the caller gets a borrowed pointer.
    Scene* scene = parent ? parent->_scene : _current.get();
    auto obj = std::make_unique<SceneObject>(name);
    SceneObject* raw = obj.get();
    raw->_scene = scene;
    scene->_objects.push_back(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void Engine::Activate(SceneObject* root) {
    if (!root->ActiveInHierarchy()) return;
    root->ForEachInSubtree([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto& c : o->_components) {
            SceneComponent* comp = c.get();
            if (!comp->_created) {
                // Set before the hook, so that a nested Activate from OnCreate does not create the
                // component again.
                comp->_created = true;
                ComponentCreated(comp);
                comp->OnCreate();
            }
            // Tested after OnCreate, since the hook may have disabled or destroyed the component
            // or deactivated its object. OnCreate runs once per component, OnEnable at each
            // activation.
            if (comp->_enabled && o->ActiveInHierarchy() && !comp->_pendingDestroy) {
                comp->OnEnable();
                QueueStart(comp);
            }
        }
    });
}

void Engine::ComponentCreated(SceneComponent* c) {
    // The flag keeps a component from entering _joining twice.
    if (c->_listed) return;
    c->_listed = true;
    _joining.push_back(c);
}

void Engine::QueueStart(SceneComponent* c) {
    // Disabling and enabling a component before its start must not queue it a second time.
    if (c->_started || c->_startQueued) return;
    c->_startQueued = true;
    _startQueue.push_back(c);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    // The object must be a root, because freeing a scene retires whole subtrees and would take it
    // along with its old parent.
    if (obj->_parent) obj->SetParent(nullptr, true);
    Scene* from = obj->_scene;
    if (from == _persistent.get()) return;
    std::vector<SceneObject*> subtree;
    obj->ForEachInSubtree([&](SceneObject* o) { subtree.push_back(o); });
    // Ownership moves object by object, while addresses stay the same, so pointers to the objects
    // remain good.
    for (SceneObject* o : subtree) {
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                               [o](auto& p) { return p.get() == o; });
        if (it == from->_objects.end()) continue;
        o->_scene = _persistent.get();
        _persistent->_objects.push_back(std::move(*it));
        // The entry is empty by now, so erasing it does not delete the object.
        from->_objects.erase(it);
    }
}
