#include "content/sound/SynthesizedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>

namespace rimshot {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Loudest sample of an effect after synthesis; leaves headroom when several overlap.
constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.7f;

using Samples = std::vector<float>;

struct Partial {
    double ratio; // of the note's frequency
    double amplitude;
};

// Shapes a sound from silence back to silence, so that it never starts or ends with a click.
struct Envelope {
    double attack;  // seconds from silence to full level
    double decay;   // seconds for the level to fall to 1/e; 0 holds it
    double length;  // seconds from start to silence
    double release; // seconds of fade at the end of length
};

struct Note {
    double start; // seconds
    double frequency;
    double amplitude;
    Envelope envelope;
};

// What happens to the part of a sound that runs past the buffer's end.
enum class Overrun { Cut, WrapToStart };

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kSynthesisRate));
}

double MidiToHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// 0 at 0, 1 at 1, flat at both ends.
double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Steps an envelope one sample at a time; the decay is a running product rather than an exp per sample.
class EnvelopeGenerator {
public:
    explicit EnvelopeGenerator(const Envelope& envelope)
        : envelope(envelope),
          decayFactor(envelope.decay > 0.0 ? std::exp(-1.0 / (envelope.decay * kSynthesisRate)) : 1.0) {}

    double Next() {
        const double t = static_cast<double>(frame++) / kSynthesisRate;
        const double level = SmoothStep(t / envelope.attack) * decayLevel *
                             SmoothStep((envelope.length - t) / envelope.release);
        decayLevel *= decayFactor;
        return level;
    }

private:
    Envelope envelope;
    double decayFactor;
    double decayLevel = 1.0;
    long frame = 0;
};

// A sine that turns by a fixed angle each sample: a rotation per sample instead of a sin, and still
// precise over seconds in double.
class SineOscillator {
public:
    explicit SineOscillator(double frequency)
        : stepCos(std::cos(kTwoPi * frequency / kSynthesisRate)),
          stepSin(std::sin(kTwoPi * frequency / kSynthesisRate)) {}

    double Next() {
        const double value = sine;
        const double nextCosine = cosine * stepCos - sine * stepSin;
        sine = sine * stepCos + cosine * stepSin;
        cosine = nextCosine;
        return value;
    }

private:
    double stepCos;
    double stepSin;
    double cosine = 1.0;
    double sine = 0.0;
};

void AddAt(Samples& out, long index, double value, Overrun overrun) {
    const long size = static_cast<long>(out.size());
    if (index >= size && overrun == Overrun::WrapToStart) {
        index %= size;
    }
    if (index < size) {
        out[static_cast<size_t>(index)] += static_cast<float>(value);
    }
}

// Adds a steady note made of the given partials.
void AddNote(Samples& out, const Note& note, std::span<const Partial> timbre,
             Overrun overrun = Overrun::Cut) {
    std::vector<SineOscillator> oscillators;
    for (const Partial& partial : timbre) {
        oscillators.emplace_back(note.frequency * partial.ratio);
    }
    EnvelopeGenerator envelope(note.envelope);
    const long first = Frames(note.start);
    const int frames = Frames(note.envelope.length);
    for (int i = 0; i < frames; ++i) {
        double value = 0.0;
        for (size_t p = 0; p < timbre.size(); ++p) {
            value += timbre[p].amplitude * oscillators[p].Next();
        }
        AddAt(out, first + i, note.amplitude * envelope.Next() * value, overrun);
    }
}

// Adds a note whose pitch slides exponentially from the note's frequency to endFrequency.
void AddGlide(Samples& out, const Note& note, double endFrequency, std::span<const Partial> timbre) {
    EnvelopeGenerator envelope(note.envelope);
    const long first = Frames(note.start);
    const int frames = Frames(note.envelope.length);
    double phase = 0.0; // in turns
    for (int i = 0; i < frames; ++i) {
        const double progress = static_cast<double>(i) / frames;
        const double frequency = note.frequency * std::pow(endFrequency / note.frequency, progress);
        double value = 0.0;
        for (const Partial& partial : timbre) {
            value += partial.amplitude * std::sin(kTwoPi * partial.ratio * phase);
        }
        AddAt(out, first + i, note.amplitude * envelope.Next() * value, Overrun::Cut);
        phase += frequency / kSynthesisRate;
    }
}

// White noise through a first difference, which tilts it bright, like grit and glass.
void AddBrightNoise(Samples& out, const Envelope& shape, double amplitude, uint32_t seed) {
    EnvelopeGenerator envelope(shape);
    uint32_t state = seed;
    double previous = 0.0;
    const int frames = Frames(shape.length);
    for (int i = 0; i < frames; ++i) {
        // xorshift32: the same noise on every run and every device.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = state / 2147483647.5 - 1.0;
        AddAt(out, i, amplitude * envelope.Next() * 0.5 * (white - previous), Overrun::Cut);
        previous = white;
    }
}

void ScaleToPeak(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& sample : samples) {
            sample *= gain;
        }
    }
}

SoundClipPtr Finish(std::string name, Samples samples, float peak) {
    ScaleToPeak(samples, peak);
    return SoundClip::Create(std::move(name), kSynthesisRate, std::move(samples));
}

constexpr Partial kChime[] = {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.15}};
// Strong low harmonics: phone speakers barely play the fundamental, so these carry the thud.
constexpr Partial kWarmBuzz[] = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.3}, {4.0, 0.12}};
// Modes of a free bar (1 : 2.76 : 5.40 : 8.93): inharmonic, so it rings like glass.
constexpr Partial kGlass[] = {{1.0, 1.0}, {2.756, 0.5}, {5.404, 0.25}, {8.933, 0.1}};
constexpr Partial kSparkle[] = {{1.0, 1.0}, {2.756, 0.3}};
constexpr Partial kSoftTriangle[] = {{1.0, 1.0}, {2.0, 0.15}, {3.0, 1.0 / 9.0}, {5.0, 1.0 / 25.0}};
constexpr Partial kPure[] = {{1.0, 1.0}};
constexpr Partial kPad[] = {{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.06}};
constexpr Partial kBass[] = {{1.0, 1.0}, {2.0, 0.2}};
constexpr Partial kPluck[] = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};

} // namespace

SoundClipPtr SynthesizeSuccess() {
    Samples out(Frames(0.25));
    // C6 then G6: a rising fifth.
    AddNote(out, {0.0, MidiToHz(84), 0.8, {0.004, 0.08, 0.17, 0.06}}, kChime);
    AddNote(out, {0.07, MidiToHz(91), 1.0, {0.004, 0.09, 0.18, 0.08}}, kChime);
    return Finish("Success", std::move(out), kEffectPeak);
}

SoundClipPtr SynthesizeFail() {
    Samples out(Frames(0.3));
    AddGlide(out, {0.0, 240.0, 1.0, {0.008, 0.12, 0.3, 0.1}}, 120.0, kWarmBuzz);
    return Finish("Fail", std::move(out), kEffectPeak);
}

SoundClipPtr SynthesizeLineBreak() {
    Samples out(Frames(0.6));
    AddBrightNoise(out, {0.001, 0.03, 0.15, 0.06}, 0.9, 0x5EED1234u);
    AddNote(out, {0.0, 2200.0, 0.5, {0.002, 0.1, 0.35, 0.15}}, kGlass);
    // Sparkles falling in pitch and fading, one every 55 ms.
    constexpr double kSparkleHz[] = {4200.0, 3700.0, 3300.0, 2900.0, 2550.0, 2250.0, 1980.0};
    for (int i = 0; i < static_cast<int>(std::size(kSparkleHz)); ++i) {
        const double level = 0.35 * std::pow(0.82, i);
        AddNote(out, {0.04 + 0.055 * i, kSparkleHz[i], level, {0.003, 0.05, 0.22, 0.1}}, kSparkle);
    }
    return Finish("LineBreak", std::move(out), kEffectPeak);
}

SoundClipPtr SynthesizeLevelUp() {
    Samples out(Frames(0.7));
    // C5 E5 G5 C6 E6, the last one left to ring.
    constexpr int kArpeggio[] = {72, 76, 79, 84, 88};
    constexpr int kLast = static_cast<int>(std::size(kArpeggio)) - 1;
    for (int i = 0; i <= kLast; ++i) {
        const Envelope envelope =
            i < kLast ? Envelope{0.004, 0.12, 0.25, 0.1} : Envelope{0.004, 0.2, 0.38, 0.18};
        AddNote(out, {0.08 * i, MidiToHz(kArpeggio[i]), 0.6 + 0.1 * i, envelope}, kSoftTriangle);
    }
    return Finish("LevelUp", std::move(out), kEffectPeak);
}

SoundClipPtr SynthesizeUIButtonClick() {
    Samples out(Frames(0.05));
    AddGlide(out, {0.0, 1400.0, 1.0, {0.0015, 0.008, 0.05, 0.015}}, 700.0, kPure);
    return Finish("UIButtonClick", std::move(out), kEffectPeak);
}

// Four bars at 120 beats a minute, I-vi-IV-V in C: 8 s exactly. Pads, bass and plucks that ring past
// the end are wrapped onto the start, so the last bar flows into the first as it does into any other.
SoundClipPtr SynthesizeMusicLoop() {
    constexpr double kBeat = 0.5;
    constexpr int kBeatsPerBar = 4;
    constexpr double kBar = kBeat * kBeatsPerBar;
    struct Chord {
        int root; // MIDI note of the bass
        int tones[4];
    };
    constexpr Chord kChords[] = {
        {48, {60, 64, 67, 71}}, // Cmaj7
        {45, {57, 60, 64, 67}}, // Am7
        {41, {57, 60, 64, 65}}, // Fmaj7
        {43, {59, 62, 67, 64}}, // G6
    };
    // Chord tones the plucks walk through on each beat of a bar.
    constexpr int kPluckPattern[kBeatsPerBar] = {0, 2, 1, 3};

    Samples out(Frames(kBar * std::size(kChords)));
    for (int bar = 0; bar < static_cast<int>(std::size(kChords)); ++bar) {
        const Chord& chord = kChords[bar];
        const double barStart = kBar * bar;
        for (const int tone : chord.tones) {
            AddNote(out, {barStart, MidiToHz(tone), 0.12, {0.6, 6.0, kBar + 0.6, 0.9}}, kPad,
                    Overrun::WrapToStart);
        }
        AddNote(out, {barStart, MidiToHz(chord.root), 0.3, {0.05, 1.5, kBar, 0.4}}, kBass,
                Overrun::WrapToStart);
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const int tone = chord.tones[kPluckPattern[beat]] + 12;
            AddNote(out, {barStart + kBeat * beat, MidiToHz(tone), 0.14, {0.005, 0.25, 0.9, 0.25}}, kPluck,
                    Overrun::WrapToStart);
        }
    }
    return Finish("Music", std::move(out), kMusicPeak);
}

std::vector<NamedSound> MakeGameSounds() {
    return {
        {"Success", SynthesizeSuccess(), 0.8f},
        {"Fail", SynthesizeFail(), 0.7f},
        {"LineBreak", SynthesizeLineBreak(), 0.9f},
        {"LevelUp", SynthesizeLevelUp(), 0.8f},
        {"UIButtonClick", SynthesizeUIButtonClick(), 0.6f},
    };
}

NamedSound MakeMusicLoop() {
    return {"Music", SynthesizeMusicLoop(), 0.5f};
}

} // namespace rimshot
