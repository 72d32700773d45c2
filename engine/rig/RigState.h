#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/CallbackList.h"
#include "engine/foundation/SmallBlocks.h"
#include "engine/rig/AnimationEntry.h"
#include "engine/rig/RigData.h"

class RigSkeleton;
class SceneObject;

// Plays named animations on numbered tracks. Update moves time on and records the
// completions and events it crosses; Deliver hands them to the lists in order.
class RigState {
public:
    RigState() = default;
    RigState(const RigState&) = delete;
    RigState& operator=(const RigState&) = delete;

    // Every pass that completes on any track.
    CallbackList<AnimationEntry*> complete;
    // Every keyed event crossed.
    CallbackList<AnimationEntry*, RigEvent*> event;

    // Drops what plays when the rig changes.
    void SetRig(std::shared_ptr<const RigData> rig);
    // The object named in the trace.
    void SetOwner(const SceneObject* owner) { _owner = owner; }

    // Replaces what plays on the track (and what was queued); the replaced entries
    // report nothing more. Unknown names log an error and leave the track empty.
    AnimationEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the current entry; starts at once when the track is empty or its
    // once animation has already completed.
    AnimationEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    AnimationEntry* GetCurrent(int track) const;

    void Update(float seconds);
    // Sets the bones that the current entries key, lower tracks first.
    void Apply(RigSkeleton& skeleton) const;
    void Deliver();

    static constexpr int kMaxTracks = 16;

private:
    struct Track {
        std::shared_ptr<AnimationEntry> current;
        std::deque<std::shared_ptr<AnimationEntry>,
                   SmallBlocks::Allocator<std::shared_ptr<AnimationEntry>>>
            queue;
        bool switching = false;  // the current pass ended; the queue's front starts after its delay
        float switchLeft = 0;
    };
    struct Note {
        std::shared_ptr<AnimationEntry> entry;
        bool isEvent = false;
        RigEvent ev;
    };
    std::shared_ptr<AnimationEntry> MakeEntry(int track, const std::string& name, bool loop,
                                              const char* verb);
    Track* TrackAt(int track, const char* verb);
    void Replace(Track& t);
    void AdvanceTrack(Track& t, float seconds);
    float PlayStep(Track& t, float left);
    void EndPass(Track& t);
    void StartNext(Track& t);
    void NoteEvents(const std::shared_ptr<AnimationEntry>& e, float from, float to, bool passEnd);
    void TraceSet(const AnimationEntry& e, bool queued) const;
    // A reference, so that tracing an event names the owner without copying the name.
    const std::string& OwnerName() const;

    std::shared_ptr<const RigData> _rig;
    const SceneObject* _owner = nullptr;
    // Small blocks throughout: rigs that spawn and play in a steady frame cost no heap trip.
    BlockVector<Track> _tracks;
    BlockVector<Note> _pending;
};
