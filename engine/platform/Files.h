#pragma once
#include <optional>
#include <string>

// The one file layer under content reads and the settings store: the web build keeps both
// in its virtual file system, so every file the game reads or writes goes through here.
namespace Files {
// The whole file, or nullopt when it cannot be read (errno tells why). A folder is not a
// file, although it opens as a stream that reads as empty.
std::optional<std::string> Read(const std::string& path);
// Writes `path` whole or not at all: a temporary file beside it, flushed to disk, then
// renamed over it. On failure returns false with errno set and `path` as it was.
bool WriteWhole(const std::string& path, const std::string& bytes);
}  // namespace Files
