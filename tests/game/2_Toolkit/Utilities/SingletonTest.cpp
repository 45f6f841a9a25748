/*
 * Tests the two singleton bases and the lookup of configs by type. SingletonMono looks for an
 * existing component when Instance() is called and creates an object if there is none, while
 * ManualSingletonMono only remembers the component that was added first and gives null once that
 * one is destroyed. ConfigManager searches its list in order.
 */
#include <gtest/gtest.h>

#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Utilities/ManualSingletonMono.h"
#include "2_Toolkit/Utilities/SingletonMono.h"
#include "support/GameTestFixture.h"

namespace {

class ProbeManager : public SingletonMono<ProbeManager> {
    VS_CLASS(ProbeManager)
public:
    // Tells two copies apart; one made on demand would have 0.
    int tag = 0;
};

class ManualProbe : public ManualSingletonMono<ManualProbe> {
    VS_CLASS(ManualProbe)
};

class BikesAsset : public ConfigCollection {
    VS_CONFIG_COLLECTION(BikesAsset)
public:
    int marker = 0;
};

class CarsAsset : public ConfigCollection {
    VS_CONFIG_COLLECTION(CarsAsset)
};

using SingletonTest = GameTest;

}  // namespace

TEST_F(SingletonTest, InstanceCreatesOneNamedObjectThenReturnsIt) {
    ProbeManager& first = ProbeManager::Instance();
    EXPECT_EQ(first.gameObject().Name(), "[@ProbeManager]");
    EXPECT_EQ(&ProbeManager::Instance(), &first);
    // Had the second call created its own object, there would be two roots.
    EXPECT_EQ(engine.RootObjects().size(), 1u);
}

TEST_F(SingletonTest, InstanceRefindsAfterItsObjectIsDestroyed) {
    engine::GameObject* a = engine.CreateGameObject("a");
    a->AddComponent<ProbeManager>()->tag = 1;
    engine::GameObject* b = engine.CreateGameObject("b");
    b->AddComponent<ProbeManager>()->tag = 2;
    EXPECT_EQ(ProbeManager::Instance().tag, 1);  // first created wins and stays
    EXPECT_EQ(ProbeManager::Instance().tag, 1);
    // Instance() must notice that its object is gone and search again. It finds the copy on b,
    // with tag 2, rather than creating a new one with tag 0.
    engine.Destroy(a);
    EXPECT_EQ(ProbeManager::Instance().tag, 2);
    EXPECT_TRUE(b->GetComponent<ProbeManager>() != nullptr);  // the second copy was never removed
}

TEST_F(SingletonTest, ManualSingletonKeepsTheFirstUntilItIsDestroyed) {
    engine::GameObject* first = engine.CreateGameObject("first");
    ManualProbe* one = first->AddComponent<ManualProbe>();
    engine::GameObject* second = engine.CreateGameObject("second");
    second->AddComponent<ManualProbe>();
    EXPECT_EQ(ManualProbe::Instance(), one);
    // Destroying the copy that is not the instance must leave the remembered one alone; only the
    // end of the first clears it.
    engine.Destroy(second);
    EXPECT_EQ(ManualProbe::Instance(), one);
    engine.Destroy(first);
    EXPECT_EQ(ManualProbe::Instance(), nullptr);
}

TEST_F(SingletonTest, GetConfigFirstMatchOrNothingWithoutLogging) {
    auto firstBikes = std::make_shared<BikesAsset>();
    firstBikes->marker = 1;
    auto secondBikes = std::make_shared<BikesAsset>();
    secondBikes->marker = 2;
    ConfigManager& configs = ConfigManager::Instance();
    // Two assets of one type: the order in the list decides, so marker 1 is returned. CarsAsset is
    // not listed and gives null without a log entry.
    configs._configs = {firstBikes, secondBikes};
    ASSERT_NE(configs.GetConfig<BikesAsset>(), nullptr);
    EXPECT_EQ(configs.GetConfig<BikesAsset>()->marker, 1);
    EXPECT_EQ(configs.GetConfig<CarsAsset>(), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}
