/*
 * Checks that opening a link or asking to quit without a window leaves exactly one trace line,
 * with quotes in the address escaped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Links.h"
#include "engine/platform/Trace.h"

namespace {
// Runs the body with a trace open and returns the written text. The clock is fixed, so frame 3 and
// time 0.0500 can be compared literally, and the trace is closed before reading so that all of it
// is in the file.
std::string Traced(const std::function<void()>& body) {
    auto path = std::filesystem::temp_directory_path() / "fb_links_trace.jsonl";
    Trace::Open(path.string());
    Trace::SetClock(3, 0.05);
    body();
    Trace::Close();
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}
}  // namespace

TEST(LinksTest, HeadlessLinksAreOnlyTraced) {
    Application::Reset();
    EXPECT_EQ(Traced([] { Application::OpenURL("https://example.org/donate?a=1&b=\"2\""); }),
              "{\"f\":3,\"t\":0.0500,\"ev\":\"open_url\",\"url\":\"https://example.org/"
              "donate?a=1&b=\\\"2\\\"\"}\n");
}

TEST(LinksTest, QuitIsAskedOnceAndTraced) {
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    std::string trace = Traced([] {
        Application::Quit();
        Application::Quit();
    });
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(trace, "{\"f\":3,\"t\":0.0500,\"ev\":\"quit\"}\n");
    // The quit request is static; left set, it would reach later tests.
    Application::Reset();
}
