#include "engine/scene/Engine.h"

int main() {
    Engine engine;
    engine.NewScene("Empty");
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    return 0;
}
