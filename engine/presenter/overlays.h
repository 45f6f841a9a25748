#pragma once

#include <string>

#include <SDL.h>

#include "engine/presenter/ad_overlay.h"
#include "engine/presenter/text_cache.h"

namespace engine {

class TextureCache;

// What the presenter draws over the game: the ad stand-ins' placeholders and the device
// stand-ins (torch, vibration, the permission dialog). Positions are frame pixels from the
// top-left corner (y down).

struct Box {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct PermissionDialogLayout {
    Box card;
    Box message;
    Box deny;
    Box allow;
};
PermissionDialogLayout LayoutPermissionDialog(int frameWidth, int frameHeight);

// The question the dialog asks for a permission ("android.permission.CAMERA" asks about the
// camera; others name the permission's last part).
std::string PermissionQuestion(const std::string& permission, const std::string& productName);

struct ConsentDialogLayout {
    Box card;
    Box title;
    Box message;
    Box consent;  // records a choice: consent
    Box decline;  // records a choice: no consent
    Box close;    // closes the form without a choice
};
ConsentDialogLayout LayoutConsentDialog(int frameWidth, int frameHeight);
std::string ConsentMessage(const std::string& productName);

struct AdLayout {
    Box banner;         // bottom strip
    Box close;          // the full-screen placeholder's close button
    Box reviewCard;     // the in-app review's card, centred
    Box reviewDismiss;  // its "Not now" button
};
AdLayout LayoutAds(int frameWidth, int frameHeight);

class OverlayPainter {
public:
    // `copies`: where the software frame's fills go straight into it (null: the renderer's).
    OverlayPainter(SDL_Renderer* renderer, TextCache& texts, int frameWidth, int frameHeight,
                   TextureCache* copies = nullptr)
        : renderer_(renderer), texts_(texts), width_(frameWidth), height_(frameHeight), copies_(copies) {}

    void DrawBanner(const AdOverlayState& ads);
    void DrawFullScreenAd(const AdOverlayState& ads, bool closePressed);
    void DrawReviewCard(const AdOverlayState& ads, bool dismissPressed);
    // `strength` 0..1 (see VibrationCues); `shake` alternates each frame.
    void DrawVibrationCue(float strength, bool shake);
    void DrawTorchIndicator();
    // A delivered reminder at the top of the frame; `more` others came with it.
    void DrawNotificationToast(const std::string& title, const std::string& body, int more, float alpha);
    // `pressed`: 0 none, 1 deny, 2 allow (drawn darker while the finger is on it).
    void DrawPermissionDialog(const std::string& question, int pressed);
    // `pressed`: 0 none, 1 consent, 2 do not consent, 3 close.
    void DrawConsentDialog(const std::string& message, int pressed);

    // A label centred (or left-aligned) in a box.
    void Label(const std::string& text, const Box& box, int pixelSize, SDL_Color color, bool bold = false,
               bool centred = true);

private:
    SDL_Renderer* renderer_;
    TextCache& texts_;
    int width_;
    int height_;
    TextureCache* copies_;
};

}  // namespace engine
