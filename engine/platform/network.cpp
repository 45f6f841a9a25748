/*
 * Holds one process-wide reachability value in an atomic, so threads read and set it without a
 * lock, and lets a scoped object replace it temporarily.
 */
#include "engine/platform/network.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};

}  // namespace

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

NetworkReachability Network::Reachability() { return g_reachability.load(); }

void Network::SetReachability(NetworkReachability reachability) { g_reachability.store(reachability); }

// The exchange reads the old value and sets the new one in a single step. Nested scopes must end
// in reverse order, or an outdated value is restored.
ScopedNetworkReachability::ScopedNetworkReachability(NetworkReachability reachability)
    : previous_(g_reachability.exchange(reachability)) {}

ScopedNetworkReachability::~ScopedNetworkReachability() { g_reachability.store(previous_); }

}  // namespace engine
