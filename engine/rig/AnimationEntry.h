#pragma once
#include <string>

struct RigAnimationData;

// One animation on a track. `time` counts the seconds it has played since it started;
// `passTime` is the position inside the current pass (0 to the duration).
struct AnimationEntry {
    std::string name;
    int track = 0;
    bool loop = false;
    float delay = 0;  // queued entries: seconds to wait after the one before completes
    float time = 0;
    float passTime = 0;
    const RigAnimationData* animation = nullptr;
    // A once animation that completed: it holds its last pose.
    bool holding = false;
    // Taken off its track by SetAnimation; whatever it still had to report is dropped.
    bool replaced = false;

    float Duration() const;
};
