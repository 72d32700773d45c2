#pragma once
#include <string>

#include "engine/scene/SceneComponent.h"

class DonateLink;
class UIText;

// Stands between the Donate button and its link: the players are children, so the link
// opens only for someone who can read a sum written out in words ("thirty-four plus
// twenty-one") and tap its two-digit answer on a number pad. A wrong answer closes the
// check; the next try asks another sum.
class GrownUpCheck : public SceneComponent {
public:
    COMPONENT_TYPE(GrownUpCheck)
    Ref<DonateLink> link;
    Ref<SceneObject> panel;  // the check, shown over the screen while it is open
    Ref<UIText> question;
    Ref<UIText> answer;  // the digits tapped so far
    // "{a}" and "{b}" stand for the two numbers, in words.
    std::string englishQuestion = "For grown-ups: what is {a} plus {b}?";
    std::string spanishQuestion = "Para adultos: ¿cuánto es {a} más {b}?";

    void Start() override;
    // Bound to the Donate button: asks a new sum.
    void Open();
    // Bound to the number pad's keys.
    void Digit(int digit);
    void Close();
    bool IsOpen() const { return _open; }
    int Answer() const { return _a + _b; }

    // A number from 0 to 99 in words, in English or in Spanish.
    static std::string InWords(int n, bool spanish);

private:
    void ShowAnswer();
    int _a = 0;
    int _b = 0;
    std::string _typed;
    bool _open = false;
};
