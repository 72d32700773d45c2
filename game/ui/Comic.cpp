#include "game/ui/Comic.h"

#include <algorithm>

#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UIGraphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/MenuSong.h"

REGISTER_COMPONENT(Comic, SceneComponent) {
    t.Field("panels", &Comic::panels);
    t.Field("continueButton", &Comic::continueButton);
    t.Field("panelSeconds", &Comic::panelSeconds);
    t.Field("enterSeconds", &Comic::enterSeconds);
    t.Method("StartEscena1", &Comic::StartEscena1);
    t.Method("SkipAhead", &Comic::SkipAhead);
}

namespace {
constexpr float kPanelZoom = 1.15f;  // a panel comes in this much larger and settles
const Vec2 kPanelDrop{0, 36};        // and from this far above its place
constexpr float kContinuePop = 0.3f;

float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

Vec2 RestOf(SceneObject* o) {
    auto* rect = o ? o->GetComponent<AnchoredRect>() : nullptr;
    return rect ? rect->anchoredPosition : Vec2();
}
}  // namespace

void Comic::Start() {
    _rest.clear();
    for (Ref<SceneObject>& panel : panels) _rest.push_back(RestOf(panel.Get()));
    _continueRest = RestOf(continueButton.Get());
    _clock = 0;
    PoseAll();
}

float Comic::ContinueTime() const {
    float last = panels.empty() ? 0 : panelSeconds * static_cast<float>(panels.size() - 1);
    return last + enterSeconds;
}

// The control's place and size `progress` of the way in.
void Comic::Pose(SceneObject* o, Vec2 rest, float progress, float zoom, Vec2 drop) {
    if (!o) return;
    float in = EaseOut(progress);
    float scale = zoom + (1 - zoom) * in;
    o->SetLocalScale({scale, scale, 1});
    if (auto* rect = o->GetComponent<AnchoredRect>())
        rect->anchoredPosition = rest + drop * (1 - in);
}

void Comic::Update() {
    if (Engine::Get().GetInput().PointerDown() && !PressIsOnContinue()) SkipAhead();
    _clock += Time::DeltaTime();
    PoseAll();
}

// Panels are not shown before their turn; Continue stays in the scene, at no size, so
// that a press where it will be is a press on the page.
void Comic::PoseAll() {
    for (size_t i = 0; i < panels.size() && i < _rest.size(); ++i) {
        float progress = (_clock - panelSeconds * static_cast<float>(i)) / enterSeconds;
        if (SceneObject* panel = panels[i].Get()) panel->SetActive(i == 0 || progress > 0);
        Pose(panels[i].Get(), _rest[i], progress, kPanelZoom, kPanelDrop);
    }
    Pose(continueButton.Get(), _continueRest, (_clock - ContinueTime()) / kContinuePop, 0, {});
}

void Comic::SkipAhead() {
    _clock = std::max(_clock, ContinueTime());
}

bool Comic::PressIsOnContinue() const {
    UIGraphic* hit = Canvas::ControlAt(Engine::Get().GetInput().PointerPosition());
    for (SceneObject* o = hit ? hit->Object() : nullptr; o; o = o->Parent())
        if (o == continueButton.Get()) return true;
    return false;
}

void Comic::StartEscena1() {
    Engine::Get().LoadScene("Escena1");
    MenuSong::FadeOutFound();
}
