/*
 * Turns the number keys 1 to 5 into entries 0 to 4 of `scenes` and hands the chosen entry's
 * checkpoint to the LevelRestarter.
 */
#include "game/level/Teleporter.h"

#include "engine/platform/Trace.h"
#include "game/level/ChangeScene.h"
#include "game/level/LevelRestarter.h"

REGISTER_COMPONENT(Teleporter, SceneComponent) {
    t.Field("scenes", &Teleporter::scenes).Required();
    t.Method("Teleport", &Teleporter::Teleport);
}

void Teleporter::Update() {
    static constexpr Key kKeys[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
    const Input& input = Engine::Get().GetInput();
    for (int i = 0; i < 5; ++i)
        if (input.KeyDown(kKeys[i])) Teleport(i);
}

void Teleporter::Teleport(int index) {
    // The range is tested before the slot is read. With three entries, key 4 gives index 3, which
    // fails 3 < 3 and is only logged.
    bool known = index >= 0 && static_cast<size_t>(index) < scenes.size() && scenes[index];
    if (!known) {
        Log(Object()->name + ": Teleporter has no screen change for entry " +
            std::to_string(index));
        return;
    }
    if (LevelRestarter* restarter = LevelRestarter::Instance())
        restarter->Restart(scenes[index]->checkpoint);
    else
        Log(Object()->name + ": Teleporter found no LevelRestarter");
}
