#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/Trace.h"
#include "engine/reflect/FieldWalk.h"

namespace {
// Accumulated frame time is compared with this slack so that 1/60 frames give one step each.
constexpr double kStepSlack = 1e-9;
// A frame much longer than the physics step (a stall, a tiny step) runs at most this many
// steps and drops the rest of its time: the game slows down instead of falling ever
// further behind.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

bool IsSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == ' ' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

Engine::Engine()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      _current(std::make_unique<Scene>("Empty")) {
    assert(!s_current && "only one Engine at a time");
    s_current = this;
    SequenceScheduler::SetCurrent(&_sequences);
}

Engine::~Engine() {
    _sequences.StopEverything();
    auto current = std::move(_current);
    FreeScene(std::move(current));
    auto persistent = std::move(_persistent);
    FreeScene(std::move(persistent));
    _prepared.reset();
    _world.reset();
    SequenceScheduler::SetCurrent(nullptr);
    s_current = nullptr;
}

// ---- scenes -------------------------------------------------------------------------

Scene* Engine::NewScene(const std::string& name) {
    Install(std::make_unique<Scene>(name));
    return _current.get();
}

void Engine::Install(std::unique_ptr<Scene> scene) {
    auto old = std::move(_current);
    FreeScene(std::move(old));
    _current = std::move(scene);
    TraceLine("scene").Str("name", _current->Name());
    // Creation hooks run once every object of the scene exists and its fields are set.
    std::vector<SceneObject*> roots;
    for (auto& o : _current->_objects)
        if (!o->_parent) roots.push_back(o.get());
    for (SceneObject* r : roots) Activate(r);
}

bool Engine::RefuseSceneName(const std::string& name) {
    if (IsSceneName(name)) return false;
    _loadError = "\"" + name + "\" is not a scene name (letters, digits, spaces, '-' and '_')";
    Log(_loadError);
    return true;
}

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
        load->failed = true;
        load->done = true;
        return load;
    }
    TraceLine("load").Str("name", name).Str("mode", "background");
    _pendingAsync = load;
    return load;
}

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

void Engine::SwitchScene() {
    if (!_pendingLoad.empty()) {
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
        if (_pendingAsync) _pendingAsync->done = true;
        _pendingAsync.reset();
        return;
    }
    if (_pendingAsync) {
        // Built in this frame, installed in the next: the load spreads over two frames.
        _prepared = BuildScene(_pendingAsync->name);
        if (!_prepared) {
            Log(_loadError);
            _pendingAsync->failed = true;
            _pendingAsync->done = true;
            _pendingAsync.reset();
        }
    }
}

void Engine::FreeScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    for (auto& o : scene->_objects) {
        if (o->_parent) continue;
        RetireSubtree(o.get());
    }
    CompactLists();
    // Destructors run with every entity of the scene still in the table, so references
    // between them release cleanly.
    scene.reset();
}

void Engine::ForEachLiveObject(const std::function<bool(SceneObject*)>& f) const {
    for (Scene* s : {_persistent.get(), _current.get()}) {
        if (!s) continue;
        for (auto& o : s->_objects)
            if (!o->_pendingDestroy && o->IsAlive() && !f(o.get())) return;
    }
}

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
                comp->_created = true;
                ComponentCreated(comp);
                comp->OnCreate();
            }
            if (comp->_enabled && o->ActiveInHierarchy() && !comp->_pendingDestroy) {
                comp->OnEnable();
                QueueStart(comp);
            }
        }
    });
}

void Engine::ComponentCreated(SceneComponent* c) {
    if (c->_listed) return;
    c->_listed = true;
    _joining.push_back(c);
}

void Engine::QueueStart(SceneComponent* c) {
    if (c->_started || c->_startQueued) return;
    c->_startQueued = true;
    _startQueue.push_back(c);
}

void Engine::Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->_pendingDestroy || !obj->IsAlive()) return;
    if (delay > 0) {
        _delayed.push_back(Delayed{Ref<SceneObject>(obj), _now + delay});
        return;
    }
    obj->ForEachInSubtree([](SceneObject* o) {
        o->_pendingDestroy = true;
        for (auto& c : o->_components) c->_pendingDestroy = true;
    });
    _destroyQueue.push_back(obj);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (obj->_parent) obj->SetParent(nullptr, true);
    Scene* from = obj->_scene;
    if (from == _persistent.get()) return;
    std::vector<SceneObject*> subtree;
    obj->ForEachInSubtree([&](SceneObject* o) { subtree.push_back(o); });
    for (SceneObject* o : subtree) {
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                               [o](auto& p) { return p.get() == o; });
        if (it == from->_objects.end()) continue;
        o->_scene = _persistent.get();
        _persistent->_objects.push_back(std::move(*it));
        from->_objects.erase(it);
    }
}

// Runs the end-of-life hooks of a subtree and marks it destroyed; memory stays.
void Engine::RetireSubtree(SceneObject* root) {
    root->ForEachInSubtree([&](SceneObject* o) {
        if (!o->IsAlive()) return;
        bool active = o->ActiveInHierarchy();
        for (auto& c : o->_components) {
            SceneComponent* comp = c.get();
            if (!comp->IsAlive()) continue;
            if (comp->_created && active && comp->_enabled) comp->OnDisable();
            if (comp->_created) comp->OnDestroy();
            _sequences.StopAll(comp);
            comp->_destroyed = true;
            comp->RefreshRunnable();
        }
        o->_destroyed = true;
    });
    _listsDirty = true;
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].when <= _now + kStepSlack) {
            SceneObject* o = _delayed[i].obj.Get();
            _delayed.erase(_delayed.begin() + static_cast<long>(i));
            if (o && o->IsAlive()) Destroy(o);
        } else {
            ++i;
        }
    }
    // Destroy hooks may destroy more; those go in this same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        SceneObject* root = _destroyQueue[i];
        if (!root->IsAlive()) continue;
        TraceLine("destroy").Str("obj", root->name);
        RetireSubtree(root);
        Scene* scene = root->_scene;
        root->DetachFromParent();
        Scene::Grave grave;
        std::unordered_set<SceneObject*> members;
        root->ForEachInSubtree([&](SceneObject* o) { members.insert(o); });
        auto& objs = scene->_objects;
        for (auto it = objs.begin(); it != objs.end();) {
            if (members.count(it->get())) {
                grave.objects.push_back(std::move(*it));
                it = objs.erase(it);
            } else {
                ++it;
            }
        }
        scene->_graveyard.push_back(std::move(grave));
    }
    _destroyQueue.clear();
}

namespace {
// A grave's objects and components, sorted; kept in one buffer across frames because the
// graves that stay referenced are examined again every frame.
class GraveMembers {
public:
    void Fill(const std::vector<std::unique_ptr<SceneObject>>& objects) {
        _all.clear();
        for (auto& o : objects) {
            _all.push_back(o.get());
            for (auto& c : o->Components()) _all.push_back(c.get());
        }
        std::sort(_all.begin(), _all.end());
    }
    bool Has(const Entity* e) const { return e && std::binary_search(_all.begin(), _all.end(), e); }
    const std::vector<Entity*>& All() const { return _all; }

private:
    std::vector<Entity*> _all;
};

// Counts the references held inside a grave that point inside it: fields, the targets of
// callback lists, and what a component holds outside its fields.
struct InternalRefCounter {
    const GraveMembers& members;
    size_t count = 0;
    void Note(const RefBase& ref) {
        if (members.Has(ref.Raw())) ++count;
    }
    void Ref(const FieldInfo&, RefBase& ref) { Note(ref); }
    void Callbacks(const FieldInfo& f, void* addr) {
        f.callbackTargets(addr, [this](const RefBase& ref) { Note(ref); });
    }
    void Component(SceneComponent& c) {
        c.VisitHeldReferences([this](const RefBase& ref) { Note(ref); });
        VisitFields(c.Type(), &c, *this);
    }
};
}  // namespace

void Engine::CollectGraveyards(Scene& scene) {
    static GraveMembers members;
    auto& yard = scene._graveyard;
    for (size_t i = 0; i < yard.size();) {
        members.Fill(yard[i].objects);
        size_t total = 0;
        for (Entity* e : members.All()) total += e->RefCount();
        InternalRefCounter internal{members};
        for (auto& o : yard[i].objects)
            for (auto& c : o->_components) internal.Component(*c);
        if (total <= internal.count) {
            yard.erase(yard.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Engine::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    auto gone = [](SceneComponent* c) { return !c->IsAlive(); };
    // Entries that turned out not to override their hook leave that list too.
    for (int l = 0; l < kListCount; ++l) {
        uint8_t bit = static_cast<uint8_t>(1u << l);
        std::erase_if(_lists[l], [&](SceneComponent* c) { return gone(c) || !(c->_hooks & bit); });
    }
    std::erase_if(_joining, gone);
    std::erase_if(_startQueue, gone);
}

SceneObject* Engine::Instantiate(SceneObject* templ, SceneObject* parent, bool trace) {
    if (!templ) return nullptr;
    // Copy the subtree, then point references that led inside the template at the copies.
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    std::unordered_map<Entity*, Entity*> remap;
    ++_building;
    std::function<SceneObject*(SceneObject*, SceneObject*)> copy = [&](SceneObject* src,
                                                                       SceneObject* dstParent) {
        SceneObject* dst = CreateObject(src->name, nullptr);
        if (dstParent) {
            dst->_scene = dstParent->_scene;
            dst->SetParent(dstParent, false);
        }
        for (const FieldInfo& f : SceneObject::Keys().fields)
            f.copy(f.address(dst), f.address(src));
        remap[src] = dst;
        for (auto& c : src->_components) {
            const TypeInfo* t = c->Type();
            if (!t || !t->create) continue;
            auto nc = t->create();
            nc->_enabled = c->_enabled;
            ForEachField(t, [&](const FieldInfo& f) {
                if (f.kind != FieldKind::Callbacks) f.copy(f.address(nc.get()), f.address(c.get()));
            });
            remap[c.get()] = nc.get();
            dst->Attach(std::move(nc));
        }
        pairs.emplace_back(src, dst);
        for (SceneObject* ch : src->_children) copy(ch, dst);
        return dst;
    };
    SceneObject* root = copy(templ, nullptr);
    struct Retarget {
        std::unordered_map<Entity*, Entity*>& remap;
        void Ref(const FieldInfo&, RefBase& ref) {
            auto it = remap.find(ref.Raw());
            if (it != remap.end()) ref.Reset(it->second);
        }
    } retarget{remap};
    for (auto& [src, dst] : pairs)
        for (auto& c : dst->_components) VisitFields(c->Type(), c.get(), retarget);
    --_building;
    if (parent) {
        // Keep the template's world placement under the new parent.
        Vec3 world = templ->Position();
        root->_scene = parent->_scene;
        root->SetParent(parent, false);
        root->SetPosition(world);
    }
    root->RefreshActive();  // active flags were copied straight from the template
    if (trace) TraceLine("spawn").Str("obj", root->name).Pos("pos", root->Position());
    Activate(root);
    return root;
}

// ---- the frame ----------------------------------------------------------------------

void Engine::JoinLists() {
    if (_joining.empty()) return;
    for (SceneComponent* c : _joining) {
        if (!c->IsAlive()) continue;
        if (c->_hooks & SceneComponent::kUpdate) _lists[kUpdateList].push_back(c);
        if (c->_hooks & SceneComponent::kFixed) _lists[kFixedList].push_back(c);
        if (c->_hooks & SceneComponent::kLate) _lists[kLateList].push_back(c);
        if (c->_hooks & SceneComponent::kAnimation) _lists[kAnimationList].push_back(c);
    }
    _joining.clear();
}

// Indexed: a hook that replaces the scene at once compacts this list under the loop.
template <class Call>
void Engine::RunHook(int l, Call call) {
    JoinLists();
    auto& list = _lists[l];
    uint8_t bit = static_cast<uint8_t>(1u << l);
    for (size_t i = 0; i < list.size(); ++i)
        if ((list[i]->_hooks & bit) && list[i]->Runnable()) call(list[i]);
}

void Engine::FixedSteps() {
    _accumulator += frameTime;
    for (int steps = 0; _accumulator + kStepSlack >= fixedTime; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            _accumulator = 0;
            break;
        }
        _accumulator -= fixedTime;
        _inFixed = true;
        RunHook(kFixedList, [](SceneComponent* c) { c->FixedUpdate(); });
        if (_world) _world->FixedStep(static_cast<float>(fixedTime));
        _inFixed = false;
    }
}

void Engine::PointerHandlers() {
    bool down = _input.PointerDown(), up = _input.PointerUp();
    if (!down && !up) return;
    Vec2 pos = _input.PointerPosition();
    if (pointerOverControl && pointerOverControl(pos)) {
        if (down) _pressed.Reset();
        return;
    }
    SceneObject* hit = pickObject ? pickObject(pos) : nullptr;
    if (down) {
        _pressed = hit;
        if (hit)
            for (auto& c : hit->_components)
                if (c->_created && c->Runnable()) c->OnPressed();
    }
    if (up) {
        SceneObject* pressed = _pressed.Get();
        _pressed.Reset();
        if (hit && hit == pressed && hit->IsAlive())
            for (auto& c : hit->_components)
                if (c->_created && c->Runnable()) c->OnTapped();
    }
}

void Engine::UpdatePass() {
    // Start runs before the first Update of every component that became active.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        SceneComponent* c = _startQueue[i];
        if (!c->IsAlive() || c->_started || !c->IsActiveAndEnabled() ||
            c->Object()->PendingDestroy()) {
            continue;
        }
        c->_started = true;
        c->RefreshRunnable();
        c->Start();
    }
    // Whatever did not start is not active yet: it queues again when it becomes active.
    for (SceneComponent* c : _startQueue)
        if (c->IsAlive()) c->_startQueued = false;
    _startQueue.clear();
    RunHook(kUpdateList, [](SceneComponent* c) { c->Update(); });
}

void Engine::AnimationPass() {
    float dt = static_cast<float>(frameTime);
    RunHook(kAnimationList, [dt](SceneComponent* c) { c->AdvanceAnimation(dt); });
}

void Engine::LatePass() {
    RunHook(kLateList, [](SceneComponent* c) { c->LateUpdate(); });
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    CompactLists();
    if (!_persistent->_graveyard.empty()) CollectGraveyards(*_persistent);
    if (!_current->_graveyard.empty()) CollectGraveyards(*_current);
    SwitchScene();
}

void Engine::RunFrame() {
    _now = static_cast<double>(_frame) * frameTime;
    Trace::SetClock(_frame, _now);
    SequenceScheduler::SetCurrent(&_sequences);
    _sequences.BeginFrame(_now, _frame);
    FixedSteps();
    PointerHandlers();
    UpdatePass();
    _sequences.ResumeDue(_now, _frame);
    AnimationPass();
    LatePass();
    EndOfFrame();
    if (draw) draw();
    ++_frame;
}
