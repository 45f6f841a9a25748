#pragma once

#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view ToString(NetworkReachability reachability);

// How the device reaches the network, as the game sees it. Nothing probes the real network:
// the value is set by the front end, tests and scripts. Safe from any thread.
class Network {
public:
    // ReachableViaLocalAreaNetwork until set.
    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
};

// Sets the reachability for its lifetime and puts the previous value back.
class ScopedNetworkReachability {
public:
    explicit ScopedNetworkReachability(NetworkReachability reachability);
    ~ScopedNetworkReachability();
    ScopedNetworkReachability(const ScopedNetworkReachability&) = delete;
    ScopedNetworkReachability& operator=(const ScopedNetworkReachability&) = delete;

private:
    NetworkReachability previous_;
};

}  // namespace engine
