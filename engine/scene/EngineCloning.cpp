// Cloning: a template's subtree copied field by field, references inside it retargeted.
#include <functional>
#include <unordered_map>

#include "engine/platform/Trace.h"
#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"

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

SceneObject* Engine::InstantiateAt(SceneObject* templ, Vec3 position) {
    SceneObject* copy = Instantiate(templ, nullptr, false);
    if (!copy) return nullptr;
    copy->SetPosition(position);
    copy->SetLocalRotation(Vec3());
    TraceLine("spawn").Str("obj", copy->name).Pos("pos", copy->Position());
    return copy;
}
