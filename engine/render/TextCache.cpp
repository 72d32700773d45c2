/*
 * Renders text on first request and hands out the stored texture afterwards. `Get` looks up text,
 * size, wrap width and alignment together, and marks what it returns as used; `EndFrame` sweeps
 * away what was not marked and must run once a frame. Fonts are opened once per pixel size and
 * stay open until the cache goes.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/content/ContentFiles.h"
#include "engine/platform/Trace.h"

namespace {
// The game's one face: rounded, friendly and clear at small sizes (OFL, fonts-quicksand).
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}  // namespace

std::string TextCache::FontPath() {
    std::string content = ContentFiles::Path("fonts/Quicksand-Bold.ttf");
    SDL_RWops* probe = SDL_RWFromFile(content.c_str(), "rb");
    if (!probe) return kSystemFont;
    SDL_RWclose(probe);
    return content;
}

TextCache::~TextCache() {
    // The textures belong to the renderer, so the cache must be destroyed before it.
    for (auto& [key, e] : _entries) SDL_DestroyTexture(e.tex.texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log(std::string("text: cannot start the font library: ") + TTF_GetError());
        // Failures are stored as null too, so a size that cannot be opened is logged once and not
        // tried at every request.
        return _fonts[pixelSize] = nullptr;
    }
    std::string path = FontPath();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) Log(path + ": cannot open the font: " + TTF_GetError());
    return _fonts[pixelSize] = font;
}

TextCache::Texture TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                  int align) {
    Key key{text, pixelSize, wrapWidth, align};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.used = true;
        return it->second.tex;
    }
    Texture tex;
    TTF_Font* font = text.empty() || pixelSize <= 0 ? nullptr : Font(pixelSize);
    if (font) {
        // Set before each rendering, because texts of different alignment share the font. A wrap
        // width of 0 breaks lines only at newlines.
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (s) {
            tex = {SDL_CreateTextureFromSurface(_renderer, s), s->w, s->h};
            SDL_FreeSurface(s);
        }
    }
    // An empty result is kept as well, so text that cannot be rendered is not tried again while it
    // is asked for every frame.
    _entries[key] = Entry{tex, true};
    return tex;
}

void TextCache::EndFrame() {
    // Text last asked for in frame 1 is unmarked at that frame's end and freed at the end of frame
    // 2, so a texture from `Get` must not be held across frames.
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.tex.texture);
            it = _entries.erase(it);
        }
    }
}
