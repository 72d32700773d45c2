#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/UIText.h"
#include "engine/platform/Random.h"
#include "game/ui/GrownUpCheck.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
const char* kOpened = R"("ev":"open_url")";

// The real Donate screen, touched as a finger would: press and release on the screen.
class GrownUpCheckTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Enter("Donate");
        check = Find("GrownUpCheck")->GetComponent<GrownUpCheck>();
    }
    void Tap(Vec2 at) {
        Input& in = engine->GetInput();
        in.BeginFrame();
        in.PointerPress(at);
        engine->RunFrame();
        in.BeginFrame();
        in.PointerRelease();
        engine->RunFrame();
    }
    void TapControl(const std::string& name) { Tap(*ControlCenter(Find(name))); }
    void Type(int number) {
        TapControl("Key" + std::to_string(number / 10));
        TapControl("Key" + std::to_string(number % 10));
    }
    std::string Question() { return check->question->text; }
    GrownUpCheck* check = nullptr;
};
}  // namespace

// The sum is asked in the chosen language, in words; its answer tapped opens the link.
TEST_F(GrownUpCheckTest, TheRightAnswerOpensTheLinkInEitherLanguage) {
    for (const char* language : {"english", "spanish"}) {
        Prefs::Get().SetString("language", language);
        TapControl("Donate");
        ASSERT_TRUE(check->IsOpen());
        bool spanish = std::string(language) == "spanish";
        EXPECT_NE(Question().find(spanish ? "¿cuánto es" : "what is"), std::string::npos)
            << Question();
        EXPECT_EQ(Question().find_first_of("0123456789"), std::string::npos) << Question();
        Type(check->Answer());
        EXPECT_FALSE(check->IsOpen());
    }
    EXPECT_EQ(Count(TraceText(), kOpened), 2u);
}

TEST_F(GrownUpCheckTest, AWrongAnswerClosesTheCheckAndOpensNothing) {
    TapControl("Donate");
    int right = check->Answer();
    int wrong[] = {(right + 10) % 100, right - right % 10 + (right + 1) % 10, 0};
    for (int answer : wrong) {
        if (!check->IsOpen()) TapControl("Donate");
        Type(answer);
        EXPECT_FALSE(check->IsOpen()) << answer;
    }
    TapControl("Donate");
    TapControl("Cancel");
    EXPECT_FALSE(check->IsOpen());
    std::string trace = TraceText();
    EXPECT_EQ(trace.find(kOpened), std::string::npos);
    EXPECT_EQ(Count(trace, R"("ev":"grown_up_check","passed":false)"), 3u);
}

// A child hammering the screen: thousands of taps anywhere open the check now and then
// and type into it, but never get through.
TEST_F(GrownUpCheckTest, RandomTapsOnTheScreenOpenNothing) {
    Random rand(7);
    int opened = 0;
    for (int i = 0; i < 3000; ++i) {
        Tap(Vec2(rand.Range(0.0f, 1280.0f), rand.Range(0.0f, 720.0f)));
        // Back was hit: the old scene and its check are freed, so look again first.
        if (SceneName() != "Donate") Enter("Donate");
        check = Find("GrownUpCheck")->GetComponent<GrownUpCheck>();
        opened += check->IsOpen() ? 1 : 0;
    }
    EXPECT_GT(opened, 100);  // the taps did reach the check
    EXPECT_EQ(TraceText().find(kOpened), std::string::npos);
}

TEST(GrownUpCheck, WritesNumbersInWords) {
    struct Row {
        int n;
        const char* english;
        const char* spanish;
    } rows[] = {{11, "eleven", "once"},
                {16, "sixteen", "dieciséis"},
                {22, "twenty-two", "veintidós"},
                {30, "thirty", "treinta"},
                {47, "forty-seven", "cuarenta y siete"},
                {99, "ninety-nine", "noventa y nueve"}};
    for (const Row& r : rows) {
        EXPECT_EQ(GrownUpCheck::InWords(r.n, false), r.english);
        EXPECT_EQ(GrownUpCheck::InWords(r.n, true), r.spanish);
    }
}
