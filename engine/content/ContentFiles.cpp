#include "engine/content/ContentFiles.h"

#include <cstdlib>

#include "engine/content/AssetCache.h"
#include "engine/platform/Files.h"

namespace ContentFiles {
namespace {
std::string& RootStorage() {
    static std::string root = [] {
        if (const char* env = std::getenv("FB_CONTENT_DIR")) return std::string(env);
        return std::string(FB_SOURCE_DIR) + "/content";
    }();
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
