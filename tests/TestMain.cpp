#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // Tests never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // ctest runs every test in a process of its own, several at once, and other checkouts
    // on the machine run the same tests: each process gets its own temporary folder, and
    // TMPDIR points there, so tests that share a file name never meet.
    std::string pattern = (std::filesystem::temp_directory_path() / "fbtest-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    if (dir) {
        setenv("TEST_TMPDIR", (std::string(dir) + "/").c_str(), 1);
        setenv("TMPDIR", dir, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (dir) std::filesystem::remove_all(dir);
    return result;
}
