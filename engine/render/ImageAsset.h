/*
 * Declares an immutable handle on a decoded picture, created only through `LoadAsset` because the
 * constructor is private.
 */
#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

// A picture from content/images/NAME.png, decoded once and shared by name.
class ImageAsset {
public:
    static const char* Kind() { return "image"; }
    static std::shared_ptr<const ImageAsset> LoadAsset(const std::string& name, std::string& error);
    ~ImageAsset();
    // A copy would free the same surface twice.
    ImageAsset(const ImageAsset&) = delete;
    ImageAsset& operator=(const ImageAsset&) = delete;

    const std::string& Name() const { return _name; }
    // The asset keeps ownership: callers must not free this or outlive the asset with it.
    SDL_Surface* Surface() const { return _surface; }
    int Width() const;
    int Height() const;

private:
    ImageAsset(std::string name, SDL_Surface* surface)
        : _name(std::move(name)), _surface(surface) {}
    std::string _name;
    SDL_Surface* _surface;
};
