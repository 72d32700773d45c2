#include "engine/content/ContentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ContentFiles {
namespace {
std::string& RootStorage() {
    static std::string root = [] {
        if (const char* env = std::getenv("FB_CONTENT_DIR")) return std::string(env);
        return std::string(FB_SOURCE_DIR) + "/content";
    }();
    return root;
}
}  // namespace

const std::string& Root() {
    return RootStorage();
}
void SetRoot(const std::string& root) {
    RootStorage() = root;
}
std::string Path(const std::string& relative) {
    return Root() + "/" + relative;
}

std::optional<std::string> Read(const std::string& path) {
    // A folder opens as a stream that reads as empty: it would pass for an empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace ContentFiles
