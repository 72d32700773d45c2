/*
 * Handles the level makers' keys after each engine frame and adds their overlay to the draw list.
 * A reload builds the new scene first and swaps it in only when that worked; otherwise the error
 * text is kept and shown for a while. The camera's view is saved before the swap and put back
 * twice, the second time by the next AfterFrame(). Drawing reads only what AfterFrame() left
 * behind: the error, its end time and the overlay switch.
 */
#include "app/DevTools.h"

#include <cmath>
#include <sstream>

#include "engine/canvas/AnchoredRect.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"
#include "game/bear/Raycaster.h"

namespace {
constexpr double kErrorSeconds = 12;
constexpr int kOverlayOrder = 1 << 20;  // over everything the scene draws
const Color kSolid{0.2f, 1, 0.3f, 1};
const Color kTrigger{1, 0.35f, 0.95f, 1};
const Color kRay{1, 0.9f, 0.2f, 1};
const Color kBlockedRay{1, 0.3f, 0.2f, 1};
const Color kName{1, 1, 1, 0.9f};
const Color kError{1, 0.35f, 0.3f, 1};

DrawItem Line(std::vector<Vec2> points, Color color) {
    DrawItem item;
    item.kind = ShapeKind::Line;
    item.points = std::move(points);
    item.width = 0.04f;
    item.color = color;
    item.order = kOverlayOrder;
    return item;
}

// The collider's outline in the world, closed unless it is an edge.
std::vector<Vec2> Outline(const Collider2D& c) {
    SceneObject* o = c.Object();
    std::vector<Vec2> local;
    bool closed = true;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        // Corners lie half a size from the middle: a size of 2 by 1 gives x of -1 and 1, y of -0.5
        // and 0.5.
        Vec2 h = box->size * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        // A circle becomes 32 points, one every 11.25 degrees; the closing point is added further
        // down.
        for (int i = 0; i < 32; ++i) {
            float a = static_cast<float>(i) * 6.2831853f / 32;
            local.push_back(Vec2(std::cos(a), std::sin(a)) * circle->radius);
        }
    } else if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) {
        local = polygon->points;
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
        local = edge->points;
        closed = false;
    }
    std::vector<Vec2> out;
    for (Vec2 p : local) {
        // The offset is in the object's own space, so it is added before the transform and follows
        // the object's.
        Vec2 q = p + c.offset;
        out.push_back(o->TransformPoint(Vec3(q.x, q.y, 0)).XY());
    }
    // Repeating the first point closes the line. A collider of another type has no points here and
    // stays empty.
    if (closed && !out.empty()) out.push_back(out.front());
    return out;
}

DrawItem Text(const std::string& text, Vec2 at, float size, Color color, bool screen) {
    DrawItem item;
    item.kind = ShapeKind::Text;
    item.text = text;
    item.center = at;
    item.fontSize = size;
    item.color = color;
    // One above the outlines and the error's backing, so text shows over them although the backing
    // is added to the list last.
    item.order = kOverlayOrder + 1;
    item.screenSpace = screen;
    return item;
}
}  // namespace

void DevTools::AfterFrame(Engine& engine) {
    // Game time, counted in frames: the error's 12 seconds do not run down while the game stands
    // still.
    _now = static_cast<double>(engine.FrameCount()) * engine.frameTime;
    // The second half of a reload. It comes before the keys, so that F5 in this same frame saves
    // the view already put back.
    if (_restoreCamera) KeepCamera();
    const Input& input = engine.GetInput();
    if (input.KeyDown(Key::F1)) _overlay = !_overlay;
    if (input.KeyDown(Key::F5)) Reload(engine);
}

void DevTools::Reload(Engine& engine) {
    Scene* current = engine.CurrentScene();
    if (!current) return;
    std::string name = current->Name(), error;
    // Rigs, controllers and sounds edited on disk are read again too.
    ContentFiles::Refresh();
    std::unique_ptr<Scene> scene = ContentSceneSource()(name, error);
    TraceLine("reload").Str("name", name).Bool("ok", scene != nullptr);
    // Nothing of the running scene has been touched yet, so a failed load can simply return.
    if (!scene) {
        _error = "F5: " + name + " was not reloaded:\n" + error;
        _errorUntil = _now + kErrorSeconds;
        Log(_error);
        return;
    }
    _error.clear();
    // The view is copied as plain numbers, because the new scene brings its own camera. Without a
    // main camera nothing is restored.
    if (Camera* main = Camera::Main()) {
        Vec3 p = main->Object()->Position();
        _cameraX = p.x;
        _cameraY = p.y;
        _cameraZ = p.z;
        _cameraSize = main->OrthographicSize();
        _restoreCamera = true;
    }
    engine.Install(std::move(scene));
    if (_restoreCamera) {
        KeepCamera();
        _restoreCamera = true;  // once more after the first frame
    }
}

void DevTools::KeepCamera() {
    // Cleared before the camera is looked up, so a scene without one does not leave the request
    // standing. Reload() has to set it again for the second time.
    _restoreCamera = false;
    Camera* main = Camera::Main();
    if (!main) return;
    main->Object()->SetPosition(Vec3(_cameraX, _cameraY, _cameraZ));
    main->SetOrthographicSize(_cameraSize);
}

void DevTools::AddOverlay(DrawList& list) const {
    // When the time is up the text only leaves the screen; ReloadError() still gives it until a
    // reload succeeds.
    if (!_error.empty() && _now < _errorUntil) {
        std::istringstream lines(_error);
        float y = 24;
        DrawItem backing;
        backing.screenSpace = true;
        backing.order = kOverlayOrder;
        backing.color = {0, 0, 0, 0.75f};
        for (std::string line; std::getline(lines, line); y += 26) {
            DrawItem item = Text(line, {16, y}, 20, kError, true);
            item.textAnchorX = 0;
            list.Add(std::move(item));
        }
        // Drawn up only now because its height depends on the number of lines: two lines leave y
        // at 24 + 2 * 26 = 76, so the backing ends at 70.
        backing.points = {{0, 0}, {1280, 0}, {1280, y - 6}, {0, y - 6}};
        list.Add(std::move(backing));
    }
    if (!_overlay) return;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return true;
        for (auto& c : o->Components()) {
            if (auto* collider = dynamic_cast<Collider2D*>(c.get());
                collider && collider->Enabled())
                list.Add(Line(Outline(*collider), collider->isTrigger ? kTrigger : kSolid));
            if (auto* feeler = dynamic_cast<Raycaster*>(c.get()); feeler && feeler->source) {
                Vec2 from = o->Position().XY();
                // The ray goes on from the feeler, away from its source, as far again as the
                // source is behind it: source (0, 0) and feeler (1, 2) give an end at (2, 4).
                Vec2 to = from + (from - feeler->source->Position().XY());
                list.Add(Line({from, to}, feeler->isBlocked ? kBlockedRay : kRay));
            }
        }
        // A control is labelled in screen space at size 14, other objects in the world at 0.22
        // units.
        if (std::optional<Vec2> control = ControlCenter(o))
            list.Add(Text(o->name, *control, 14, kName, true));
        else
            list.Add(Text(o->name, o->Position().XY(), 0.22f, kName, false));
        return true;
    });
}
