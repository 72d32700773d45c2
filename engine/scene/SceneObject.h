#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/SceneComponent.h"

class Scene;

// A node of a scene: name, tag, active flag, transform, children and components.
class SceneObject : public Entity {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    // The id the object was loaded with; empty for objects made in code.
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Transform. Rotation is Euler degrees; drawing and physics use the z angle.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Vec3 LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Vec3 euler) { _localRotation = euler; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;  // world angle in degrees
    void SetRotationZ(float worldDegrees);
    Vec2 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    SceneObject* Parent() const { return _parent; }
    void SetParent(SceneObject* parent, bool keepWorld = true);
    const BlockVector<SceneObject*>& Children() const { return _children; }
    SceneObject* FindChild(const std::string& childName) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }

    // The object's own content keys (name, tag, active, layer and the local transform),
    // described like component fields so that loading, saving and cloning walk them alike.
    // The id, the parent and the components are the document's structure, not keys.
    static const RecordInfo& Keys();
    bool PendingDestroy() const { return _pendingDestroy; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(Attach(MakeComponent<T>()));
    }
    // A component built by MakeComponent (or a registered type's create).
    SceneComponent* AddComponent(std::unique_ptr<SceneComponent> c) { return Attach(std::move(c)); }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    BlockVector<T*> GetComponents() const {
        BlockVector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* ch : _children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const BlockVector<std::unique_ptr<SceneComponent>>& Components() const { return _components; }

    // Visits this object and every descendant, depth first.
    template <class F>
    void ForEachInSubtree(F&& f) {
        f(this);
        for (SceneObject* ch : _children) ch->ForEachInSubtree(f);
    }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneReader;
    SceneComponent* Attach(std::unique_ptr<SceneComponent> c);
    void DetachFromParent();
    // Recomputes the cached hierarchy flag below this object after a change above it.
    void RefreshActive();

    Vec3 _localPosition;
    Vec3 _localRotation;
    Vec3 _localScale{1, 1, 1};
    SceneObject* _parent = nullptr;
    // Small blocks: an object made and destroyed in a steady frame costs no heap trip.
    BlockVector<SceneObject*> _children;
    BlockVector<std::unique_ptr<SceneComponent>> _components;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
};

template <class T>
T* SceneComponent::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}
