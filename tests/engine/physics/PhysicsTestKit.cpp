/*
 * Registers ContactLog with the engine and joins callback kind and other tag into the strings that
 * Count compares whole.
 */
#include "tests/engine/physics/PhysicsTestKit.h"

#include <algorithm>

REGISTER_COMPONENT(ContactLog, SceneComponent) {}

int ContactLog::Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

void ContactLog::Add(const char* kind, const Contact& c) {
    events.push_back(std::string(kind) + ":" + c.OtherTag());
}
