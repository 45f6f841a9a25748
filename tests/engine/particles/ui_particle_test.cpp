/*
 * Checks a component that plays and stops a stored list of the particle systems below it. The list
 * changes only on RefreshParticles, so systems added later are left alone until the next refresh.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/particles/ui_particle.h"

using namespace engine;

TEST(UIParticle, RefreshGathersTheSystemsBelowAndPlayPlaysThem) {
    Engine engine;
    GameObject* fx = engine.CreateGameObject("BrakeFx");
    UIParticle* ui = fx->AddComponent<UIParticle>();
    EXPECT_TRUE(ui->particles().empty());
    ui->Play();  // nothing gathered: nothing to do

    ParticleSystem* smoke = engine.CreateGameObject("Smoke", fx)->AddComponent<ParticleSystem>();
    GameObject* hidden = engine.CreateGameObject("Sparks", fx);
    // An inactive object must still be gathered, so the refresh may not filter by active state.
    hidden->SetActive(false);
    ParticleSystem* sparks = hidden->AddComponent<ParticleSystem>();
    ui->Play();
    EXPECT_FALSE(smoke->isPlaying());  // added after the last refresh

    ui->RefreshParticles();
    ASSERT_EQ(ui->particles().size(), 2u);
    EXPECT_EQ(ui->particles()[0].Get(), smoke);
    EXPECT_EQ(ui->particles()[1].Get(), sparks);
    ui->Play();
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(ui->isPlaying());

    engine.Destroy(&smoke->gameObject());
    ui->Stop();
    ui->Play();  // the destroyed system is skipped
    // The entry stays in the list and reads as null, so the other systems keep their positions.
    EXPECT_EQ(ui->particles()[0].Get(), nullptr);
    EXPECT_TRUE(sparks->isPlaying());
    engine.Step(0.1f);
    ui->Stop();
    EXPECT_FALSE(ui->isPlaying());
}
