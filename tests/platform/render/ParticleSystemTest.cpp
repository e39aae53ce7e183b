/*
 * Checks how a particle system emits, simulates, bounds and draws its particles, working through
 * its public interface. The fixture owns a scene with one emitter that stays silent until a test
 * configures it. Time then reaches it in one of two ways: directly through the system's own step,
 * or through whole scene frames, which also start the component and apply the time scale. Expected
 * counts follow from step length, rate and lifetime, so changing one of these in a test means
 * working out its numbers again.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;
// Steps of an eighth of a second add up exactly in floats, so cycle ends fall where expected.
constexpr float kStep = 0.125f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// An emitter that does nothing by itself until told: no play at start, no rate, long-lived particles.
ParticleSystem& AddQuietEmitter(Scene& scene) {
    ParticleSystem& system = scene.CreateObject("Emitter").AddComponent<ParticleSystem>();
    system.playOnStart = false;
    system.rateOverTime = 0.0f;
    system.startLifetime = 10.0f;
    system.startSpeed = 1.0f;
    return system;
}

class Particles : public ::testing::Test {
protected:
    Particles() : system(AddQuietEmitter(scene)) {}

    // Steps the component directly without running a scene frame, so a test using this has to call
    // Play or Emit itself first.
    void Advance(int steps) {
        for (int i = 0; i < steps; ++i) {
            system.Advance(kStep);
        }
    }
    // Runs whole scene frames, so the component gets its OnStart and then game time, which is
    // realSeconds multiplied by the scene's time scale.
    void Frames(int count, float realSeconds = kStep) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, realSeconds);
        }
    }
    Transform& EmitterTransform() { return system.Owner().transform; }

    // Must stay declared before the reference below: members are initialised in declaration order,
    // and the emitter is created inside this scene.
    Scene scene;
    ParticleSystem& system;
};

TEST_F(Particles, EmitAppendsAtTheEmittersCurrentPosition) {
    EmitterTransform().SetPosition({1, 2, 0});
    system.Emit(3);
    Advance(1);
    EmitterTransform().SetPosition({5, -1, 0});
    system.Emit(2);
    const auto particles = system.Particles();
    ASSERT_EQ(particles.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        // Born at (1, 2) and moved one step at speed 1 since.
        EXPECT_NEAR(glm::distance(particles[i].position, glm::vec3(1, 2, 0)), kStep, kTolerance);
    }
    // Emission appends, so indices 3 and 4 are the second batch. No step has run since, and they
    // still sit exactly at the emitter's new position.
    for (size_t i = 3; i < 5; ++i) {
        ExpectNear(particles[i].position, {5, -1, 0});
        EXPECT_NEAR(glm::length(particles[i].velocity), 1.0f, kTolerance);
    }
}

TEST_F(Particles, WritesToLiveParticlesRightAfterEmittingTakeEffect) {
    // The game's drops: bigger ones slow down, by a factor the particle's start size decides.
    system.startSize = ValueRange(0.1f, 0.5f);
    system.Emit(4);
    std::vector<glm::vec3> written;
    // Iterating by reference writes into the system's own particles. With start sizes from 0.1 to
    // 0.5 the speed factor lies between 0.9 and 0.5, so a lost write would show up in the
    // positions after the step.
    for (Particle& particle : system.Particles()) {
        particle.velocity *= 1.0f - particle.startSize;
        written.push_back(particle.velocity);
    }
    Advance(1);
    const auto particles = system.Particles();
    for (size_t i = 0; i < particles.size(); ++i) {
        ExpectNear(particles[i].position, written[i] * kStep);
    }
}

TEST_F(Particles, CircleShapeStartsWithinItsRadiusHeadingOutward) {
    system.shape = EmitterShape::Circle;
    system.shapeRadius = 0.5f;
    EmitterTransform().SetPosition({3, 3, 0});
    system.Emit(50);
    for (const Particle& particle : system.Particles()) {
        const glm::vec3 offset = particle.position - glm::vec3(3, 3, 0);
        EXPECT_LE(glm::length(offset), 0.5f + kTolerance);
        // Close to the centre the offset has no dependable direction, so normalising it would
        // prove nothing. Elsewhere the start speed is 1, and a dot product of 1 therefore means
        // the velocity points straight outward.
        if (glm::length(offset) > 1e-3f) {
            EXPECT_NEAR(glm::dot(glm::normalize(offset), particle.velocity), 1.0f, 1e-3f);
        }
    }
}

TEST_F(Particles, AgeMoveUnderGravityAndDieAtTheEndOfTheirLives) {
    system.startSpeed = 0.0f;
    system.gravity = {0, -10, 0};
    // One particle is born at each of x = 0, 1, 2 and 3, with the emitter moving on after each.
    // The second has the 0.25 second lifetime, so x = 1 is the one missing later.
    for (float lifetime : {0.5f, 0.25f, 0.5f, 0.5f}) {
        system.startLifetime = lifetime;
        system.Emit(1);
        EmitterTransform().SetPosition(EmitterTransform().Position() + glm::vec3(1, 0, 0));
    }
    system.Advance(0.25f);
    // The short-lived second one is gone; the others keep their order.
    ASSERT_EQ(system.ParticleCount(), 3);
    const std::vector<float> bornAt{0.0f, 2.0f, 3.0f};
    for (size_t i = 0; i < bornAt.size(); ++i) {
        const Particle& particle = system.Particles()[i];
        EXPECT_NEAR(particle.position.x, bornAt[i], kTolerance);
        EXPECT_NEAR(particle.remainingLifetime, 0.25f, kTolerance);
        EXPECT_NEAR(particle.velocity.y, -2.5f, kTolerance);
        // Velocity is updated before position: -10 × 0.25 gives -2.5, and -2.5 × 0.25 gives
        // -0.625. Moving first would leave y at 0 after this step.
        EXPECT_NEAR(particle.position.y, -0.625f, kTolerance);
    }
    system.Advance(0.25f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, ANonLoopingSystemLivesThroughEmittingThenItsLastParticlesThenStops) {
    system.playOnStart = true;
    system.looping = false;
    system.duration = 1.0f;
    system.rateOverTime = 10.0f;
    system.startLifetime = 0.5f;
    EXPECT_FALSE(system.IsAlive()); // plays from its OnStart, in the first frame

    // The first frame both starts the system and advances it, so its eighth of a second counts
    // towards the duration.
    Frames(1);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());

    Frames(7); // one second: the duration is over, the last particles were just born
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_GT(system.ParticleCount(), 0);

    // Particles born in the eighth frame begin ageing in the ninth. Half a second is four frames,
    // so they survive these three and die in the next one.
    Frames(3);
    EXPECT_TRUE(system.IsAlive());
    Frames(1); // half a second after the last birth
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(Particles, StoppingEndsEmissionButNotTheLiveParticles) {
    system.rateOverTime = 8.0f;
    system.startLifetime = 0.5f;
    system.Play();
    // A rate of 8 gives one particle per step. A particle does not age in the step that bears it,
    // so the first lives through steps 2 to 4 and dies in step 5, the second in step 6.
    Advance(2);
    ASSERT_EQ(system.ParticleCount(), 2);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    Advance(3);
    EXPECT_EQ(system.ParticleCount(), 1); // no new ones; the first has died
    Advance(1);
    EXPECT_FALSE(system.IsAlive());

    system.Play(); // starts over
    Advance(1);
    EXPECT_EQ(system.ParticleCount(), 1);
}

TEST_F(Particles, ClearRemovesTheLiveParticles) {
    system.Emit(4);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, FollowsGameTimeInItsUpdate) {
    system.rateOverTime = 8.0f;
    system.Play();
    scene.time.timeScale = 0.5f;
    // Four frames of 0.25 real seconds at half speed make 0.5 game seconds, and 0.5 × 8 is 4
    // particles. Their lifetime of 10 seconds keeps deaths out of the count.
    Frames(4, 0.25f); // half a second of game time
    EXPECT_EQ(system.ParticleCount(), 4);
    scene.time.timeScale = 0.0f;
    Frames(4, 0.25f);
    EXPECT_EQ(system.ParticleCount(), 4);
}

// One row of the burst table: how many steps to run and how many particles must have been emitted
// by then. The fixture's 10 second lifetime outlasts the longest run of 2.5 seconds, so the live
// count equals the emitted count.
struct BurstCase {
    const char* name;
    bool looping;
    int steps;
    int emitted;
};

class Bursts : public Particles, public ::testing::WithParamInterface<BurstCase> {};

// Bursts of 3 at the start, 2 halfway and 1 at the very end of a one-second cycle.
TEST_P(Bursts, FireOncePerCycleAtTheirTimes) {
    system.duration = 1.0f;
    system.looping = GetParam().looping;
    system.bursts = {{0.0f, 3}, {0.5f, 2}, {1.0f, 1}};
    system.Play();
    Advance(GetParam().steps);
    EXPECT_EQ(system.ParticleCount(), GetParam().emitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, Bursts,
    ::testing::Values(BurstCase{"FirstStep", false, 1, 3}, BurstCase{"BeforeHalfway", false, 4, 3},
                      BurstCase{"AfterHalfway", false, 5, 5}, BurstCase{"AtTheEnd", false, 8, 6},
                      BurstCase{"LongAfterTheEnd", false, 20, 6},
                      BurstCase{"LoopingIntoTheSecondCycle", true, 9, 9},
                      BurstCase{"LoopingTwoCycles", true, 16, 12}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

// Leaves looping at its default, which the result needs to be on: two cycles of 3 + 2 + 1 make 12.
// A step longer than a cycle must walk through each cycle rather than fire its bursts once.
TEST_F(Particles, OneLongStepCoversEveryCycleItSpans) {
    system.duration = 1.0f;
    system.bursts = {{0.0f, 3}, {0.5f, 2}, {1.0f, 1}};
    system.Play();
    system.Advance(2.0f);
    EXPECT_EQ(system.ParticleCount(), 12);
}

TEST_F(Particles, RateEmitsItsFractionsOverTime) {
    system.rateOverTime = 10.0f; // 1.25 a step
    system.Play();
    Advance(1);
    EXPECT_EQ(system.ParticleCount(), 1);
    // The 0.25 left over from the first step must carry on: eight steps of 1.25 make 10, whereas
    // dropping the fraction each time would give 8.
    Advance(7);
    EXPECT_EQ(system.ParticleCount(), 10);
}

TEST_F(Particles, ThePoolNeverGrowsBeyondItsMaximum) {
    system.SetMaxParticles(5);
    // Taken after the maximum is set and before anything is emitted, so the later comparison also
    // catches storage that is replaced while filling up.
    const Particle* storage = system.Particles().data();
    system.Emit(3);
    // Only two places are left, so two of these four are dropped and the live particles stay.
    system.Emit(4);
    EXPECT_EQ(system.ParticleCount(), 5);
    system.rateOverTime = 100.0f;
    system.Play();
    Advance(10);
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_EQ(system.MaxParticles(), 5);
    EXPECT_EQ(system.Particles().data(), storage); // the same storage all along

    // Lowering the maximum below the live count discards the surplus at once.
    system.SetMaxParticles(2);
    EXPECT_EQ(system.ParticleCount(), 2);
}

TEST(ParticleRandomness, FollowsTheScenesSeed) {
    auto velocities = [](uint64_t seed) {
        Scene scene;
        scene.random.SetSeed(seed);
        ParticleSystem& system = AddQuietEmitter(scene);
        system.shape = EmitterShape::Circle;
        system.startSize = ValueRange(0.1f, 1.0f);
        system.Emit(8);
        std::vector<float> values;
        for (const Particle& particle : system.Particles()) {
            // These three values cover direction, position within the circle and size, so a random
            // draw that bypassed the scene's generator would break the exact equality of two runs
            // with one seed.
            values.insert(values.end(), {particle.velocity.x, particle.position.y, particle.startSize});
        }
        return values;
    };
    EXPECT_EQ(velocities(42), velocities(42));
    EXPECT_NE(velocities(42), velocities(43));
}

class SimulationSpace : public Particles, public ::testing::WithParamInterface<bool> {};

TEST_P(SimulationSpace, DecidesWhetherParticlesMoveWithTheEmitter) {
    const bool worldSpace = GetParam();
    system.simulateInWorldSpace = worldSpace;
    system.startSpeed = 0.0f;
    system.startSize = 0.5f;
    EmitterTransform().SetPosition({2, 0, 0});
    system.Emit(1);
    EmitterTransform().SetPosition({5, 0, 0});
    const Bounds bounds = system.WorldBounds();
    // In world space the particle stays where it was born, at x = 2. Otherwise it follows the
    // emitter to x = 5. Bounds include the particle's size, hence a width of 0.5 and not a point.
    EXPECT_NEAR(bounds.Center().x, worldSpace ? 2.0f : 5.0f, kTolerance);
    EXPECT_NEAR(bounds.Size().x, 0.5f, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Spaces, SimulationSpace, ::testing::Bool());

TEST_F(Particles, WithoutParticlesBoundsAreTheEmittersPosition) {
    EmitterTransform().SetPosition({-1, 4, 0});
    const Bounds bounds = system.WorldBounds();
    EXPECT_EQ(bounds.min, glm::vec2(-1, 4));
    EXPECT_EQ(bounds.max, glm::vec2(-1, 4));
}

TEST_F(Particles, DrawsASquarePerParticleFadingAndShrinkingOverItsLife) {
    system.startSpeed = 0.0f;
    system.startLifetime = 1.0f;
    system.startSize = 2.0f;
    system.startColor = {1, 0.5f, 0, 1};
    // The last two numbers of each key match the slope between the keys, -1 here and -0.5 below,
    // so both curves run straight. Halfway through life they give 0.5 for alpha and 0.75 for size.
    system.alphaOverLifetime = KeyCurve{{0, 1, -1, -1}, {1, 0, -1, -1}};
    system.sizeOverLifetime = KeyCurve{{0, 1, -0.5f, -0.5f}, {1, 0.5f, -0.5f, -0.5f}};
    system.Emit(2);
    system.Advance(0.5f);
    DrawList list;
    system.Collect(list);
    ASSERT_EQ(list.Vertices().size(), 8u);
    for (const DrawVertex& v : list.Vertices()) {
        EXPECT_NEAR(std::abs(v.position.x), 0.75f, kTolerance); // 2 × 0.75 across, about the origin
        EXPECT_NEAR(std::abs(v.position.y), 0.75f, kTolerance);
        EXPECT_NEAR(v.color.a, 0.5f, kTolerance);
        EXPECT_NEAR(v.color.g, 0.5f, kTolerance);
    }
    ASSERT_EQ(system.ParticleCount(), 2);
    // The current size is recomputed from the start size, 2 × 0.75 = 1.5, and the start size
    // itself must stay untouched or the shrinking would compound from step to step.
    EXPECT_NEAR(system.Particles()[0].size, 1.5f, kTolerance);
    EXPECT_NEAR(system.Particles()[0].startSize, 2.0f, kTolerance);
}

} // namespace
} // namespace rimshot
