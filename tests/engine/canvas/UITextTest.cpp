/*
 * Checks how UIText turns its source string into drawn lines and when it writes a trace line.
 * SetText keeps the string, Canvas::Submit puts the display form into the draw list, and the trace
 * records the source form with its tags.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/canvas/UIText.h"
#include "engine/platform/Trace.h"
#include "tests/engine/canvas/CanvasTestScene.h"

// Only the exact lower-case tag is replaced; an unclosed or upper-case one stays as plain text.
TEST(UIText, BreakTagsBecomeLineBreaks) {
    const std::pair<std::string, std::string> cases[] = {{"one<br>two", "one\ntwo"},
                                                         {"<br><br>", "\n\n"},
                                                         {"no break", "no break"},
                                                         {"a<br", "a<br"},
                                                         {"<BR>", "<BR>"}};
    for (auto& [in, want] : cases) EXPECT_EQ(UIText::DisplayString(in), want) << in;
}

TEST(UIText, DrawsItsLinesAndTracesOnlyRealChanges) {
    std::string path = testing::TempDir() + "uitext_trace.jsonl";
    // The trace is opened before the engine exists and closed after the inner block has destroyed
    // it, so the file covers the engine's whole life.
    ASSERT_TRUE(Trace::Open(path));
    {
        Engine engine;
        engine.NewScene("T");
        SceneObject* canvas = MakeCanvas();
        SceneObject* o = MakeControl("FoodText", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, false);
        auto* text = o->AddComponent<UIText>();
        text->SetText("3<br>food");
        // Setting the same string again must write nothing: four calls make three trace lines.
        text->SetText("3<br>food");
        text->SetText("4");
        DrawList list;
        canvas->GetComponent<Canvas>()->Submit(list);
        ASSERT_EQ(list.Items().size(), 1u);
        EXPECT_EQ(list.Items()[0].text, "4");
        text->SetText("4<br>food");
        // Cleared so that item 0 comes from the second Submit.
        list.Clear();
        canvas->GetComponent<Canvas>()->Submit(list);
        EXPECT_EQ(list.Items()[0].text, "4\nfood");
        EXPECT_TRUE(list.Items()[0].screenSpace);
    }
    Trace::Close();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string trace = all.str();
    auto count = [&](const std::string& needle) {
        size_t n = 0;
        for (size_t at = trace.find(needle); at != std::string::npos;
             at = trace.find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\"ev\":\"text\""), 3u) << trace;
    EXPECT_EQ(count("\"obj\":\"FoodText\",\"value\":\"3<br>food\""), 1u) << trace;
    std::remove(path.c_str());
}
