/*
 * Checks that AssetCache builds an asset once per file, returns the same object afterwards and
 * builds anew when the content root changes. The builder counts its own runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/AssetCache.h"

namespace {
struct Note {
    std::string text;
};

std::shared_ptr<const Note> LoadNote(const std::string& file, std::string& error, int& builds) {
    return AssetCache<Note>::Load(file, error, [&](std::string bytes, std::string&) {
        ++builds;
        return std::make_shared<Note>(Note{bytes});
    });
}

// Needs TEST_TMPDIR to be set. The stream is a temporary, so the note is written and closed before
// the folder is returned.
std::string Folder(const std::string& name, const std::string& note) {
    std::string dir = std::string(std::getenv("TEST_TMPDIR")) + name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/note.txt") << note;
    return dir;
}
}  // namespace

TEST(AssetCache, BuildsOncePerFileAndForgetsAContentFolderThatChanged) {
    std::string old = ContentFiles::Root();
    std::string error;
    int builds = 0;
    ContentFiles::SetRoot(Folder("a", "first"));
    auto a = LoadNote("note.txt", error, builds);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(LoadNote("note.txt", error, builds), a);
    EXPECT_EQ(builds, 1);
    // The file name stays the same, so a cache that looked at the name alone would still answer
    // "first".
    ContentFiles::SetRoot(Folder("b", "second"));
    auto b = LoadNote("note.txt", error, builds);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->text, "second");
    EXPECT_EQ(LoadNote("missing.txt", error, builds), nullptr);
    EXPECT_EQ(error, "missing.txt: cannot read the file");
    // The root is shared by the whole process, so it is put back for later tests.
    ContentFiles::SetRoot(old);
}
