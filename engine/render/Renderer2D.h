#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
class SoftwareRaster;

// What the last frame cost the backend: geometry and texture calls, and the vertices sent.
struct DrawStats {
    int calls = 0;
    int vertices = 0;
};

// Draws the frame: clears to the main camera's background, asks every visible
// `Drawable` for its items, draws world items through the main camera and screen items
// over them, each group by ascending order. The logical screen is 1280x720 at any output
// size (letterboxed).
class Renderer2D {
public:
    // Draws with a renderer someone else owns (the window's).
    explicit Renderer2D(SDL_Renderer* renderer);
    // A software renderer on an offscreen surface of the given output size: frames
    // without a window, byte-identical run to run. Null and `error` set on failure.
    static std::unique_ptr<Renderer2D> CreateHeadless(int width, int height, std::string& error);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Collects the running engine's frame into DrawList::Current() and draws it into the
    // back buffer.
    void Render();
    // Shows the back buffer (windows only; read pixels before this).
    void Present();
    // Draws a given list through `view`.
    void Draw(const DrawList& list, const CameraView& view, Color background);
    // Every visible drawable of the running engine, in object order.
    static void Collect(DrawList& list);

    // RGBA bytes of the last frame at output resolution, letterbox bars included.
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;
    // Writes the last frame as PNG; false with `error` set when it cannot.
    bool Screenshot(const std::string& path, std::string& error) const;
    SDL_Renderer* Handle() const { return _renderer; }
    const DrawStats& Stats() const { return _stats; }
    // Where a text item lands on the logical screen at this renderer's output size (the
    // glyphs' real extent, wrapped as drawn); false when it draws nothing.
    bool TextBox(const DrawItem& item, SDL_FRect& box);

private:
    Renderer2D(SDL_Renderer* renderer, SDL_Surface* owned);
    void Clear(Color background);
    bool HasLetterbox() const;
    void SortDrawingOrder(std::span<const DrawItem> items);
    void DrawOne(const DrawItem& item);
    void DrawMasked(const DrawItem& item);
    bool HoleCoversScreen(const DrawItem& item);
    void FillShape(const DrawItem& item, Color color);
    void FillPolygon(const DrawItem& space, const std::vector<Vec2>& outline, Color color,
                     bool convex);
    void DrawLine(const DrawItem& item);
    void DrawText(const DrawItem& item);
    SDL_Texture* PlaceText(const DrawItem& item, SDL_FRect& box);
    void DrawImage(const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    bool FillAsRect(const DrawItem& item, const Mesh& mesh);
    bool OffScreen(const DrawItem& item, Vec2 low, Vec2 high) const;
    void Geometry(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                  bool opaque);
    void Batch(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices, bool blend);
    void Flush();
    Vec2 ToScreen(const DrawItem& item, Vec2 p) const;
    float Scale(const DrawItem& item) const;
    SDL_Texture* ImageTexture(const std::string& name);
    SDL_Texture* MaskTarget();

    SDL_Renderer* _renderer;
    SDL_Surface* _surface = nullptr;  // headless only
    std::unique_ptr<TextCache> _text;
    std::unique_ptr<SoftwareRaster> _raster;  // headless only
    CameraView _view;
    CameraView::ScreenMap _toScreen;  // the view's, for world points
    DrawStats _stats;
    std::map<std::string, SDL_Texture*> _images;
    SDL_Texture* _maskTarget = nullptr;
    // This frame's, by mask id; the lists stay for the next frame's holes.
    std::map<int, std::vector<const DrawItem*>> _holes;
    // Kept so that their storage is reused frame to frame and shape to shape: the drawing
    // order, the outline and the geometry of the shape being drawn.
    std::vector<size_t> _order;
    std::vector<Vec2> _outline;
    std::vector<SDL_Vertex> _verts;
    std::vector<int> _indices;
    // Geometry waiting to be drawn in one call, and whether it blends.
    std::vector<SDL_Vertex> _batchVerts;
    std::vector<int> _batchIndices;
    bool _batchBlends = false;
};
