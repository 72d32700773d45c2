#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/UIButton.h"
#include "engine/canvas/UIGraphic.h"
#include "engine/canvas/UIMask.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Engine.h"

REGISTER_COMPONENT(Canvas, Drawable) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {
using GraphicVisitor = std::function<void(UIGraphic*, const ControlFrame&, const UIMask*)>;

void Walk(const SceneObject* obj, const ControlFrame& parent, const UIMask* mask,
          const GraphicVisitor& f) {
    if (!obj->ActiveSelf()) return;
    ControlFrame frame = ChildFrame(obj, parent);
    if (const UIMask* own = obj->GetComponent<UIMask>(); own && own->Enabled()) mask = own;
    // Read in place: this walk runs for every canvas each drawn frame.
    for (auto& c : obj->Components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->Enabled()) f(g, frame, mask);
    for (const SceneObject* child : obj->Children()) Walk(child, frame, mask, f);
}

// Canvases from the top one down.
std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> all;
    for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>())
        if (c->Enabled()) all.push_back(c);
    std::reverse(all.begin(), all.end());
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return all;
}
}  // namespace

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(kScreenWidth / referenceResolution.x, 1 - m) *
           std::pow(kScreenHeight / referenceResolution.y, m);
}

ControlFrame Canvas::RootFrame() const {
    ControlFrame f;
    f.size = Vec2(kScreenWidth, kScreenHeight) / ScaleFactor();
    return f;
}

Canvas* Canvas::Of(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::OnCreate() {
    Engine::Get().pointerOverControl = [](Vec2 screen) {
        return Canvas::IsPointOverControl(screen);
    };
}

void Canvas::ForEachGraphic(const GraphicVisitor& f) const {
    if (Object()->ActiveInHierarchy()) Walk(Object(), RootFrame(), nullptr, f);
}

void Canvas::VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const {
    visit(_pressed);
}

void Canvas::Submit(DrawList& list) {
    float s = ScaleFactor();
    struct Drawing {
        DrawList& list;
        Affine2 scale;
        int order;
    } drawing{list, Affine2::Scale({s, s}), sortingOrder};
    // One capture, so that the visitor fits in the function's own room: drawing a canvas
    // allocates nothing.
    ForEachGraphic([&drawing](UIGraphic* g, const ControlFrame& frame, const UIMask* mask) {
        g->SubmitControl(drawing.list,
                         ControlDraw{frame, drawing.scale * frame.toCanvas, drawing.order, mask});
    });
}

UIGraphic* Canvas::ControlAt(Vec2 screen) {
    for (Canvas* c : CanvasesTopFirst()) {
        UIGraphic* top = nullptr;
        Vec2 p = screen / c->ScaleFactor();
        c->ForEachGraphic([&](UIGraphic* g, const ControlFrame& frame, const UIMask*) {
            if (g->raycastTarget && frame.Contains(p)) top = g;
        });
        if (top) return top;
    }
    return nullptr;
}

bool Canvas::IsPointOverControl(Vec2 screen) {
    return ControlAt(screen) != nullptr;
}

bool Canvas::IsPointerOverControl() {
    return IsPointOverControl(Engine::Get().GetInput().PointerPosition());
}

// One canvas, the first enabled one, dispatches for all, so that a press reaches only the
// topmost control whatever canvas it is on. Which one is first is looked up only in a frame
// with a press or a release: the scan walks every component of the scene.
void Canvas::Update() {
    const Input& in = Engine::Get().GetInput();
    if (!in.PointerDown() && !in.PointerUp()) return;
    Canvas* first = Engine::Get().FindObjectOfType<Canvas>([](Canvas* c) { return c->Enabled(); });
    if (first == this) DispatchPointer(in);
}

void Canvas::DispatchPointer(const Input& in) {
    UIGraphic* hit = ControlAt(in.PointerPosition());
    UIButton* button = hit ? UIButton::Above(hit->Object()) : nullptr;
    if (in.PointerDown()) {
        _pressed = button;
        if (button) button->Press();
    }
    if (in.PointerUp()) {
        UIButton* pressed = _pressed ? _pressed.Get() : nullptr;
        _pressed = nullptr;
        if (button && button == pressed) button->Click();
    }
}
