#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/KeyCurve.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <span>
#include <vector>

namespace rimshot {

class Random;

// A float that is picked uniformly between two ends each time it is used; equal ends make a constant
// (and draw no random number).
struct ValueRange {
    float min = 0.0f;
    float max = 0.0f;

    ValueRange() = default;
    // Implicit, so that a constant setting reads `system.startSize = 0.5f`.
    ValueRange(float value) : min(value), max(value) {}
    ValueRange(float min, float max) : min(min), max(max) {}

    float Pick(Random& random) const;
};

// One live particle. Positions and velocities are in world units when the system simulates in world
// space, else in its object's own units. size and color are what is drawn; each step recomputes them
// from startSize and startColor and the lifetime curves.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

// `count` particles at `time` seconds into each cycle of the duration.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// Point: every particle starts at the emitter. Circle: anywhere within the radius. Both send particles
// off in a random direction in the plane (from the circle's centre outward).
enum class EmitterShape { Point, Circle };

// A CPU particle emitter that draws its particles as squares facing the camera (size × size, the sprite
// stretched over each). While playing it emits at a rate and in bursts over its duration (repeating when
// looping); Emit adds particles at once. Particles live out their lifetime even after Stop. The pool is
// allocated when the system is made or its maximum changes, never while it runs. Random choices come from
// the scene's random source, so runs with one seed repeat. Particles() stays valid until the next Emit,
// Advance, Clear or SetMaxParticles.
class ParticleSystem : public Renderer {
public:
    static constexpr int kDefaultMaxParticles = 1000;

    ParticleSystem();

    float duration = 5.0f; // game seconds of one emission cycle
    bool looping = true;
    bool playOnStart = true; // Play() at OnStart
    ValueRange startLifetime{5.0f};
    ValueRange startSpeed{5.0f};
    ValueRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec3 gravity{0.0f};    // acceleration in units per second per second
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Point;
    float shapeRadius = 1.0f;
    // World space: particles stay where they were born when the emitter moves. Local: they move with it.
    bool simulateInWorldSpace = true;
    KeyCurve sizeOverLifetime;      // over 0..1 of each particle's life, multiplies startSize; no keys: 1
    KeyCurve alphaOverLifetime;     // the same for startColor's alpha
    std::shared_ptr<Sprite> sprite; // drawn on each particle; none draws plain squares

    int MaxParticles() const { return static_cast<int>(pool.size()); }
    // Re-allocates the pool; live particles beyond the new maximum are dropped.
    void SetMaxParticles(int maxParticles);

    // Starts emitting from the beginning of the duration, unless it is emitting already.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Adds up to count particles now, at the emitter's current position, after the live ones: right after,
    // the last count of Particles() are the new ones (fewer when the pool is full).
    void Emit(int count);
    // Moves the system on by game seconds: ages and moves the particles, then emits what falls due.
    // OnUpdate calls it with the frame's game time.
    void Advance(float seconds);

    // Between Play() and Stop(); a system that is not looping stops by itself once its duration is over
    // and its last particle has died.
    bool IsPlaying() const { return playing; }
    // Playing and still within its duration (always, when looping).
    bool IsEmitting() const { return emitting; }
    // Has live particles or will emit more.
    bool IsAlive() const { return liveCount > 0 || emitting; }

    int ParticleCount() const { return liveCount; }
    std::span<Particle> Particles() { return {pool.data(), static_cast<size_t>(liveCount)}; }
    std::span<const Particle> Particles() const { return {pool.data(), static_cast<size_t>(liveCount)}; }

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

    void OnStart() override;
    void OnUpdate() override;

private:
    void SimulateParticles(float seconds);
    void RefreshLook(Particle& particle) const;
    void EmitOverTime(float seconds);
    void EmitBursts(float from, float to, bool includeEnd);
    void EmitAtRate(float seconds);
    Particle MakeParticle(Random& random, glm::vec3 origin) const;
    glm::vec3 DrawnPosition(const Particle& particle, const glm::mat4& localToWorld) const;

    std::vector<Particle> pool;
    int liveCount = 0;
    bool playing = false;
    bool emitting = false;
    float playTime = 0.0f;  // seconds into the current cycle
    float rateCarry = 0.0f; // the fraction of a particle the rate owes from earlier steps
};

} // namespace rimshot
