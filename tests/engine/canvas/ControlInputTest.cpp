/*
 * Sends pointer presses and releases through the engine and checks which bound methods a button
 * calls. ButtonScene holds one button and a Receiver that writes down each call. Its Down and Up
 * each feed one event and run one frame, so a click takes one of each. Bindings find their method
 * by component and method name, and a mismatch comes back as text.
 */
#include <gtest/gtest.h>

#include "engine/canvas/UIButton.h"
#include "tests/engine/canvas/CanvasTestScene.h"

namespace {
class Receiver : public SceneComponent {
public:
    COMPONENT_TYPE(Receiver)
    std::vector<std::string> calls;
    void Plain() { calls.push_back("plain"); }
    // Logs the amount times ten as a whole number, 2.5 as "amount 25", to keep float formatting
    // out of the comparisons.
    void Amount(float f) { calls.push_back("amount " + std::to_string(static_cast<int>(f * 10))); }
    void Named(const std::string& s) { calls.push_back("named " + s); }
};
// Bindings look methods up by these names, so a method left out here can't be called through one.
REGISTER_COMPONENT(Receiver, SceneComponent) {
    t.Method("Plain", &Receiver::Plain);
    t.Method("Amount", &Receiver::Amount);
    t.Method("Named", &Receiver::Named);
}

struct ButtonScene {
    Engine engine;
    SceneObject* canvas;
    SceneObject* button;
    Receiver* receiver;
    ButtonScene() {
        engine.NewScene("T");
        canvas = MakeCanvas();
        // Centred on (150, 150) and 100 wide and high, so the button covers 100 to 200 both ways.
        button = MakeControl("Button", canvas, {0, 0}, {0, 0}, {150, 150}, {100, 100});
        receiver = engine.CreateObject("Receiver")->AddComponent<Receiver>();
        // One frame runs before any input, so the new objects are already set up when the first
        // press comes.
        engine.RunFrame();
    }
    // Both arguments are filled in every time; `kind` alone decides which one, if any, the method
    // receives.
    MethodBinding Bind(const std::string& method, ArgKind kind) {
        MethodBinding b;
        b.target = receiver->Object();
        b.component = "Receiver";
        b.method = method;
        b.argKind = kind;
        b.floatArg = 2.5f;
        b.stringArg = "fruit";
        return b;
    }
    void Up(Vec2 at) {
        Input& in = engine.GetInput();
        // BeginFrame has to come before the pointer events, so that they belong to the frame that
        // RunFrame then handles.
        in.BeginFrame();
        // The release carries no position of its own, so the pointer is moved first.
        in.PointerMove(at);
        in.PointerRelease();
        engine.RunFrame();
    }
    void Down(Vec2 at) {
        Input& in = engine.GetInput();
        in.BeginFrame();
        in.PointerPress(at);
        engine.RunFrame();
    }
};
}  // namespace

TEST(ControlInput, PointerOverControlCountsActiveRaycastTargetsOnly) {
    ButtonScene s;
    Vec2 on(150, 150), off(400, 400);
    EXPECT_TRUE(Canvas::IsPointOverControl(on));
    EXPECT_FALSE(Canvas::IsPointOverControl(off));
    EXPECT_TRUE(s.engine.pointerOverControl(on));  // the engine's taps ask the canvas
    s.button->GetComponent<UIImage>()->raycastTarget = false;
    EXPECT_FALSE(Canvas::IsPointOverControl(on));
    s.button->GetComponent<UIImage>()->raycastTarget = true;
    // Switching off the control or, further down, the canvas above it must take it out of the hit
    // test, whatever raycastTarget says.
    s.button->SetActive(false);
    EXPECT_FALSE(Canvas::IsPointOverControl(on));
    s.button->SetActive(true);
    s.canvas->SetActive(false);
    EXPECT_FALSE(Canvas::IsPointOverControl(on));
}

TEST(ControlInput, ClickCallsTheBoundMethodWithItsArgument) {
    ButtonScene s;
    auto* b = s.button->AddComponent<UIButton>();
    b->onClick = {s.Bind("Plain", ArgKind::None), s.Bind("Amount", ArgKind::Float),
                  s.Bind("Named", ArgKind::String)};
    s.Down({150, 150});
    EXPECT_TRUE(s.receiver->calls.empty());
    // Not the point of the press but still inside the button: a click needs both on the control,
    // not at one spot. The calls follow the order of the bindings.
    s.Up({160, 140});
    EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"plain", "amount 25", "named fruit"}));
}

TEST(ControlInput, ReleaseElsewhereDoesNotClickButPressCallsOnDown) {
    ButtonScene s;
    auto* b = s.button->AddComponent<UIButton>();
    b->onDown = {s.Bind("Plain", ArgKind::None)};
    b->onClick = {s.Bind("Named", ArgKind::String)};
    s.Down({150, 150});
    EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"plain"}));
    s.Up({600, 600});
    s.Down({600, 600});
    s.Up({150, 150});  // went down elsewhere: no click either
    EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"plain"}));
}

TEST(ControlInput, ABlockerOverTheButtonTakesThePress) {
    ButtonScene s;
    s.button->AddComponent<UIButton>()->onClick = {s.Bind("Plain", ArgKind::None)};
    // Stretched over the whole canvas and created after the button, so it lies in front of it.
    SceneObject* blocker = MakeControl("Blocker", s.canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Fully transparent, yet it still takes the press: what blocks is the raycast target, not what
    // can be seen.
    blocker->GetComponent<UIImage>()->color = {0, 0, 0, 0};
    s.Down({150, 150});
    s.Up({150, 150});
    EXPECT_TRUE(s.receiver->calls.empty());
    blocker->SetActive(false);
    s.Down({150, 150});
    s.Up({150, 150});
    EXPECT_EQ(s.receiver->calls, (std::vector<std::string>{"plain"}));
}

TEST(ControlInput, BadBindingsAreReportedNotCalled) {
    ButtonScene s;
    struct Case {
        std::string method;
        ArgKind kind;
        std::string error;
    };
    const Case cases[] = {{"Missing", ArgKind::None, "has no method \"Missing\""},
                          {"Amount", ArgKind::String, "takes a float, not string"}};
    for (const Case& c : cases) {
        // Invoke returns its error as text instead of throwing, and the argument kind is checked
        // before the call, so the receiver's list stays empty.
        EXPECT_NE(s.Bind(c.method, c.kind).Invoke().find(c.error), std::string::npos) << c.method;
    }
    MethodBinding wrongType = s.Bind("Plain", ArgKind::None);
    wrongType.component = "Camera";
    EXPECT_NE(wrongType.Invoke().find("has no Camera"), std::string::npos);
    EXPECT_TRUE(s.receiver->calls.empty());
}
