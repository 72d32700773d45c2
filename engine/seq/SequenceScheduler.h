#pragma once
#include <cstdint>
#include <vector>

#include "engine/seq/Sequence.h"

// Runs every started sequence. Due sequences resume in the order they were started.
// Seconds waits sit in a timer heap, so a frame costs what is due, not what is running.
class SequenceScheduler {
public:
    // Runs the first step at once; keeps the frame if it did not finish.
    void Start(SceneComponent* owner, Sequence seq);
    void StopAll(SceneComponent* owner);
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
    };
    struct Timer {
        double wake;
        uint64_t startId;
        uint32_t record;
        uint32_t epoch;
    };
    struct Due {
        uint64_t startId;
        uint32_t record;
        uint32_t epoch;
    };
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    uint32_t NewRecord();

    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    std::vector<Timer> _timers;  // min-heap on (wake, startId)
    std::vector<Due> _frameWaits;
    std::vector<Due> _conditionWaits;
    std::vector<Due> _due;
    std::vector<Due> _keep;
    uint64_t _nextStartId = 0;
    size_t _running = 0;
    double _now = 0;
    uint64_t _frame = 0;
    int32_t _resuming = -1;
    bool _resumingStopped = false;
};
