/*
 * Runs particle systems through play, stop, clear and time steps and checks how many particles are
 * alive after each. Time moves in two ways: Simulate passes one explicit step to a system, while
 * RunFrames drives the whole engine's clock. The fixture owns a fresh Engine for each test, and
 * its Make helper attaches a system to a new game object in that engine. Expected counts come from
 * a rate of 10 particles per second unless a test sets its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const char* name = "Fx", GameObject* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->AddComponent<ParticleSystem>();
    }
    Engine engine;
};

}  // namespace

TEST_F(ParticleTest, SimulationSpeedIsKeptAsGivenAndOnlyPositiveSpeedsAdvance) {
    ParticleSystem* fx = Make();
    fx->main.startLifetime = 10.f;
    fx->Play();
    struct Case {
        float speed;
        int expectedAfterOneSecond;  // rate 10 per second
    };
    // Speed scales the step, so one second at speed 2 emits 2 x 10 = 20 particles. The 10 s
    // lifetime outlasts these steps, so nothing expires and the count equals what was emitted.
    for (const Case& c : {Case{1.f, 10}, Case{2.f, 20}, Case{0.5f, 5}, Case{0.f, 0}, Case{-2.f, 0}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.speed);
        fx->Clear(false);
        fx->main.simulationSpeed = c.speed;
        const float before = fx->time();
        fx->Simulate(1.f);
        EXPECT_EQ(fx->particleCount(), c.expectedAfterOneSecond);
        if (!std::isnan(c.speed)) {
            EXPECT_EQ(fx->main.simulationSpeed, c.speed);
        }
        // Negating the comparison puts NaN in the group that must not advance, because any
        // ordering test against NaN is false.
        if (!(c.speed > 0.f)) {
            EXPECT_EQ(fx->time(), before);
        }
    }
    ParticleSystem::MainModule* module = &fx->main;  // the way states keep the block
    module->simulationSpeed = -0.25f;
    EXPECT_EQ(fx->main.simulationSpeed, -0.25f);
}

TEST_F(ParticleTest, PlayAndStopFollowTheFrameClock) {
    ParticleSystem* fx = Make();
    fx->main.startLifetime = 0.5f;
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isStopped());
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    engine.RunFrames(4, 0.25f);  // 1 s of frames: 10 emitted, those older than 0.5 s gone
    EXPECT_GT(fx->particleCount(), 0);
    // Half a second of lifetime at 10 per second leaves about 5 alive; the bound of 6 allows for
    // one at the edge of a frame.
    EXPECT_LE(fx->particleCount(), 6);

    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->IsAlive());  // the last particles live out their lifetime
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());

    fx->Play();
    // With the particles cleared there is nothing left to wait for, so the system counts as
    // stopped at once.
    fx->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleTest, ANonLoopingEffectEndsAfterItsCycleAndLastParticle) {
    ParticleSystem* fx = Make();
    fx->main.loop = false;
    fx->main.duration = 1.f;
    fx->main.startLifetime = 0.5f;
    fx->emission.burstCount = 3;
    fx->Play();
    // The burst goes out in Play itself, before any time has passed.
    EXPECT_EQ(fx->particleCount(), 3);
    fx->Simulate(1.25f);  // the cycle ends inside this step: only its first second emits
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());
    // The three burst particles have outlived their 0.5 s, which leaves the ten emitted by the
    // rate during the one-second cycle.
    EXPECT_EQ(fx->particleCount(), 10);
    fx->Simulate(0.5f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleTest, PopulationIsCappedAndHugeStepsStaySane) {
    ParticleSystem* fx = Make();
    fx->main.maxParticles = 25;
    fx->main.startLifetime = 1e30f;
    fx->emission.rateOverTime = 3e38f;
    fx->Play();
    // Rate times step is too large for a float here, yet the count must end at the cap and the
    // clock must stay finite.
    fx->Simulate(3e38f);
    EXPECT_EQ(fx->particleCount(), 25);
    EXPECT_TRUE(std::isfinite(fx->time()));
    // A negative cap behaves as zero instead of turning into a huge unsigned limit.
    fx->main.maxParticles = -5;
    fx->Clear(false);
    fx->Simulate(1.f);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleTest, PlayWithChildrenReachesEverySystemBelow) {
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Child", &root->gameObject());
    ParticleSystem* grandchild = Make("Grandchild", &child->gameObject());
    // The child is inactive before Play, so the walk down the hierarchy must neither skip inactive
    // objects nor stop at them.
    child->gameObject().SetActive(false);
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    child->Play(false);  // already playing: carries on
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleTest, PlayOnAwake) {
    GameObject* go = engine.CreateGameObject("Fx");
    {
        // The flag is set after AddComponent has returned, so it can only take effect if waking
        // waits until this scope closes.
        Engine::BuildScope scope(engine);
        go->AddComponent<ParticleSystem>()->main.playOnAwake = true;
    }
    EXPECT_TRUE(go->GetComponent<ParticleSystem>()->isPlaying());
}
