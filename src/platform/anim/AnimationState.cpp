/*
 * Keeps one entry per track in a fixed array and moves each forward by the scaled time step.
 * Update passes each playing track to AdvanceTrack, which adds the time, reports finished passes
 * one by one and then folds any remaining whole loops into the count. Handlers may set or clear
 * tracks in the middle of this, so each track carries a serial that changes on every such call,
 * and the update compares serials to notice that an entry is no longer the one it started with.
 */
#include "platform/anim/AnimationState.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace rimshot {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data(std::move(data)) {}

AnimationEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!IsTrackIndex(track)) {
        Log::Error("Animation track " + std::to_string(track) + " does not exist (tracks 0 to " +
                   std::to_string(kMaxTracks - 1) + ").");
        return nullptr;
    }
    // Both lookups finish before the slot is touched, which is what lets a failed call leave the
    // track playing.
    const NamedAnimation* animation = data ? data->FindAnimation(name) : nullptr;
    if (animation == nullptr) {
        const std::string skeleton = data ? "\"" + data->name + "\"" : "(no skeleton data)";
        Log::Error("Animation \"" + std::string(name) + "\" not found in skeleton " + skeleton + ".");
        return nullptr;
    }
    Track& slot = tracks[static_cast<size_t>(track)];
    slot.entry = AnimationEntry{};
    slot.entry.loop = loop;
    slot.entry.animation = animation;
    // Copied, so a later change of the length in the skeleton data reaches only entries set
    // afterwards.
    slot.entry.duration = animation->duration;
    slot.entry.track = track;
    slot.playing = true;
    ++slot.serial;
    trackCount = std::max(trackCount, track + 1);
    return &slot.entry;
}

AnimationEntry* AnimationState::GetCurrent(int track) {
    return const_cast<AnimationEntry*>(std::as_const(*this).GetCurrent(track));
}

const AnimationEntry* AnimationState::GetCurrent(int track) const {
    if (!IsTrackIndex(track) || !tracks[static_cast<size_t>(track)].playing) {
        return nullptr;
    }
    return &tracks[static_cast<size_t>(track)].entry;
}

const AnimationEntry* AnimationState::TopEntry() const {
    for (int track = trackCount - 1; track >= 0; --track) {
        if (const AnimationEntry* entry = GetCurrent(track)) {
            return entry;
        }
    }
    return nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (!IsTrackIndex(track)) {
        return;
    }
    Track& slot = tracks[static_cast<size_t>(track)];
    slot.entry = AnimationEntry{};
    slot.playing = false;
    ++slot.serial;
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < kMaxTracks; ++track) {
        ClearTrack(track);
    }
    trackCount = 0;
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> newData) {
    // Tracks are cleared first because their entries point at animations inside the old data,
    // which the assignment below may free.
    ClearTracks();
    OnComplete.Clear();
    timeScale = 1.0f;
    data = std::move(newData);
}

// Entries set by a completion handler during this update start with the next one.
void AnimationState::Update(float deltaSeconds) {
    if (updating) {
        Log::Error("An animation state cannot be updated from its own completion handler.");
        return;
    }
    // Clamped at 0, so a negative step or time scale holds the animation still and never rewinds
    // it.
    const float seconds = std::max(0.0f, deltaSeconds * timeScale);
    // Covers all the tracks, used or not, because a handler can raise trackCount during the loop.
    // If track 0's handler sets an unused track 2, the loop reaches it, but its serial differs
    // from the saved one and it is passed over.
    std::array<unsigned, kMaxTracks> serials{};
    for (size_t i = 0; i < tracks.size(); ++i) {
        serials[i] = tracks[i].serial;
    }
    updating = true;
    for (int track = 0; track < trackCount; ++track) {
        const auto index = static_cast<size_t>(track);
        if (tracks[index].serial == serials[index]) {
            AdvanceTrack(tracks[index], seconds);
        }
    }
    updating = false;
}

void AnimationState::AdvanceTrack(Track& track, float seconds) {
    if (!track.playing) {
        return;
    }
    AnimationEntry& entry = track.entry;
    if (entry.complete) {
        if (!entry.loop) {
            return; // holds its last pose
        }
        // Looping again after it had ended: the finished pass counts as a loop.
        entry.complete = false;
        entry.passTime = 0.0f;
        // Keeps TrackTime steady over the restart: for a 2 second animation, 0 * 2 + 2 becomes 1 *
        // 2 + 0.
        ++entry.loopCount;
    }
    entry.passTime += seconds;
    if (ReportFinishedPasses(track)) {
        SkipFinishedLoops(entry);
    }
}

// Reports every pass that has ended, each with its own event; false once a handler replaced the entry.
bool AnimationState::ReportFinishedPasses(Track& track) {
    // SetAnimation writes into the same slot, so the reference below would silently show the new
    // entry; only the serial tells them apart.
    const unsigned serial = track.serial;
    AnimationEntry& entry = track.entry;
    for (int reported = 0; reported < kMaxCompletionsPerUpdate; ++reported) {
        const bool passEnded = entry.passTime >= entry.duration;
        // An animation without length completes once per update, not endlessly.
        const bool alreadyReportedEmptyPass = reported > 0 && entry.duration <= 0.0f;
        if (!passEnded || alreadyReportedEmptyPass) {
            return true;
        }
        // Done before the event, so that handlers see the new loop count or the complete flag,
        // both in their copy and through GetCurrent.
        FinishPass(entry);
        const AnimationEntry completed = entry;
        OnComplete.Invoke(completed);
        if (track.serial != serial) {
            return false;
        }
        // A completed entry has passTime equal to duration and would count as ended again on the
        // next round.
        if (entry.complete) {
            return true;
        }
    }
    return true;
}

void AnimationState::FinishPass(AnimationEntry& entry) {
    if (entry.loop) {
        ++entry.loopCount;
        // The surplus carries into the next pass: 1.2 seconds into a 1 second loop leaves 0.2.
        entry.passTime = entry.duration > 0.0f ? entry.passTime - entry.duration : 0.0f;
    } else {
        entry.passTime = entry.duration;
        entry.complete = true;
    }
}

void AnimationState::SkipFinishedLoops(AnimationEntry& entry) {
    // An entry can be both looping and complete when a handler turns loop on just after its end;
    // AdvanceTrack restarts it on the next update.
    if (!entry.loop || entry.complete || entry.duration <= 0.0f || entry.passTime < entry.duration) {
        return;
    }
    // For a 0.5 second loop and a step of 5.25 seconds, eight reported passes leave 1.25. Two more
    // loops are counted here, giving 10 in all and 0.25 seconds into the next.
    const float loops = std::floor(entry.passTime / entry.duration);
    entry.loopCount += static_cast<int>(loops);
    entry.passTime -= loops * entry.duration;
}

} // namespace rimshot
