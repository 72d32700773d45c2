/*
 * Finds the button that answers for an object and runs the calls bound to its press and click.
 * Calls run in list order, and one that returns an error text is logged with its field and index
 * while the later ones still run.
 */
#include "engine/canvas/UIButton.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIButton, SceneComponent) {
    t.Field("interactable", &UIButton::interactable);
    t.Field("onDown", &UIButton::onDown);
    t.Field("onClick", &UIButton::onClick);
    t.Method("Press", &UIButton::Press);
    t.Method("Click", &UIButton::Click);
}

UIButton* UIButton::Above(SceneObject* obj) {
    // A disabled button is passed over in favour of one further up, but an enabled one that is not
    // interactable ends the search with null.
    for (SceneObject* o = obj; o; o = o->Parent())
        if (UIButton* b = o->GetComponent<UIButton>(); b && b->Enabled())
            return b->interactable ? b : nullptr;
    return nullptr;
}

void UIButton::Press() {
    Call(onDown, "onDown");
}
void UIButton::Click() {
    Call(onClick, "onClick");
}

void UIButton::Call(const std::vector<MethodBinding>& bindings, const char* field) {
    // A handler may change the list (or destroy this button): walk a copy.
    std::vector<MethodBinding> calls = bindings;
    for (size_t i = 0; i < calls.size(); ++i) {
        std::string error = calls[i].Invoke();
        if (!error.empty())
            Log("UIButton on \"" + Object()->name + "\": " + field + "/" + std::to_string(i) + "/" +
                error);
    }
}
