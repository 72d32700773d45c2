#pragma once
#include <cstdint>
#include <vector>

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
// Seconds waits sit in a timer heap, so a frame costs what is due, not what is running.
class SequenceScheduler {
public:
    // Runs the first step at once; keeps the frame if it did not finish.
    SequenceHandle Start(SceneComponent* owner, Sequence seq);
    void StopAll(SceneComponent* owner);
    bool IsRunning(const SequenceHandle& h) const;
    void Stop(const SequenceHandle& h);
    void StopEverything();
    // The frame's clock, set before its first hook: a wait begun anywhere in the frame
    // (a press, a contact, a per-frame hook) counts from this frame's time.
    void BeginFrame(double now, uint64_t frame);
    // Step 5 of the frame.
    void ResumeDue(double now, uint64_t frame);
    size_t RunningCount() const { return _running; }

    // Used by the awaitables.
    void Schedule(Sequence::Handle h);
    double Now() const { return _now; }
    uint64_t Frame() const { return _frame; }
    static SequenceScheduler& Current();
    static void SetCurrent(SequenceScheduler* s);

private:
    struct Record {
        Sequence::Handle handle;
        SceneComponent* owner = nullptr;
        uint64_t startId = 0;
        uint32_t epoch = 0;  // bumps whenever the record is reused or rescheduled
        bool live = false;
        bool stepping = false;       // inside one of its steps (which may nest)
        bool stopRequested = false;  // stopped during that step: ends when it suspends
    };
    struct Timer {
        double wake;
        uint32_t record;
        uint32_t epoch;
    };
    struct FreshTimer {
        Timer timer;
        uint64_t frame;  // when it was set
    };
    struct Due {
        uint64_t startId;
        uint32_t record;
        uint32_t epoch;
    };
    void Resume(uint32_t index);
    void StopRecord(uint32_t index);
    void Finish(uint32_t index);
    uint32_t NewRecord();

    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    // A min-heap on the wake time alone: the due ones are put in start order afterwards.
    std::vector<Timer> _timers;
    std::vector<FreshTimer> _freshTimers;
    std::vector<Due> _frameWaits;
    std::vector<Due> _conditionWaits;
    std::vector<Due> _due;
    std::vector<uint64_t> _order;
    // Bits of a sort key that hold the entry's place in _due: up to 16 million due at once,
    // and start ids below 2^40.
    static constexpr int kPlaceBits = 24;
    uint64_t _nextStartId = 0;
    size_t _running = 0;
    double _now = 0;
    uint64_t _frame = 0;
};
