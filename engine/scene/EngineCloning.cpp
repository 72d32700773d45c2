// Cloning: a template's subtree copied field by field, references inside it retargeted.
#include <algorithm>

#include "engine/platform/Trace.h"
#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Engine.h"

SceneObject* Engine::CopySubtree(SceneObject* src, SceneObject* dstParent,
                                 std::vector<std::pair<Entity*, Entity*>>& copies) {
    SceneObject* dst = CreateObject(src->name, nullptr);
    if (dstParent) {
        dst->_scene = dstParent->_scene;
        dst->SetParent(dstParent, false);
    }
    for (const FieldInfo& f : SceneObject::Keys().fields) f.copy(f.address(dst), f.address(src));
    copies.emplace_back(src, dst);
    for (auto& c : src->_components) {
        const TypeInfo* t = c->Type();
        if (!t || !t->create) continue;
        auto nc = t->create();
        nc->_enabled = c->_enabled;
        ForEachField(t, [&](const FieldInfo& f) {
            if (f.kind != FieldKind::Callbacks) f.copy(f.address(nc.get()), f.address(c.get()));
        });
        copies.emplace_back(c.get(), nc.get());
        dst->Attach(std::move(nc));
    }
    for (SceneObject* ch : src->_children) CopySubtree(ch, dst, copies);
    return dst;
}

namespace {
// Points references that led inside the template at the copies.
struct Retarget {
    const std::vector<std::pair<Entity*, Entity*>>& copies;  // sorted by source
    void Ref(const FieldInfo&, RefBase& ref) {
        Entity* target = ref.Raw();
        auto it = std::lower_bound(copies.begin(), copies.end(), target,
                                   [](const auto& pair, Entity* e) { return pair.first < e; });
        if (it != copies.end() && it->first == target) ref.Reset(it->second);
    }
};
}  // namespace

SceneObject* Engine::Instantiate(SceneObject* templ, SceneObject* parent, bool trace) {
    if (!templ) return nullptr;
    // The pairs' buffer is kept between calls, so a steady frame that spawns allocates
    // nothing for it; a clone made while another is being made takes a buffer of its own.
    std::vector<std::pair<Entity*, Entity*>> copies;
    copies.swap(_cloneCopies);
    copies.clear();
    ++_building;
    SceneObject* root = CopySubtree(templ, nullptr, copies);
    std::sort(copies.begin(), copies.end());
    Retarget retarget{copies};
    root->ForEachInSubtree([&](SceneObject* o) {
        for (auto& c : o->_components) VisitFields(c->Type(), c.get(), retarget);
    });
    --_building;
    copies.swap(_cloneCopies);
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
