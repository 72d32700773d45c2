#include "engine/render/ImageAsset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "engine/content/ContentFiles.h"

std::shared_ptr<const ImageAsset> ImageAsset::LoadAsset(const std::string& name,
                                                        std::string& error) {
    static std::map<std::string, std::shared_ptr<const ImageAsset>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = ContentFiles::Path("images/" + name + ".png");
    auto bytes = ContentFiles::Read(path);
    if (!bytes) {
        error = path + ": image \"" + name + "\" cannot be read";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        error = path + ": not a PNG image (" + IMG_GetError() + ")";
        return nullptr;
    }
    std::shared_ptr<const ImageAsset> asset(new ImageAsset(name, surface));
    cache[name] = asset;
    return asset;
}

ImageAsset::~ImageAsset() {
    SDL_FreeSurface(_surface);
}
int ImageAsset::Width() const {
    return _surface->w;
}
int ImageAsset::Height() const {
    return _surface->h;
}
