/*
 * Checks the settings store against real files: what a save writes, what a new instance reads
 * back, and what happens to files that are damaged, too large, unreadable or left half written.
 * Each test has its own temporary folder, and a second Prefs on that folder plays the part of the
 * next program start. Two rules run through the tests: bad content is moved aside rather than
 * lost, and a file that could not be read is not overwritten.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"

namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share files.
        dir = fs::temp_directory_path() /
              ("fb_prefs_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since its TearDown would not have
        // run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteFile(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a Prefs reads them.
        std::ofstream(dir / "prefs.json", std::ios::binary) << bytes;
    }
    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};
}  // namespace

TEST_F(PrefsTest, ValuesSurviveASaveIntoAnotherInstance) {
    {
        Prefs p(dir.string());
        p.SetString("language", "spanish");
        p.SetInt("bonus :D", 1);
        p.SetInt("gone", 5);
        // Deleted before the save, so the key must be missing from the file too.
        p.DeleteKey("gone");
        ASSERT_TRUE(p.Save());
    }
    Prefs q(dir.string());
    EXPECT_EQ(q.GetString("language", "x"), "spanish");
    EXPECT_EQ(q.GetInt("bonus :D", 0), 1);
    EXPECT_TRUE(q.HasKey("bonus :D"));
    EXPECT_FALSE(q.HasKey("gone"));
    // A value of the other kind reads as the fallback.
    EXPECT_EQ(q.GetInt("language", 7), 7);
    EXPECT_EQ(q.GetString("bonus :D", "none"), "none");
}

TEST_F(PrefsTest, UnsavedChangesAreNotWritten) {
    Prefs p(dir.string());
    p.SetString("language", "english");
    // Opened while the first instance still holds the change, so a write before Save would show up
    // here.
    Prefs q(dir.string());
    EXPECT_FALSE(q.HasKey("language"));
}

TEST_F(PrefsTest, MissingOrEmptyFileStartsFromDefaults) {
    Prefs missing(dir.string());
    EXPECT_FALSE(missing.HasKey("language"));
    WriteFile("");
    Prefs empty(dir.string());
    EXPECT_EQ(empty.GetString("language", "english"), "english");
    // An empty file counts as no settings, not as damage, so no copy is set aside.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndDefaultsApply) {
    // A text cut off in the middle, a top level that is not an object, a fraction, a nested array,
    // a number beyond 32 bits and bytes that are not JSON. One bad value is enough to reject the
    // whole file.
    const char* cases[] = {"{\"language\": \"spa", "[1,2]",
                           "{\"a\": 1.5}",         "{\"a\": [1]}",
                           "{\"a\": 99999999999}", "\xff\xfe garbage"};
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        // Removes the copy from the previous case, so the comparison below cannot pass on old
        // bytes.
        fs::remove(dir / "prefs.json.corrupt");
        WriteFile(bytes);
        Prefs p(dir.string());
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("language"));
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), bytes);
        // The bad file was moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        // The next save writes a good file again.
        p.SetInt("a", 2);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Prefs(dir.string()).GetInt("a", 0), 2);
    }
}

TEST_F(PrefsTest, SaveLeavesOnlyTheSettingsFile) {
    Prefs p(dir.string());
    p.SetString("language", "spanish");
    ASSERT_TRUE(p.Save());
    // The second save has to replace an existing file, and neither one may leave a temporary file
    // behind.
    p.SetString("language", "english");
    ASSERT_TRUE(p.Save());
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, SaveCreatesAMissingFolder) {
    Prefs p((dir / "new").string());
    p.SetInt("a", 1);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(Prefs((dir / "new").string()).GetInt("a", 0), 1);
}

TEST_F(PrefsTest, WritesAndSavesAreTraced) {
    fs::path trace = dir / "trace.jsonl";
    ASSERT_TRUE(Trace::Open(trace.string()));
    // The fixed clock makes the trace lines below comparable as whole strings.
    Trace::SetClock(0, 0);
    Prefs p(dir.string());
    p.SetString("language", "spanish");
    // Strings are traced in quotes and integers without, and the save adds a line of its own after
    // the changes.
    p.SetInt("bonus :D", 1);
    p.Save();
    Trace::Close();
    EXPECT_EQ(ReadFile(trace),
              "{\"f\":0,\"t\":0.0000,\"ev\":\"prefs\",\"key\":\"language\",\"value\":\"spanish\"}\n"
              "{\"f\":0,\"t\":0.0000,\"ev\":\"prefs\",\"key\":\"bonus :D\",\"value\":1}\n"
              "{\"f\":0,\"t\":0.0000,\"ev\":\"prefs_save\"}\n");
}

TEST_F(PrefsTest, StaticStoreUsesTheOpenedFolder) {
    Prefs::Open(dir.string());
    Prefs::Get().SetInt("a", 3);
    Prefs::Get().Save();
    EXPECT_EQ(Prefs(dir.string()).GetInt("a", 0), 3);
}

TEST_F(PrefsTest, AnOversizedFileIsKeptAsideAsCorrupt) {
    // The text is valid JSON with a padding of 1,048,576 characters, so its size is the one reason
    // to refuse it.
    std::string big = "{\"language\": \"english\", \"pad\": \"" + std::string(1 << 20, 'x') + "\"}";
    WriteFile(big);
    Prefs p(dir.string());
    EXPECT_FALSE(p.HasKey("language"));
    EXPECT_EQ(fs::file_size(dir / "prefs.json.corrupt"), big.size());
    p.SetInt("a", 1);
    EXPECT_TRUE(p.Save());
}

// A file that is there but cannot be read may hold good settings: it is never replaced,
// and the skipped saves are logged once.
TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    // A folder in place of the file cannot be read as one, and the folder inside keeps it from
    // being removed as an empty directory.
    fs::create_directories(dir / "prefs.json" / "inside");
    fs::path trace = dir / "trace.jsonl";
    ASSERT_TRUE(Trace::Open(trace.string()));
    Prefs p(dir.string());
    p.SetString("language", "english");
    EXPECT_FALSE(p.Save());
    // The second attempt fails like the first but must not add another message, which the search
    // from first + 1 confirms.
    EXPECT_FALSE(p.Save());
    Trace::Close();
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    std::string text = ReadFile(trace);
    EXPECT_NE(text.find("cannot read"), std::string::npos) << text;
    size_t first = text.find("not saving over");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("not saving over", first + 1), std::string::npos) << text;
}

TEST_F(PrefsTest, AFileWithoutReadPermissionKeepsItsContents) {
    // Root ignores the permission bits, so the read would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
    WriteFile("{\"language\": \"english\"}");
    fs::permissions(dir / "prefs.json", fs::perms::none);
    Prefs p(dir.string());
    p.SetString("language", "spanish");
    EXPECT_FALSE(p.Save());
    // Reading is allowed again so that a fresh instance can show the old value is still there.
    fs::permissions(dir / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Prefs(dir.string()).GetString("language"), "english");
}

TEST_F(PrefsTest, ATemporaryFileLeftByAKilledSaveIsRemovedAtStart) {
    WriteFile("{\"language\": \"english\"}");
    // A cut-off temporary file next to a good settings file: the good one must be read and the
    // leftover deleted without any save.
    std::ofstream(dir / "prefs.json.tmp") << "{\"langu";
    Prefs p(dir.string());
    EXPECT_EQ(p.GetString("language"), "english");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}
