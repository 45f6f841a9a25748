#pragma once

#include <functional>
#include <string_view>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/core/object.h"

// Steps that many screens' buttons share.
namespace ScreenActions {

// The click sound and the short pulse most buttons give before they act.
void ButtonFeedback();

// Passes `continuation` through the interstitial gate with `placement`. Without an ads
// manager in the scene it runs at once (and `caller` logs it), so the player is never stuck.
void ThroughGate(std::function<void()> continuation, std::string_view placement, std::string_view caller);

// The same for a step of `owner`'s: dropped, never run, when the owner is gone by the time
// the gate lets it through (an interstitial may close after a scene change).
template <class Owner, class Step>
void ThroughGate(Owner& owner, Step step, std::string_view placement, std::string_view caller) {
    ThroughGate(
        [self = engine::Ref<Owner>(&owner), step = std::move(step)] {
            if (Owner* o = self.Get()) step(*o);
        },
        placement, caller);
}

// Marks the first play, after which interstitials may show; logged when there is no manager.
void MarkFirstPlay(std::string_view caller);

// Reloads the bottom banner, as screens do when they show; logged when there is no manager.
void ReloadBanner(std::string_view caller);

// The screen registered under `key` in this scene, or null (logged for `caller`).
GameScreen* FindScreen(std::string_view key, std::string_view caller);

}  // namespace ScreenActions
