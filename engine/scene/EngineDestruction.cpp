// Destruction: objects leave the scene at the end of the frame and wait in a grave until
// nothing outside it refers to them.
#include <algorithm>

#include "engine/platform/Trace.h"
#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"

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
            comp->DropSubscriptions();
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
        // The subtree's members, found in the scene's list by one pass in its order.
        _doomed.clear();
        root->ForEachInSubtree([&](SceneObject* o) { _doomed.push_back(o); });
        std::sort(_doomed.begin(), _doomed.end());
        Scene::Grave grave;
        for (auto& o : scene->_objects)
            if (std::binary_search(_doomed.begin(), _doomed.end(), o.get()))
                grave.objects.push_back(std::move(o));
        std::erase_if(scene->_objects, [](const auto& o) { return !o; });
        scene->_graveyard.push_back(std::move(grave));
    }
    _destroyQueue.clear();
}

namespace {
// A grave's objects and components, sorted, in the engine's buffer, kept across frames
// because the graves that stay referenced are examined again every frame.
class GraveMembers {
public:
    explicit GraveMembers(std::vector<Entity*>& buffer) : _all(buffer) {}
    void Fill(const BlockVector<std::unique_ptr<SceneObject>>& objects) {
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
    std::vector<Entity*>& _all;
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
    GraveMembers members(_graveMembers);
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
    for (auto& list : _lists) list.Compact();
    std::erase_if(_joining, gone);
    std::erase_if(_startQueue, gone);
}
