#include "engine/seq/SequenceScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/seq/Elapsed.h"

namespace {
SequenceScheduler* g_current = nullptr;

struct Later {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.wake > b.wake;
    }
};
}  // namespace

SequenceScheduler& SequenceScheduler::Current() {
    assert(g_current && "no sequence scheduler is running");
    return *g_current;
}
void SequenceScheduler::SetCurrent(SequenceScheduler* s) {
    g_current = s;
}

uint32_t SequenceScheduler::NewRecord() {
    if (!_free.empty()) {
        uint32_t i = _free.back();
        _free.pop_back();
        return i;
    }
    _records.emplace_back();
    // Room for every record to be free at once, so that finishing one never allocates.
    _free.reserve(_records.capacity());
    return static_cast<uint32_t>(_records.size() - 1);
}

bool SequenceHandle::IsRunning() const {
    return SequenceScheduler::Current().IsRunning(*this);
}

void SequenceHandle::Stop() const {
    SequenceScheduler::Current().Stop(*this);
}

bool SequenceScheduler::IsRunning(const SequenceHandle& h) const {
    return h._record < _records.size() && _records[h._record].live &&
           _records[h._record].startId == h._startId;
}

void SequenceScheduler::Stop(const SequenceHandle& h) {
    if (IsRunning(h)) StopRecord(h._record);
}

SequenceHandle SequenceScheduler::Start(SceneComponent* owner, Sequence seq) {
    Sequence::Handle h = seq.Release();
    if (!h) return {};
    uint32_t index = NewRecord();
    Record& r = _records[index];
    r.handle = h;
    r.owner = owner;
    r.startId = _nextStartId++;
    r.live = true;
    ++r.epoch;
    ++_running;
    h.promise().record = index;
    SequenceHandle handle(index, r.startId);
    Resume(index);
    return handle;
}

void SequenceScheduler::Resume(uint32_t index) {
    Sequence::Handle h = _records[index].handle;
    h.promise().wait = Sequence::WaitKind::None;
    _records[index].stepping = true;
    h.resume();
    // The step may have started sequences: the record list may have moved.
    Record& r = _records[index];
    r.stepping = false;
    if (r.stopRequested || h.done()) Finish(index);
}

// A frame that is running (this sequence's step, or one that started the caller's) is
// destroyed only once it has suspended.
void SequenceScheduler::StopRecord(uint32_t index) {
    if (_records[index].stepping)
        _records[index].stopRequested = true;
    else
        Finish(index);
}

void SequenceScheduler::Finish(uint32_t index) {
    Record& r = _records[index];
    if (!r.live) return;
    r.live = false;
    r.stopRequested = false;
    ++r.epoch;
    Sequence::Handle h = r.handle;
    r.handle = {};
    r.owner = nullptr;
    --_running;
    _free.push_back(index);
    h.destroy();
}

void SequenceScheduler::Schedule(Sequence::Handle h) {
    auto& p = h.promise();
    Record& r = _records[p.record];
    Due d{r.startId, p.record, ++r.epoch};
    switch (p.wait) {
        case Sequence::WaitKind::Seconds:
            _freshTimers.push_back(FreshTimer{Timer{p.wakeTime, p.record, d.epoch}, _frame});
            break;
        case Sequence::WaitKind::Frame:
            _frameWaits.push_back(d);
            break;
        case Sequence::WaitKind::Condition:
            _conditionWaits.push_back(d);
            break;
        case Sequence::WaitKind::None:
            break;
    }
}

void SequenceScheduler::StopAll(SceneComponent* owner) {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        Record& r = _records[i];
        if (r.live && r.owner == owner) StopRecord(i);
    }
}

void SequenceScheduler::StopEverything() {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        if (_records[i].live) Finish(i);
    }
    _timers.clear();
    _freshTimers.clear();
    _frameWaits.clear();
    _conditionWaits.clear();
}

void SequenceScheduler::BeginFrame(double now, uint64_t frame) {
    _now = now;
    _frame = frame;
}

void SequenceScheduler::ResumeDue(double now, uint64_t frame) {
    BeginFrame(now, frame);
    _due.clear();
    auto current = [&](uint32_t rec, uint32_t epoch) {
        return _records[rec].live && _records[rec].epoch == epoch;
    };
    // Timers set in this frame wait for a later one even when their time has come: they
    // join the heap only in the first pass of a later frame, so popping a due timer needs
    // no look at its sequence's frame.
    size_t fresh = 0;
    for (const FreshTimer& f : _freshTimers) {
        if (f.frame < frame) {
            _timers.push_back(f.timer);
            std::push_heap(_timers.begin(), _timers.end(), Later{});
        } else {
            _freshTimers[fresh++] = f;
        }
    }
    _freshTimers.resize(fresh);
    while (!_timers.empty() && _timers.front().wake <= now + kTimeTolerance) {
        std::pop_heap(_timers.begin(), _timers.end(), Later{});
        Timer t = _timers.back();
        _timers.pop_back();
        if (current(t.record, t.epoch))
            _due.push_back(Due{_records[t.record].startId, t.record, t.epoch});
    }
    size_t kept = 0;
    for (auto& d : _frameWaits) {
        if (!current(d.record, d.epoch)) continue;
        if (_records[d.record].handle.promise().waitFrame < frame) {
            _due.push_back(d);
        } else {
            _frameWaits[kept++] = d;
        }
    }
    _frameWaits.resize(kept);
    kept = 0;
    for (size_t i = 0; i < _conditionWaits.size(); ++i) {
        Due d = _conditionWaits[i];
        if (!current(d.record, d.epoch)) continue;
        auto& p = _records[d.record].handle.promise();
        if (p.waitFrame < frame && p.condition()) {
            _due.push_back(d);
        } else {
            _conditionWaits[kept++] = d;
        }
    }
    _conditionWaits.resize(kept);

    // In start order. Sorting plain numbers (the start id over the entry's place) is
    // cheaper than sorting the entries.
    _order.clear();
    for (size_t i = 0; i < _due.size(); ++i)
        _order.push_back(_due[i].startId << kPlaceBits | static_cast<uint64_t>(i));
    std::sort(_order.begin(), _order.end());
    for (uint64_t key : _order) {
        Due d = _due[key & ((uint64_t(1) << kPlaceBits) - 1)];
        if (current(d.record, d.epoch)) Resume(d.record);
    }
}
