/*
 * Draws a picture loaded from a temporary content folder and checks the colour of one pixel, then
 * checks the error for a file that is not there. The content root is shared state, so each test
 * holds an ImageContent, which points the root at the folder and puts the old one back when it
 * goes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentFiles.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"

namespace {
// A content folder holding one 4x4 white picture.
struct ImageContent {
    // Read before the constructor body changes the root, so the destructor has the earlier value
    // to restore.
    std::string old = ContentFiles::Root();
    std::string root = testing::TempDir() + "sprite_content";
    ImageContent() {
        std::filesystem::create_directories(root + "/images");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, 0xffffffff);
        IMG_SavePNG(s, (root + "/images/dot.png").c_str());
        SDL_FreeSurface(s);
        ContentFiles::SetRoot(root);
    }
    ~ImageContent() { ContentFiles::SetRoot(old); }
};
}  // namespace

TEST(SpriteRenderer, DrawsItsTintedPictureWhereItsObjectIs) {
    ImageContent content;
    Engine engine;
    engine.NewScene("T");
    SceneObject* o = engine.CreateObject("Dot");
    o->SetPosition({2, 0, 0});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    // Load returns an empty string on success and the error text otherwise.
    ASSERT_EQ(sprite->image.Load("dot"), "");
    sprite->color = {1, 0, 0, 1};
    std::string error;
    auto r = Renderer2D::CreateHeadless(1280, 720, error);
    r->Render();
    int w, h;
    auto px = r->ReadPixels(w, h);
    // The scene has no camera, so the expected place comes from a default view.
    Vec2 at = CameraView{}.WorldToScreen({2, 0});
    // Pixels are stored row by row, four bytes each, red first.
    size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(w) + static_cast<size_t>(at.x)) * 4;
    EXPECT_EQ(px[i], 255);
    EXPECT_EQ(px[i + 1], 0);
}

TEST(SpriteRenderer, AMissingPictureIsAnErrorNamingTheFile) {
    ImageContent content;
    AssetRef<ImageAsset> ref;
    std::string error = ref.Load("nothing_here");
    EXPECT_NE(error.find("images/nothing_here.png"), std::string::npos) << error;
    EXPECT_FALSE(ref);
}
