#include "engine/render/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ImageAsset.h"
#include "engine/render/Shapes.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/Engine.h"

namespace {
// Rounds half up, as lround does for these non-negative values, without a library call:
// every vertex of every mesh passes through here each frame.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : Renderer2D(renderer, nullptr) {}

Renderer2D::Renderer2D(SDL_Renderer* renderer, SDL_Surface* owned)
    : _renderer(renderer),
      _surface(owned),
      _text(std::make_unique<TextCache>(renderer)),
      _raster(owned ? std::make_unique<SoftwareRaster>(owned) : nullptr) {
    SDL_RenderSetLogicalSize(_renderer, static_cast<int>(kScreenWidth),
                             static_cast<int>(kScreenHeight));
}

std::unique_ptr<Renderer2D> Renderer2D::CreateHeadless(int width, int height, std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("headless renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer2D>(new Renderer2D(renderer, surface));
}

Renderer2D::~Renderer2D() {
    for (auto& [name, tex] : _images) SDL_DestroyTexture(tex);
    if (_maskTarget) SDL_DestroyTexture(_maskTarget);
    _text.reset();
    if (_surface) {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
}

// Walked in place rather than through a found list: this runs every drawn frame.
void Renderer2D::Collect(DrawList& list) {
    Engine::Get().ForEachLiveObject([&list](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return true;
        for (auto& c : o->Components())
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->Enabled() && d->visible)
                d->Submit(list);
        return true;
    });
}

void Renderer2D::Render() {
    DrawList& list = DrawList::Current();
    list.Clear();
    Collect(list);
    Camera* main = Camera::Main();
    Draw(list, main ? main->View() : CameraView{},
         main ? main->backgroundColor : Color{0, 0, 0, 1});
}

void Renderer2D::Present() {
    SDL_RenderPresent(_renderer);
}

void Renderer2D::Draw(const DrawList& list, const CameraView& view, Color background) {
    _view = view;
    _toScreen = view.MapToScreen();
    _stats = {};
    Clear(background);
    std::span<const DrawItem> items = list.Items();
    for (auto& [id, holes] : _holes) holes.clear();
    for (const DrawItem& item : items)
        if (item.maskRole == MaskRole::Hole) _holes[item.maskId].push_back(&item);
    SortDrawingOrder(items);
    for (size_t i : _order) {
        const DrawItem& item = items[i];
        if (item.maskRole == MaskRole::OutsideHoles)
            DrawMasked(item);
        else if (item.maskRole == MaskRole::None)
            DrawOne(item);
    }
    Flush();
    _text->EndFrame();
}

void Renderer2D::Clear(Color background) {
    SDL_Color bg = ToSdl(background);
    if (HasLetterbox()) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);  // the bars
    }
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    // Left at blending from the last frame, the fill would blend every pixel of the screen.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(_renderer, nullptr);
}

// Whether the 16:9 screen leaves bars on the output (a window of another shape); without
// them, clearing the output first would only fill every pixel twice.
bool Renderer2D::HasLetterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    return std::lround(kScreenWidth * sx) < w || std::lround(kScreenHeight * sy) < h;
}

// World items first, then screen items; each group by order, ties in submission order
// (by index: a stable sort would allocate its buffer every frame).
void Renderer2D::SortDrawingOrder(std::span<const DrawItem> items) {
    _order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
        const DrawItem &x = items[a], &y = items[b];
        if (x.screenSpace != y.screenSpace) return y.screenSpace;
        return x.order != y.order ? x.order < y.order : a < b;
    });
}

Vec2 Renderer2D::ToScreen(const DrawItem& item, Vec2 p) const {
    return item.screenSpace ? p : _toScreen.Apply(p);
}

float Renderer2D::Scale(const DrawItem& item) const {
    return item.screenSpace ? 1.0f : _view.PixelsPerUnit();
}

void Renderer2D::DrawOne(const DrawItem& item) {
    if (item.color.a <= 0 && item.kind != ShapeKind::Mesh) return;  // an invisible blocker
    if (item.kind == ShapeKind::Polygon && !item.points.empty()) {
        Vec2 low = item.points[0], high = low;
        for (Vec2 p : item.points)
            low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y)),
            high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
        if (OffScreen(item, low, high)) return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    switch (item.kind) {
        case ShapeKind::Polygon:
        case ShapeKind::Ellipse:
            FillShape(item, item.color);
            break;
        case ShapeKind::Line:
            DrawLine(item);
            break;
        case ShapeKind::Text:
            DrawText(item);
            break;
        case ShapeKind::Image:
            DrawImage(item);
            break;
        case ShapeKind::Mesh:
            DrawMesh(item);
            break;
    }
}

// The item goes into an offscreen layer, the holes are cleared out of the layer (drawing
// them with blending off copies their zero alpha), and the layer is blended over the
// frame. Only standard blend modes are used, so every renderer, software included, can.
namespace {
// Whether every point lies inside (or on) the convex outline; false for a non-convex one.
bool ConvexHolds(const std::vector<Vec2>& outline, std::initializer_list<Vec2> points) {
    size_t n = outline.size();
    if (n < 3) return false;
    auto cross = [](Vec2 a, Vec2 b, Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    float turn = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        if (c == 0) continue;
        if (turn != 0 && (c > 0) != (turn > 0)) return false;
        turn = c;
    }
    // A hole shrunk to a point or a line holds nothing (the paw transition once shut).
    if (turn == 0) return false;
    for (Vec2 p : points)
        for (size_t i = 0; i < n; ++i)
            if (cross(outline[i], outline[(i + 1) % n], p) * turn < 0) return false;
    return true;
}
}  // namespace

// True when one convex hole of the item's mask holds the whole screen: nothing of the
// cover would show (the paw transition while it is open), so the offscreen pass, costly
// where switching render targets waits on the GPU, is skipped.
bool Renderer2D::HoleCoversScreen(const DrawItem& item) {
    auto found = _holes.find(item.maskId);
    if (found == _holes.end()) return false;
    for (const DrawItem* hole : found->second) {
        if (hole->kind == ShapeKind::Ellipse)
            EllipseOutline(hole->center, hole->radii, hole->rotation, _outline);
        else
            _outline.assign(hole->points.begin(), hole->points.end());
        for (Vec2& p : _outline) p = ToScreen(*hole, p);
        if (ConvexHolds(_outline, {Vec2(0, 0), Vec2(kScreenWidth, 0), Vec2(0, kScreenHeight),
                                   Vec2(kScreenWidth, kScreenHeight)}))
            return true;
    }
    return false;
}

void Renderer2D::DrawMasked(const DrawItem& item) {
    if (HoleCoversScreen(item)) return;
    SDL_Texture* layer = MaskTarget();
    if (!layer) {
        DrawOne(item);
        return;
    }
    Flush();  // what was batched belongs under the layer
    SDL_SetRenderTarget(_renderer, layer);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    DrawOne(item);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    for (const DrawItem* hole : _holes[item.maskId]) FillShape(*hole, Color{0, 0, 0, 0});
    Flush();
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, layer, nullptr, nullptr);
}

SDL_Texture* Renderer2D::MaskTarget() {
    if (_maskTarget) return _maskTarget;
    _maskTarget =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    if (!_maskTarget) {
        Log(std::string("masks need render targets, which this renderer lacks: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(_maskTarget, SDL_BLENDMODE_BLEND);
    return _maskTarget;
}

// Shapes go out in batches: consecutive geometry drawn with the same blending is one call,
// where each shape was one (on the web each call is a draw call of the page's GL).
void Renderer2D::Batch(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                       bool blend) {
    if (indices.empty()) return;
    if (!_batchIndices.empty() && blend != _batchBlends) Flush();
    _batchBlends = blend;
    int base = static_cast<int>(_batchVerts.size());
    _batchVerts.insert(_batchVerts.end(), verts.begin(), verts.end());
    for (int i : indices) _batchIndices.push_back(base + i);
}

// Draws the batch: before anything else is drawn, a render target changes or the frame ends.
void Renderer2D::Flush() {
    if (_batchIndices.empty()) return;
    ++_stats.calls;
    _stats.vertices += static_cast<int>(_batchVerts.size());
    const auto& verts = _batchVerts;
    const auto& indices = _batchIndices;
    if (_raster && !SDL_GetRenderTarget(_renderer)) {
        SDL_RenderFlush(_renderer);  // what SDL queued lands first
        SDL_FPoint scale;
        SDL_RenderGetScale(_renderer, &scale.x, &scale.y);
        SDL_Rect view;
        SDL_RenderGetViewport(_renderer, &view);
        SDL_FPoint offset{static_cast<float>(view.x), static_cast<float>(view.y)};
        auto out = [](int v, float s) { return static_cast<int>(std::lround(v * s)); };
        _raster->SetView(scale, offset,
                         SDL_Rect{out(view.x, scale.x), out(view.y, scale.y), out(view.w, scale.x),
                                  out(view.h, scale.y)});
        _raster->Triangles(verts.data(), indices.data(), static_cast<int>(indices.size()),
                           _batchBlends);
    } else {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(_renderer, &mode);
        SDL_SetRenderDrawBlendMode(_renderer,
                                   _batchBlends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_renderer, nullptr, verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    _batchVerts.clear();
    _batchIndices.clear();
}

// Opaque geometry is written without blending: the same pixels, and on the software
// renderer a much faster fill. Otherwise it blends as the renderer's mode says (holes
// are cleared out of a mask's layer with blending off).
void Renderer2D::Geometry(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                          bool opaque) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(_renderer, &mode);
    Batch(verts, indices, mode == SDL_BLENDMODE_BLEND && !opaque);
}

// Whether the screen-space box of `low`..`high` (a world box turned by the camera) misses
// the screen.
bool Renderer2D::OffScreen(const DrawItem& item, Vec2 low, Vec2 high) const {
    Vec2 a = ToScreen(item, low), b = ToScreen(item, high);
    Vec2 c = ToScreen(item, Vec2(low.x, high.y)), d = ToScreen(item, Vec2(high.x, low.y));
    float left = std::min({a.x, b.x, c.x, d.x}), right = std::max({a.x, b.x, c.x, d.x});
    float top = std::min({a.y, b.y, c.y, d.y}), bottom = std::max({a.y, b.y, c.y, d.y});
    return right < 0 || bottom < 0 || left > kScreenWidth || top > kScreenHeight;
}

// A plain rectangle square to the screen is filled as one: the software renderer fills
// rectangles an order of magnitude faster than it scans triangles.
bool Renderer2D::FillAsRect(const DrawItem& item, const Mesh& mesh) {
    if (mesh.vertices.size() != 4 || !mesh.opaque) return false;
    Color c = mesh.vertices[0].color;
    Vec2 a = ToScreen(item, mesh.vertices[0].position), b = a;
    for (const MeshVertex& v : mesh.vertices) {
        if (!(v.color == c)) return false;
        Vec2 p = ToScreen(item, v.position);
        a = Vec2(std::min(a.x, p.x), std::min(a.y, p.y));
        b = Vec2(std::max(b.x, p.x), std::max(b.y, p.y));
    }
    // Square to the screen: every corner lies on the box's edges in both directions.
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = ToScreen(item, v.position);
        bool onX = std::fabs(p.x - a.x) < 0.01f || std::fabs(p.x - b.x) < 0.01f;
        bool onY = std::fabs(p.y - a.y) < 0.01f || std::fabs(p.y - b.y) < 0.01f;
        if (!onX || !onY) return false;
    }
    SDL_Color sc = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, sc.r, sc.g, sc.b, 255);
    SDL_FRect rect{a.x, a.y, b.x - a.x, b.y - a.y};
    Flush();
    ++_stats.calls;
    _stats.vertices += 4;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(_renderer, &mode);
    if (mode == SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    return true;
}

void Renderer2D::DrawMesh(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    if (mesh.indices.empty() || OffScreen(item, mesh.low, mesh.high)) return;
    if (FillAsRect(item, mesh)) return;
    _verts.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec2 p = ToScreen(item, mesh.vertices[i].position);
        _verts[i] =
            SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(mesh.vertices[i].color), SDL_FPoint{0, 0}};
    }
    if (mesh.opaque) {
        Geometry(_verts, mesh.indices, true);
        return;
    }
    // Blending is slow per triangle on the software renderer: only the see-through runs
    // (a ground shadow) pay for it.
    for (const MeshRun& run : mesh.runs) {
        _indices.assign(mesh.indices.begin() + run.first,
                        mesh.indices.begin() + run.first + run.count);
        Geometry(_verts, _indices, run.opaque);
    }
}

void Renderer2D::FillShape(const DrawItem& item, Color color) {
    if (item.kind == ShapeKind::Ellipse) {
        EllipseOutline(item.center, item.radii, item.rotation, _outline);
        FillPolygon(item, _outline, color, true);
    } else if (item.kind == ShapeKind::Polygon)
        FillPolygon(item, item.points, color, false);
}

void Renderer2D::FillPolygon(const DrawItem& space, const std::vector<Vec2>& outline, Color color,
                             bool convex) {
    if (outline.size() < 3) return;
    SDL_Color c = ToSdl(color);
    _verts.clear();
    for (Vec2 p : outline) {
        p = ToScreen(space, p);
        _verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
    }
    _indices.clear();
    if (convex)
        ConvexStrip(outline, 0, _indices);
    else
        Triangulate(outline, _indices);
    Geometry(_verts, _indices, c.a == 255);
}

// Each segment is a quad of the line's width; the joints get a disc so that bends close.
void Renderer2D::DrawLine(const DrawItem& item) {
    SDL_Color c = ToSdl(item.color);
    float half = item.width * Scale(item) / 2;
    _verts.clear();
    _indices.clear();
    for (size_t i = 0; i + 1 < item.points.size(); ++i) {
        Vec2 a = ToScreen(item, item.points[i]), b = ToScreen(item, item.points[i + 1]);
        float len = Vec2::Distance(a, b);
        if (len <= 0) continue;
        Vec2 n = Vec2(a.y - b.y, b.x - a.x) * (half / len);
        int base = static_cast<int>(_verts.size());
        for (Vec2 p : {a + n, b + n, b - n, a - n})
            _verts.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Geometry(_verts, _indices, false);
    DrawItem joint;
    joint.kind = ShapeKind::Ellipse;
    joint.screenSpace = item.screenSpace;
    joint.radii = Vec2(item.width, item.width) / 2;
    for (size_t i = 1; i + 1 < item.points.size(); ++i) {
        joint.center = item.points[i];
        FillShape(joint, item.color);
    }
}

// Glyphs are rasterised at the output's own size, so that text is as sharp in a 4K window
// as at 1280x720 and a small window's hinting is what gets measured and placed.
SDL_Texture* Renderer2D::PlaceText(const DrawItem& item, SDL_FRect& box) {
    float outputScale = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &outputScale, &sy);
    if (outputScale <= 0) outputScale = 1;
    float scale = Scale(item) * outputScale;
    int align = item.textAnchorX < 0.25f ? 0 : item.textAnchorX > 0.75f ? 2 : 1;
    auto tex = _text->Get(item.text, static_cast<int>(std::lround(item.fontSize * scale)),
                          static_cast<int>(std::lround(item.wrapWidth * scale)), align);
    if (!tex.texture) return nullptr;
    Vec2 at = ToScreen(item, item.center);
    float w = static_cast<float>(tex.width) / outputScale;
    float h = static_cast<float>(tex.height) / outputScale;
    box = SDL_FRect{at.x - item.textAnchorX * w, at.y - h / 2, w, h};
    return tex.texture;
}

bool Renderer2D::TextBox(const DrawItem& item, SDL_FRect& box) {
    return PlaceText(item, box) != nullptr;
}

void Renderer2D::DrawText(const DrawItem& item) {
    SDL_FRect dst;
    SDL_Texture* texture = PlaceText(item, dst);
    if (!texture) return;
    SDL_Color c = ToSdl(item.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    Flush();
    ++_stats.calls;
    _stats.vertices += 4;
    SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
}

void Renderer2D::DrawImage(const DrawItem& item) {
    SDL_Texture* tex = ImageTexture(item.image);
    if (!tex) return;
    SDL_Color c = ToSdl(item.color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    Vec2 at = ToScreen(item, item.center);
    Vec2 half = item.radii * Scale(item);
    SDL_FRect dst{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y};
    // Screen angles turn clockwise; world ones counter-clockwise, relative to the camera.
    double angle = item.screenSpace ? item.rotation : -(item.rotation - _view.rotation);
    Flush();
    ++_stats.calls;
    _stats.vertices += 4;
    SDL_RenderCopyExF(_renderer, tex, nullptr, &dst, angle, nullptr,
                      item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Texture* Renderer2D::ImageTexture(const std::string& name) {
    if (auto it = _images.find(name); it != _images.end()) return it->second;
    std::string error;
    auto asset = ImageAsset::LoadAsset(name, error);
    SDL_Texture* tex = asset ? SDL_CreateTextureFromSurface(_renderer, asset->Surface()) : nullptr;
    if (!asset) Log(error);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return _images[name] = tex;
}

std::vector<unsigned char> Renderer2D::ReadPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Reads are clipped to the letterboxed game area; the bars stay black in the buffer.
    SDL_Rect all{0, 0, width, height};
    if (SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) !=
        0) {
        width = height = 0;
        pixels.clear();
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Renderer2D::Screenshot(const std::string& path, std::string& error) const {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        error = std::string("screenshot: cannot read the frame: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = path + ": cannot write the screenshot: " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}
