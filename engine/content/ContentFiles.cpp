#include "engine/content/ContentFiles.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/content/AssetCache.h"
#include "engine/platform/Files.h"

namespace ContentFiles {
namespace {
// Found from the executable's own folder, whatever the working directory: the build
// tree links content/ beside it, an install puts it in ../share/fruitbear.
std::string FindRoot() {
    if (const char* env = std::getenv("FB_CONTENT_DIR")) return env;
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    for (const char* beside : {"content", "../share/fruitbear"})
        if (Files::Read(folder + beside + "/first_scene.txt")) return folder + beside;
    return folder + "content";  // where the error messages will point
}

std::string& RootStorage() {
    static std::string root = FindRoot();
    return root;
}
unsigned& GenerationStorage() {
    static unsigned generation = 0;
    return generation;
}
}  // namespace

const std::string& Root() {
    return RootStorage();
}
void SetRoot(const std::string& root) {
    RootStorage() = root;
    Refresh();
}
unsigned Generation() {
    return GenerationStorage();
}
void Refresh() {
    ++GenerationStorage();
}
std::string Path(const std::string& relative) {
    return Root() + "/" + relative;
}

std::optional<std::string> Read(const std::string& path) {
    return Files::Read(path);
}
}  // namespace ContentFiles

std::optional<std::string> ReadContentFile(const std::string& file, std::string& error) {
    auto bytes = ContentFiles::Read(ContentFiles::Path(file));
    if (!bytes) error = file + ": cannot read the file";
    return bytes;
}
