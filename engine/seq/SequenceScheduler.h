#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/foundation/Entity.h"
#include "engine/seq/Sequence.h"

// One started sequence: stops it, tells whether it still runs, and can be awaited
// (`co_await handle` resumes in the first sequence pass after it has ended). A default
// handle names no sequence. Handles belong to the running engine's scheduler.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    // Ends the sequence without running further steps; from inside its own step, it ends
    // when that step suspends.
    void Stop() const;
    WaitUntil operator co_await() const {
        SequenceHandle self = *this;
        return WaitUntil([self] { return !self.IsRunning(); });
    }

private:
    friend class SequenceScheduler;
    SequenceHandle(uint32_t record, uint64_t startId) : _record(record), _startId(startId) {}
    uint32_t _record = UINT32_MAX;
    uint64_t _startId = 0;
};

// Runs every started sequence. Due sequences resume in the order they were started.
// A seconds wait is filed under the frame in which it ends, so a frame costs what is due,
// not what is running.
class SequenceScheduler {
public:
    SequenceScheduler() { _slots.fill(kNone); }
    // Runs the first step at once; keeps the frame if it did not finish.
    SequenceHandle Start(const Entity* owner, Sequence seq);
    // Costs what the owner runs, not what every owner runs: a scene that goes stops each
    // of its components' sequences.
    void StopAll(const Entity* owner);
    bool IsRunning(const SequenceHandle& h) const;
    void Stop(const SequenceHandle& h);
    void StopEverything();
    // The frame's clock, set before its first hook: a wait begun anywhere in the frame
    // (a press, a contact, a per-frame hook) counts from this frame's time. Frames count
    // up by one, and `now` is `frame` times `frameTime`: that is how a wait knows its
    // last frame in advance.
    void BeginFrame(double now, uint64_t frame, double frameTime);
    // Step 5 of the frame.
    void ResumeDue();
    size_t RunningCount() const { return _running; }

    // Used by the awaitables.
    void Schedule(Sequence::Handle h);
    double Now() const { return _now; }
    uint64_t Frame() const { return _frame; }
    static SequenceScheduler& Current();
    static void SetCurrent(SequenceScheduler* s);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Record {
        Sequence::Handle handle;
        uint64_t startId = 0;
        uint32_t epoch = 0;  // bumps whenever the record is reused or rescheduled
        // The next in its wheel slot's list while a seconds wait of it is filed there. The
        // lists run one way, so no wait is taken out of one alone: a filed record that
        // ends stays out of the free list until its slot is taken.
        uint32_t nextInSlot = kNone;
        bool filed = false;
        bool live = false;
        bool stepping = false;       // inside one of its steps (which may nest)
        bool stopRequested = false;  // stopped during that step: ends when it suspends
    };
    // Who runs a record, beside it rather than in it: only starting and stopping look,
    // and the frame's pass over the records stays small. An owner's live records are
    // listed both ways through these, from the first kept under the owner's entity slot;
    // the slot is kept because a record may end after its owner has gone.
    struct Ownership {
        const Entity* owner = nullptr;
        uint32_t slot = kNone;
        uint32_t prev = kNone;
        uint32_t next = kNone;
    };
    // A wait as listed: stale once its record's epoch has moved on.
    struct Due {
        uint64_t startId;
        uint32_t record;
        uint32_t epoch;
    };
    struct LaterTimer {
        uint64_t frame;  // in which the wait ends
        Due due;
    };
    void Resume(uint32_t index);
    void StopRecord(uint32_t index);
    void Finish(uint32_t index);
    uint32_t NewRecord();
    void LinkToOwner(uint32_t index);
    void UnlinkFromOwner(uint32_t index);
    bool IsCurrent(const Due& d) const {
        return _records[d.record].live && _records[d.record].epoch == d.epoch;
    }
    uint64_t EndFrame(double wakeTime, uint64_t waitFrame) const;
    void File(const Due& d, uint64_t endFrame);
    void Link(uint32_t index, uint64_t slot);
    void TakeSlot(uint64_t slot, std::vector<Due>& into);
    void Replan();
    void TakeTimers();
    void BringNear();

    std::vector<Record> _records;
    std::vector<Ownership> _ownership;  // one per record
    std::vector<uint32_t> _free;
    // Per entity slot, the first live record of the owner in it; kNone for none.
    std::vector<uint32_t> _ownerFirst;
    // The records StopAll is stopping, in record order; calls nested in a stop (a sequence
    // frame's destructors) use the room past their caller's.
    std::vector<uint32_t> _stopping;
    // Waits that end within the next kWheelFrames frames, listed through their records
    // under the frame they end in (slot frame % kWheelFrames), so that filing one never
    // allocates; the rest wait in a min-heap on that frame.
    static constexpr uint64_t kWheelFrames = 256;
    std::array<uint32_t, kWheelFrames> _slots;
    std::vector<LaterTimer> _later;
    uint64_t _wheelFrame = 0;  // the first frame whose slot is still to be taken
    std::vector<Due> _frameWaits;
    std::vector<Due> _conditionWaits;
    std::vector<Due> _due;
    std::vector<Due> _spare;  // room for sorting the due and for replanning
    uint64_t _nextStartId = 0;
    size_t _running = 0;
    double _now = 0;
    uint64_t _frame = 0;
    // The frame time the wheel is planned with; none until the first frame.
    double _frameTime = 0;
};
