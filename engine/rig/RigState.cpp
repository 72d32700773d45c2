/*
 * Turns elapsed time into bone poses and callbacks. Update cuts each track's time at pass ends and
 * queue switches and records what it crossed in _pending; Apply writes the pose at the current
 * pass times without moving them; Deliver empties _pending into the callback lists. Notes share
 * ownership of their entries, so an entry that has left its track lives until its notes are
 * handled, and its replaced flag silences them.
 */
#include "engine/rig/RigState.h"

#include <algorithm>

#include "engine/platform/Trace.h"
#include "engine/rig/RigSkeleton.h"
#include "engine/scene/SceneObject.h"

float AnimationEntry::Duration() const {
    return animation ? animation->duration : 0;
}

namespace {
// Needs at least one key, which the caller checks. Times before the first key or after the last
// take that key's value.
Vec2 Sample(const std::vector<RigKey>& keys, float t) {
    // Searching for the first key strictly after t makes a key at exactly t the left one, so a
    // step key takes effect at its own time.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const RigKey& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const RigKey& k0 = *(next - 1);
    if (k0.step) return k0.value;
    // With 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and the value 12.5.
    float f = (t - k0.time) / (next->time - k0.time);
    return k0.value + (next->value - k0.value) * f;
}

// Values build on the rest pose, not the current one, so when two tracks key the same channel the
// later one overrides instead of adding. Channels without keys are left alone.
void ApplyTimelines(const RigAnimationData& anim, float t, RigSkeleton& skeleton) {
    auto& bones = skeleton.Bones();
    for (const RigBoneTimelines& tl : anim.bones) {
        RigBone& bone = bones[static_cast<size_t>(tl.bone)];
        const RigBoneData& rest = bone.Rest();
        if (!tl.rotate.empty()) bone.SetLocalRotation(rest.rotation + Sample(tl.rotate, t).x);
        if (!tl.translate.empty()) bone.SetLocalPosition(rest.position + Sample(tl.translate, t));
        if (!tl.scale.empty()) {
            Vec2 s = Sample(tl.scale, t);
            bone.SetLocalScale({rest.scale.x * s.x, rest.scale.y * s.y});
        }
    }
}
}  // namespace

void RigState::SetRig(std::shared_ptr<const RigData> rig) {
    if (rig == _rig) return;
    // Entries hold raw pointers into the old rig's animations, so the tracks must let go of them
    // before the rig is released.
    for (Track& t : _tracks) Replace(t);
    _rig = std::move(rig);
}

const std::string& RigState::OwnerName() const {
    static const std::string none;
    return _owner ? _owner->name : none;
}

RigState::Track* RigState::TrackAt(int track, const char* verb) {
    if (track < 0 || track >= kMaxTracks) {
        Log(std::string(verb) + ": track " + std::to_string(track) + " of " + OwnerName() +
            " is outside 0.." + std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    // Growing can move the tracks, so a Track pointer is good only until the next call here.
    if (static_cast<size_t>(track) >= _tracks.size())
        _tracks.resize(static_cast<size_t>(track) + 1);
    return &_tracks[static_cast<size_t>(track)];
}

std::shared_ptr<AnimationEntry> RigState::MakeEntry(int track, const std::string& name, bool loop,
                                                    const char* verb) {
    const RigAnimationData* anim = _rig ? _rig->FindAnimation(name) : nullptr;
    if (!anim) {
        Log(std::string(verb) + ": " + OwnerName() + " has no animation \"" + name + "\"" +
            (_rig ? " in rig \"" + _rig->name + "\"" : std::string(" (no rig)")));
        return nullptr;
    }
    auto e = std::allocate_shared<AnimationEntry>(SmallBlocks::Allocator<AnimationEntry>());
    e->name = name;
    e->track = track;
    e->loop = loop;
    e->animation = anim;
    return e;
}

void RigState::Replace(Track& t) {
    if (t.current) t.current->replaced = true;
    for (auto& q : t.queue) q->replaced = true;
    t.current.reset();
    t.queue.clear();
    // A wait left over from the old entry would cut the new one short and make StartNext read the
    // front of an empty queue.
    t.switching = false;
}

void RigState::TraceSet(const AnimationEntry& e, bool queued) const {
    TraceLine("anim")
        .Str("obj", OwnerName())
        .Int("track", e.track)
        .Str("name", e.name)
        .Bool("loop", e.loop)
        .Bool("queued", queued);
}

AnimationEntry* RigState::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = TrackAt(track, "SetAnimation");
    if (!t) return nullptr;
    Replace(*t);
    t->current = MakeEntry(track, name, loop, "SetAnimation");
    if (t->current) TraceSet(*t->current, false);
    return t->current.get();
}

AnimationEntry* RigState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = TrackAt(track, "AddAnimation");
    if (!t) return nullptr;
    auto e = MakeEntry(track, name, loop, "AddAnimation");
    if (!e) return nullptr;
    e->delay = std::max(delay, 0.0f);
    // A held entry with others waiting behind it is already due to switch, so a new one must go
    // behind them. One that starts at once does not wait for its delay, and the finished entry it
    // displaces is not marked replaced, so its pending completion still arrives.
    bool startNow = !t->current || (t->current->holding && t->queue.empty());
    TraceSet(*e, !startNow);
    if (startNow) {
        t->current = e;
    } else {
        t->queue.push_back(e);
    }
    return e.get();
}

AnimationEntry* RigState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)].current.get();
}

void RigState::Update(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (Track& t : _tracks) AdvanceTrack(t, seconds);
}

void RigState::AdvanceTrack(Track& t, float seconds) {
    // One frame may hold several passes: 0.5 s on a 0.2 s loop plays steps of 0.2, 0.2 and 0.1 and
    // records two completions.
    float left = seconds;
    // A step that uses no time ends the frame, so a zero-length loop completes once.
    while (left > 0 && t.current) {
        float used = PlayStep(t, left);
        if (used <= 0) break;
        left -= used;
    }
}

// Plays the current entry up to the next pass end, queue switch or the end of `left`.
float RigState::PlayStep(Track& t, float left) {
    // StartNext may release this entry, so e must not be used after that call.
    AnimationEntry& e = *t.current;
    float step = left;
    if (t.switching) step = std::min(step, t.switchLeft);
    bool passEnd = false;
    if (!e.holding) {
        float toEnd = e.Duration() - e.passTime;
        passEnd = step >= toEnd;
        if (passEnd) step = toEnd;
        // The end is taken from Duration itself, as a rounded sum could fall just short and miss
        // an event keyed there.
        float to = passEnd ? e.Duration() : e.passTime + step;
        NoteEvents(t.current, e.passTime, to, passEnd);
        e.passTime = to;
    }
    // time runs on through loops and holding, while passTime goes back to 0 with each loop.
    e.time += step;
    if (t.switching) t.switchLeft -= step;
    if (passEnd) EndPass(t);
    // With a delay of 0 the next entry starts at the pass end itself and plays what is left of the
    // frame.
    if (t.switching && t.switchLeft <= 0) StartNext(t);
    return step;
}

void RigState::EndPass(Track& t) {
    AnimationEntry& e = *t.current;
    _pending.push_back(Note{t.current, false, {}});
    if (e.loop)
        e.passTime = 0;
    else
        e.holding = true;
    // A looping entry keeps playing during the wait, and its further pass ends must not start the
    // delay again.
    if (!t.switching && !t.queue.empty()) {
        t.switching = true;
        t.switchLeft = t.queue.front()->delay;
    }
}

void RigState::StartNext(Track& t) {
    t.current = t.queue.front();
    t.queue.pop_front();
    t.switching = false;
}

// Events in [from, to); a pass end takes the events keyed at the very end too.
void RigState::NoteEvents(const std::shared_ptr<AnimationEntry>& e, float from, float to,
                          bool passEnd) {
    for (const RigEvent& ev : e->animation->events) {
        if (ev.time < from) continue;
        // Leaving out the end keeps an event on a step boundary from firing twice: at 0.2 it
        // belongs to the step 0.2 to 0.4, not to 0 to 0.2. Events are sorted by time, so the first
        // one beyond the step ends the search.
        if (ev.time >= to && !(passEnd && ev.time <= to)) break;
        _pending.push_back(Note{e, true, ev});
    }
}

// A finished once animation keeps passTime at its duration, so its end pose goes on being applied.
void RigState::Apply(RigSkeleton& skeleton) const {
    for (const Track& t : _tracks)
        if (t.current) ApplyTimelines(*t.current->animation, t.current->passTime, skeleton);
}

void RigState::Deliver() {
    while (!_pending.empty()) {
        BlockVector<Note> notes;
        // Callbacks may call back into this state, so the loop runs over its own list; notes
        // recorded meanwhile are taken in the next round.
        notes.swap(_pending);
        for (Note& n : notes) {
            // Checked at delivery, so a callback that replaces an entry also silences that entry's
            // later notes in this batch.
            if (n.entry->replaced) continue;
            if (n.isEvent) {
                TraceLine("rig_event").Str("obj", OwnerName()).Str("name", n.ev.name);
                if (!event.Empty()) event.Invoke(n.entry.get(), &n.ev);
            } else {
                TraceLine("anim_done")
                    .Str("obj", OwnerName())
                    .Int("track", n.entry->track)
                    .Str("name", n.entry->name);
                if (!complete.Empty()) complete.Invoke(n.entry.get());
            }
        }
    }
}
