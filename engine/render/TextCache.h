#pragma once
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// White text textures for one renderer, made with the game's font and kept while they
// are drawn: a texture not used during a frame is freed at the end of it.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // `align`: 0 left, 1 centre, 2 right, for the lines of a wrapped block.
    Texture Get(const std::string& text, int pixelSize, int wrapWidth, int align);
    void EndFrame();
    // The font file: the content copy if there is one, else the system's.
    static std::string FontPath();

private:
    TTF_Font* Font(int pixelSize);
    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        Texture tex;
        bool used = false;
    };
    SDL_Renderer* _renderer;
    std::map<int, TTF_Font*> _fonts;
    std::map<Key, Entry> _entries;
};
