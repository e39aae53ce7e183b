#pragma once

#include "platform/anim/AnimationEntry.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Event.h"

#include <array>
#include <memory>
#include <string_view>

namespace rimshot {

// Plays a skeleton's animations on a few tracks and tells when they complete. "Completes" means a
// non-looping entry reached its end (once; it then holds its last pose) or a looping entry finished one
// loop (every loop); an entry replaced before its end never completes.
//
// An AnimationEntry* it returns stays valid until that track is set or cleared again, or the state is
// reset or destroyed. Handlers of OnComplete receive a copy of the entry, so they may set animations,
// reset the state or detach handlers while they run. Main thread only.
class AnimationState {
public:
    static constexpr int kMaxTracks = 4;
    // Loops reported by one Update at most; further loops that fit in one long step are only counted.
    static constexpr int kMaxCompletionsPerUpdate = 8;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1.0f; // multiplies every Update's seconds
    Event<const AnimationEntry&> OnComplete;

    // Replaces what plays on the track (0 .. kMaxTracks − 1) with the named animation, from its start.
    // Returns the new entry, or null after logging an error (unknown name or track; the track keeps
    // what it played).
    AnimationEntry* SetAnimation(int track, std::string_view name, bool loop);
    // What plays on the track, or null.
    AnimationEntry* GetCurrent(int track);
    const AnimationEntry* GetCurrent(int track) const;
    // The entry on the highest track that plays (it shows over the lower ones), or null.
    const AnimationEntry* TopEntry() const;
    void ClearTrack(int track);
    void ClearTracks();
    // Tracks that have been used (the highest set track + 1).
    int TrackCount() const { return trackCount; }

    // Advances every track by deltaSeconds × timeScale and raises OnComplete for what completes.
    void Update(float deltaSeconds);

    // As new, for the given data: no tracks, no handlers, time scale 1.
    void Reset(std::shared_ptr<const SkeletonData> newData);
    const std::shared_ptr<const SkeletonData>& Data() const { return data; }

private:
    struct Track {
        AnimationEntry entry;
        bool playing = false;
        unsigned serial = 0; // changes whenever the track is set or cleared
    };

    bool IsTrackIndex(int track) const { return track >= 0 && track < kMaxTracks; }
    void AdvanceTrack(Track& track, float seconds);
    bool ReportFinishedPasses(Track& track);
    static void FinishPass(AnimationEntry& entry);
    static void SkipFinishedLoops(AnimationEntry& entry);

    std::shared_ptr<const SkeletonData> data;
    std::array<Track, kMaxTracks> tracks{};
    int trackCount = 0;
    bool updating = false;
};

} // namespace rimshot
