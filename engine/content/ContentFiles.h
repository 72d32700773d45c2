#pragma once
#include <optional>
#include <string>

// The one file layer: every content read goes through here (the web build preloads the
// same folder), so that paths resolve in one place.
namespace ContentFiles {
// The content folder: FB_CONTENT_DIR if set, else found beside the executable (the build
// tree's content/ link, an install's ../share/fruitbear).
const std::string& Root();
void SetRoot(const std::string& root);
// Counts the changes of the content: a new root, or files edited on disk (Refresh), after
// which loaded assets are read again.
unsigned Generation();
void Refresh();
// Root() + "/" + relative.
std::string Path(const std::string& relative);
// Whole file, or nullopt when it cannot be read.
std::optional<std::string> Read(const std::string& path);
}  // namespace ContentFiles
