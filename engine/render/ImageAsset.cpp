/*
 * Loads a named PNG through the asset cache, which gets a callback that decodes the file's bytes
 * into an SDL surface held by the new asset.
 */
#include "engine/render/ImageAsset.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/AssetCache.h"

std::shared_ptr<const ImageAsset> ImageAsset::LoadAsset(const std::string& name,
                                                        std::string& error) {
    std::string file = "images/" + name + ".png";
    return AssetCache<ImageAsset>::Load(
        file, error, [&](std::string bytes, std::string& err) -> std::shared_ptr<const ImageAsset> {
            // SDL reads `bytes` in place without copying, so decoding must finish before this
            // callback returns.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            // The 1 makes SDL_image close `rw`, on failure too.
            SDL_Surface* surface = IMG_Load_RW(rw, 1);
            if (!surface) {
                err = file + ": not a PNG image (" + IMG_GetError() + ")";
                return nullptr;
            }
            return std::shared_ptr<const ImageAsset>(new ImageAsset(name, surface));
        });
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
