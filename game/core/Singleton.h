#pragma once
#include "engine/scene/Engine.h"

// One instance of T across scene loads: the first one created (or found) stays, and a
// duplicate brought in by a later scene destroys its whole object on creation.
template <class T>
class Singleton : public SceneComponent {
public:
    static inline Ref<T> _instance;

    static T* Instance() {
        if (!_instance) _instance = Engine::Get().FindObjectOfType<T>();
        return _instance ? _instance.Get() : nullptr;
    }

    void OnCreate() override {
        T* instance = Instance();
        if (instance && instance->Object() != Object()) {
            Engine::Get().Destroy(Object());
            return;
        }
        if (!instance) _instance = static_cast<T*>(this);
        Engine::Get().DontDestroyOnLoad(Object());
    }
};
