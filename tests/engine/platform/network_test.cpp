/*
 * Checks that network reachability starts as local network and that a scoped override lasts only
 * for its block, with nested overrides falling back to the value around them.
 */
#include "engine/platform/network.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NetworkTest, DefaultsToLocalNetworkAndScopedValueIsRestored) {
    // Reachability is shared by the whole program, so this holds only if earlier tests restored
    // it.
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    {
        ScopedNetworkReachability offline(NetworkReachability::NotReachable);
        EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
        {
            ScopedNetworkReachability carrier(NetworkReachability::ReachableViaCarrierDataNetwork);
            EXPECT_EQ(ToString(Network::Reachability()), "ReachableViaCarrierDataNetwork");
        }
        EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    }
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
