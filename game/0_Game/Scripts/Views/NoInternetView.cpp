/*
 * Compares the network state with the overlay's own state each frame and shows or hides it when
 * the two disagree.
 */
#include "0_Game/Scripts/Views/NoInternetView.h"

#include <exception>

#include "engine/device/android_bridge.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"

void NoInternetView::OnEnable() {
    if (auto* b = _okButton.Get()) b->onClick.AddListener(this, &NoInternetView::OnOkButtonClick);
}

void NoInternetView::OnDisable() {
    if (auto* b = _okButton.Get()) b->onClick.RemoveListener(this, &NoInternetView::OnOkButtonClick);
}

void NoInternetView::Update() {
    // Read once, so both tests below use the same answer and one frame cannot hide the overlay and
    // show it again.
    const engine::NetworkReachability reach = engine::Network::Reachability();
    if (_isShowing && reach != engine::NetworkReachability::NotReachable) Hide();
    if (reach == engine::NetworkReachability::NotReachable && !_isShowing) Show();
}

// Does not hide the overlay; Update does that once a network is reached.
void NoInternetView::OnOkButtonClick() { OpenWifiSettings(); }

void NoInternetView::OpenWifiSettings() {
    // Any failure of the phone's classes is only logged; the overlay stays as it is.
    try {
        engine::AndroidBridge& bridge = engine::AndroidBridge::Instance();
        bridge.StartActivity(kWifiSettingsAction);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}
