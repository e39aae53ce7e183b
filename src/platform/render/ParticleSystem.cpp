/*
 * Simulates particles in a pool whose first liveCount entries are the live ones, oldest first.
 * OnUpdate hands the frame's time to Advance, which ages and moves the existing particles before
 * it emits, so new ones are not aged by the step that made them. The rate and the bursts both go
 * through Emit, which fills free slots and leaves out what does not fit. Size and color are
 * refreshed at birth and on each step; WorldBounds and Collect just read them.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Scene.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// However short the duration and long the step, one step runs through at most this many cycles.
constexpr int kMaxCyclesPerStep = 64;

float CurveFactor(const KeyCurve& curve, float t) {
    return curve.IsEmpty() ? 1.0f : curve.Evaluate(t);
}

} // namespace

float ValueRange::Pick(Random& random) const {
    return min == max ? min : random.Range(min, max);
}

ParticleSystem::ParticleSystem() {
    pool.resize(kDefaultMaxParticles);
}

// Live particles sit at the front in order of age, so shrinking drops the newest.
void ParticleSystem::SetMaxParticles(int maxParticles) {
    pool.resize(static_cast<size_t>(std::max(maxParticles, 0)));
    liveCount = std::min(liveCount, MaxParticles());
}

void ParticleSystem::Play() {
    // Calling Play while emitting leaves the cycle where it is. After Stop it begins a new cycle,
    // without the fraction of a particle owed from before, and particles still alive stay.
    if (emitting) {
        return;
    }
    playing = true;
    emitting = true;
    playTime = 0.0f;
    rateCarry = 0.0f;
}

void ParticleSystem::Stop() {
    playing = false;
    emitting = false;
}

void ParticleSystem::Clear() {
    liveCount = 0;
}

void ParticleSystem::Emit(int count) {
    // In local space particles start around zero, because DrawnPosition applies the object's
    // transform later.
    const glm::vec3 origin = simulateInWorldSpace ? GetTransform().Position() : glm::vec3(0.0f);
    Random& random = GetScene().random;
    // Taken once before the loop: liveCount grows inside it, so a fresh count each time would end
    // the loop too early.
    const int room = MaxParticles() - liveCount;
    for (int i = 0; i < std::min(count, room); ++i) {
        pool[static_cast<size_t>(liveCount++)] = MakeParticle(random, origin);
    }
}

// The order of the random draws (angle, reach for a circle, lifetime, speed, size) decides what a
// given seed produces, so changing it changes repeated runs. RefreshLook comes last because it
// reads the lifetimes, size and color set before it.
Particle ParticleSystem::MakeParticle(Random& random, glm::vec3 origin) const {
    const float angle = random.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 direction{std::cos(angle), std::sin(angle), 0.0f};
    // The square root spreads the starting points evenly over the circle's area.
    const float reach = shape == EmitterShape::Circle ? shapeRadius * std::sqrt(random.Value()) : 0.0f;
    Particle particle;
    particle.startLifetime = startLifetime.Pick(random);
    particle.remainingLifetime = particle.startLifetime;
    particle.velocity = direction * startSpeed.Pick(random);
    particle.startSize = startSize.Pick(random);
    particle.startColor = startColor;
    particle.position = origin + direction * reach;
    RefreshLook(particle);
    return particle;
}

void ParticleSystem::Advance(float seconds) {
    SimulateParticles(seconds);
    if (emitting) {
        EmitOverTime(seconds);
    }
    if (playing && !emitting && liveCount == 0) {
        playing = false;
    }
}

// Ages and moves every particle; the dead are dropped and the rest close up in their order.
void ParticleSystem::SimulateParticles(float seconds) {
    int kept = 0;
    for (int i = 0; i < liveCount; ++i) {
        Particle& particle = pool[static_cast<size_t>(i)];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) {
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        RefreshLook(particle);
        // kept never exceeds i, so the copy cannot overwrite a particle that is still to be
        // visited.
        if (kept != i) {
            pool[static_cast<size_t>(kept)] = particle;
        }
        ++kept;
    }
    liveCount = kept;
}

void ParticleSystem::RefreshLook(Particle& particle) const {
    // The share of life used up: a lifetime of 4 with 1 left gives 0.75. A lifetime of zero counts
    // as fully aged.
    const float age =
        particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
    const float t = std::clamp(age, 0.0f, 1.0f);
    particle.size = particle.startSize * CurveFactor(sizeOverLifetime, t);
    // Starts again from startColor each time; multiplying the previous alpha would compound the
    // curve from step to step.
    particle.color = particle.startColor;
    particle.color.a *= CurveFactor(alphaOverLifetime, t);
}

// Walks the step through the emission cycles it covers: bursts that fall in each piece, and the rate over
// it. A cycle's last piece includes its end, so a burst at the duration itself still fires.
void ParticleSystem::EmitOverTime(float seconds) {
    float remaining = seconds;
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
        // Not below zero, in case duration was lowered under the current playTime.
        const float cycleLeft = std::max(duration - playTime, 0.0f);
        const bool cycleEnds = remaining >= cycleLeft;
        const float step = cycleEnds ? cycleLeft : remaining;
        // With duration 5 and playTime 4.9, a step of 0.3 is split into 4.9 to 5, end included,
        // and then 0 to 0.2 of the next cycle.
        EmitBursts(playTime, playTime + step, cycleEnds);
        EmitAtRate(step);
        playTime += step;
        remaining -= step;
        if (!cycleEnds) {
            return;
        }
        if (!looping) {
            emitting = false;
            return;
        }
        playTime = 0.0f;
        // A duration of zero gets one pass per step; without this check its bursts at time 0 would
        // fire up to kMaxCyclesPerStep times.
        if (remaining <= 0.0f || duration <= 0.0f) {
            return;
        }
    }
}

void ParticleSystem::EmitBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& burst : bursts) {
        // The end is normally left out, so a burst on the border of two pieces fires once, in the
        // later one: at 0.1 it belongs to 0.1 to 0.2, not to 0 to 0.1.
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::EmitAtRate(float seconds) {
    if (rateOverTime <= 0.0f || seconds <= 0.0f) {
        return;
    }
    // The carry lets low rates work with short steps: 10 per second over 0.016 s adds 0.16, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    rateCarry += rateOverTime * seconds;
    const float whole = std::floor(rateCarry);
    rateCarry -= whole;
    // Capped before the conversion, as a float too large for int has no defined result; more than
    // the pool holds could not be added anyway.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(MaxParticles()))));
}

glm::vec3 ParticleSystem::DrawnPosition(const Particle& particle, const glm::mat4& localToWorld) const {
    return simulateInWorldSpace ? particle.position
                                : glm::vec3(localToWorld * glm::vec4(particle.position, 1.0f));
}

Bounds ParticleSystem::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (liveCount == 0) {
        return Bounds::Around(glm::vec2(transform.Position()));
    }
    const glm::mat4 localToWorld = transform.LocalToWorld();
    Bounds box = Bounds::Around(glm::vec2(DrawnPosition(pool[0], localToWorld)));
    for (const Particle& particle : Particles()) {
        const glm::vec2 center(DrawnPosition(particle, localToWorld));
        // A size curve may go below zero, and the half extent must stay positive for the two
        // corners.
        const glm::vec2 half(std::abs(particle.size) * 0.5f);
        box.Encapsulate(center - half);
        box.Encapsulate(center + half);
    }
    return box;
}

void ParticleSystem::Collect(DrawList& list) const {
    if (liveCount == 0) {
        return;
    }
    const glm::vec4 uv = sprite ? sprite->UvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const Material* material = ActiveMaterial();
    // A sprite's texture wins over the material's, even when the sprite has none.
    const Texture* texture = sprite                ? sprite->texture.get()
                             : material != nullptr ? material->GetTexture("_MainTex").get()
                                                   : nullptr;
    const glm::mat4 localToWorld = simulateInWorldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
    list.Begin(KeyFor(texture));
    for (const Particle& particle : Particles()) {
        const glm::vec3 center = DrawnPosition(particle, localToWorld);
        // Added after the centre is transformed, so the object's rotation and scale move the
        // particles of a local system but do not turn or resize their squares.
        const float half = particle.size * 0.5f;
        const glm::vec4 color = particle.color;
        list.AddQuad({center + glm::vec3(-half, -half, 0.0f), {uv.x, uv.y}, color},
                     {center + glm::vec3(half, -half, 0.0f), {uv.z, uv.y}, color},
                     {center + glm::vec3(half, half, 0.0f), {uv.z, uv.w}, color},
                     {center + glm::vec3(-half, half, 0.0f), {uv.x, uv.w}, color});
    }
}

// If something called Play before this, its cycle goes on, since Play does nothing while emitting.
void ParticleSystem::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void ParticleSystem::OnUpdate() {
    Advance(GetScene().time.deltaTime);
}

} // namespace rimshot
