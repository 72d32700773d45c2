// Stand-in for the game on the web: exercises every library the game links
// (window and renderer, audio, text from a preloaded font, physics) through
// the browser's main loop, and reports on the console what the page test reads.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Each browser frame advances the physics by this fixed amount, whatever time really passed, so a
// 120 Hz display runs the fall twice as fast as a 60 Hz one.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kPixelsPerMetre = 40.0f;

// All state lives in one global because the browser calls Frame again and again with no arguments,
// after main's own stack is gone.
struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* label = nullptr;
    SDL_Rect labelRect{};
    Mix_Chunk* beep = nullptr;
    // Holds the memory that beep plays from, so it must not be resized or freed while the chunk is
    // in use.
    std::vector<Sint16> beepSamples;
    // Gravity is positive in y, so y grows downwards as on the screen and Draw needs no flip.
    b2World world{b2Vec2(0.0f, 10.0f)};
    b2Body* box = nullptr;
    int frame = 0;
    // In output pixels. A negative x means that no finger has touched yet; after a release the
    // last position stays.
    SDL_FPoint touch{-1.0f, -1.0f};
    int fingerDowns = 0;
    int fingerMotions = 0;
};

Probe probe;

void Report(const char* what) {
    std::printf("webprobe: %s\n", what);
}

// The ground's centre is at 14 m with a half height of 0.5 m, so its top is at 13.5 m, where Draw
// paints it. The box's centre starts at 2 m and comes to rest near 13 m, a fall of 11 m that takes
// about 1.5 simulated seconds. Box2D copies the definitions and shapes, so locals are enough.
void MakeWorld() {
    b2BodyDef groundDef;
    groundDef.position.Set(5.0f, 14.0f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(5.0f, 0.5f);
    probe.world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.0f);

    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(5.0f, 2.0f);
    probe.box = probe.world.CreateBody(&boxDef);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    probe.box->CreateFixture(&boxShape, 1.0f);
}

// A short sine tone, asked for before the first touch: it must play once the
// browser lets the audio context run.
void OpenAudio() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::printf("webprobe: audio failed: %s\n", Mix_GetError());
        return;
    }
    // The device may open with another rate or channel count than asked for, so the tone is built
    // from what it reports.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    std::printf("webprobe: audio open %d Hz %d channels\n", rate, channels);
    // A fifth of a second: 8820 frames at 44100 Hz, or 17640 samples in stereo. At 440 Hz that is
    // 88 whole cycles, so the tone ends close to zero and doesn't click.
    const int frames = rate / 5;
    probe.beepSamples.resize(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<Sint16>(6000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
        for (int c = 0; c < channels; ++c)
            probe.beepSamples[static_cast<size_t>(i * channels + c)] = v;
    }
    // The chunk points at the samples without copying them, and its length is in bytes, not
    // samples.
    probe.beep = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(probe.beepSamples.data()),
                                   static_cast<Uint32>(probe.beepSamples.size() * sizeof(Sint16)));
    if (probe.beep) Mix_PlayChannel(-1, probe.beep, 0);
}

// Needs the renderer. Any failure leaves the label null, which Draw skips, so the probe goes on
// without text.
void MakeLabel() {
    if (TTF_Init() != 0) {
        std::printf("webprobe: ttf failed: %s\n", TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 28);
    if (!font) {
        std::printf("webprobe: font failed: %s\n", TTF_GetError());
        return;
    }
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(font, "fruitbear web probe", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!text) return;
    // The texture has its own copy of the pixels, so only the size must be kept before the surface
    // is freed.
    probe.label = SDL_CreateTextureFromSurface(probe.renderer, text);
    probe.labelRect = SDL_Rect{0, 0, text->w, text->h};
    SDL_FreeSurface(text);
    std::printf("webprobe: text %dx%d\n", probe.labelRect.w, probe.labelRect.h);
}

void HandleEvents() {
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(probe.renderer, &w, &h);
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION) {
            // Finger positions come as fractions of the window, so they are scaled by the output
            // size: 0.5 on a 720 pixel wide output is 360.
            probe.touch = SDL_FPoint{e.tfinger.x * static_cast<float>(w),
                                     e.tfinger.y * static_cast<float>(h)};
            const bool down = e.type == SDL_FINGERDOWN;
            (down ? probe.fingerDowns : probe.fingerMotions)++;
            if (down) std::printf("webprobe: finger down %.3f %.3f\n", e.tfinger.x, e.tfinger.y);
        } else if (e.type == SDL_FINGERUP) {
            std::printf("webprobe: finger up %.3f %.3f after %d moves\n", e.tfinger.x, e.tfinger.y,
                        probe.fingerMotions);
            // The count starts anew at each release, so the report covers the moves since the
            // previous one, from all fingers together.
            probe.fingerMotions = 0;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            std::printf("webprobe: size %dx%d\n", e.window.data1, e.window.data2);
        }
    }
}

// Paints back to front: the box, the ground, the touch marker, then the label on top.
void Draw() {
    SDL_SetRenderDrawColor(probe.renderer, 30, 60, 110, 255);
    SDL_RenderClear(probe.renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(probe.renderer, &w, &h);
    // The 10 m x 15 m scene fits the screen in either orientation.
    const float scale =
        std::min(static_cast<float>(w) / 10.0f, static_cast<float>(h) / 15.0f) / kPixelsPerMetre;
    // Box2D gives the body's centre, hence the half side taken off below. kPixelsPerMetre cancels
    // out against scale: a 360x640 output gives min(36, 42.7) = 36 pixels per metre, so the 1 m
    // box is 36 pixels wide.
    const b2Vec2 p = probe.box->GetPosition();
    const float side = kPixelsPerMetre * scale;
    const SDL_FRect box{p.x * kPixelsPerMetre * scale - side / 2,
                        p.y * kPixelsPerMetre * scale - side / 2, side, side};
    SDL_SetRenderDrawColor(probe.renderer, 240, 170, 40, 255);
    SDL_RenderFillRectF(probe.renderer, &box);
    const SDL_FRect ground{0.0f, 13.5f * kPixelsPerMetre * scale, static_cast<float>(w),
                           kPixelsPerMetre * scale};
    SDL_SetRenderDrawColor(probe.renderer, 60, 140, 60, 255);
    SDL_RenderFillRectF(probe.renderer, &ground);
    if (probe.touch.x >= 0.0f) {
        const SDL_FRect dot{probe.touch.x - 20.0f, probe.touch.y - 20.0f, 40.0f, 40.0f};
        SDL_SetRenderDrawColor(probe.renderer, 230, 50, 50, 255);
        SDL_RenderFillRectF(probe.renderer, &dot);
    }
    if (probe.label) {
        // The label was rendered at CSS size; the output has device pixels.
        int windowW = 0;
        SDL_GetWindowSize(probe.window, &windowW, nullptr);
        // A 360 wide window with a 720 pixel output gives 2, which puts the label at 40, 40 and
        // doubles its size. A window width of zero falls back to 1.
        const float dpr = windowW > 0 ? static_cast<float>(w) / static_cast<float>(windowW) : 1.0f;
        const SDL_FRect rect{20.0f * dpr, 20.0f * dpr, static_cast<float>(probe.labelRect.w) * dpr,
                             static_cast<float>(probe.labelRect.h) * dpr};
        SDL_RenderCopyF(probe.renderer, probe.label, nullptr, &rect);
    }
    SDL_RenderPresent(probe.renderer);
}

void Frame() {
    HandleEvents();
    probe.world.Step(kStep, 8, 3);
    Draw();
    // Checked after Draw, so the reported time includes presenting the first picture.
    if (probe.frame == 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(probe.renderer, &w, &h);
        std::printf("webprobe: first frame at %.0f ms, %dx%d pixels\n", emscripten_get_now(), w, h);
    }
    if (probe.frame == 120) {
        const b2Vec2 p = probe.box->GetPosition();
        std::printf("webprobe: box at %.2f %.2f after 120 steps (%s)\n", p.x, p.y,
                    probe.box->IsAwake() ? "awake" : "asleep");
    }
    ++probe.frame;
}

}  // namespace

// The order matters: the label needs the renderer, and Frame uses the box without a null check, so
// the world must exist before the loop starts. Only a failed SDL_Init, window or renderer ends the
// program; sound and text may fail.
int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::printf("webprobe: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    probe.window = SDL_CreateWindow("fruitbear", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    360, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    probe.renderer =
        probe.window ? SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // Catches a failed window too, since the renderer is then left null.
    if (!probe.renderer) {
        std::printf("webprobe: window failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(probe.renderer, &info);
    std::printf("webprobe: renderer %s\n", info.name);
    OpenAudio();
    MakeLabel();
    MakeWorld();
    const char* contentDir = std::getenv("FB_CONTENT_DIR");
    std::printf("webprobe: content dir %s\n", contentDir ? contentDir : "(unset)");
    Report("ready");
    // A rate of 0 lets the browser's animation frames set the pace. The last argument makes the
    // call leave main without returning, so the line after it isn't reached and the globals stay
    // alive for Frame.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
