/*
 * Reads whole files and replaces them in one step. WriteWhole fills and syncs a temporary file,
 * renames it over the target and then syncs the folder, so a reader finds the old content or the
 * new, never a mixture.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal may interrupt a write before any byte is taken, so it is tried again. A short
        // write also loops: 4 of 10 bytes done leaves 6 from offset 4.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

namespace Files {
std::optional<std::string> Read(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        errno = EISDIR;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // Only `in` is checked: an empty file sets the fail state on `s` yet reads as an empty string.
    if (in.bad()) return std::nullopt;
    return s.str();
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) {
        SyncFolder(std::filesystem::path(path).parent_path().string());
        return true;
    }
    int saved = errno;
    // Removing the file may change errno, so the cause of the failure is kept around it.
    std::remove(temp.c_str());
    errno = saved;
    return false;
}
}  // namespace Files
