#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine {

// A banner or interstitial request with targeting: extra parameters for the ad networks and
// keywords. (App-open loads take the plain AdRequest.)
struct TargetedAdRequest {
    std::map<std::string, std::string> extras;
    std::set<std::string> keywords;

    TargetedAdRequest& AddExtra(std::string key, std::string value) {
        extras.insert_or_assign(std::move(key), std::move(value));
        return *this;
    }
    TargetedAdRequest& AddKeyword(std::string keyword) {
        keywords.insert(std::move(keyword));
        return *this;
    }

    friend bool operator==(const TargetedAdRequest&, const TargetedAdRequest&) = default;
};

}  // namespace engine
