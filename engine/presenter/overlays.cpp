/*
 * Lays out and paints the panels that go over the game frame. The Layout functions work out boxes
 * from the frame size alone, so a caller that asks again with the same size gets the very boxes
 * that were painted and can test touches against them. The painter's methods call those functions,
 * fill shapes from back to front and pass their text to Label, which fetches a rendered text from
 * the cache and draws it as a textured quad. Nothing here remembers earlier calls: pressed states,
 * fades and shaking come in as arguments, and whatever is drawn later covers what was drawn
 * before.
 */
#include "engine/presenter/overlays.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/palette.h"

namespace engine {
namespace {

// Sizes are designed on the 1080-pixel-wide reference frame and scale with the frame width.
float Unit(int frameWidth) { return static_cast<float>(std::max(frameWidth, 1)) / 1080.f; }

// A dialog card of a fraction of the frame's width and a reference height, centred.
Box CentredCard(int frameWidth, int frameHeight, float widthFraction, float referenceHeight) {
    // The height follows the frame's width, not its height, so a card keeps its proportions on
    // every screen; frameHeight only centres it. A 1080x1920 frame with 0.82 and 460 gives w = 886
    // (885.6 rounded), h = 460, x = 97 and y = 730.
    Box card;
    card.w = std::round(static_cast<float>(frameWidth) * widthFraction);
    card.h = std::round(referenceHeight * Unit(frameWidth));
    card.x = std::round((static_cast<float>(frameWidth) - card.w) * 0.5f);
    card.y = std::round((static_cast<float>(frameHeight) - card.h) * 0.5f);
    return card;
}

}  // namespace

// Buttons are pinned to the card's bottom edge and share its inner width equally. On a 1080x1920
// frame the card is 886 wide at x = 97, so each button is (886 - 96 - 32) / 2 = 379 wide; deny
// starts at 145 and allow at 145 + 379 + 32 = 556, ending at 935, exactly one pad short of the
// card's right edge.
PermissionDialogLayout LayoutPermissionDialog(int frameWidth, int frameHeight) {
    const float u = Unit(frameWidth);
    PermissionDialogLayout l;
    l.card = CentredCard(frameWidth, frameHeight, 0.82f, 460.f);
    const float pad = std::round(48.f * u), gap = std::round(32.f * u), buttonH = std::round(120.f * u);
    // The message gets the height left after both pads, the button row and one gap: 460 - 96 - 120
    // - 32 = 212 at reference size. A taller button or a wider gap therefore shrinks the text area
    // instead of overlapping it.
    l.message = {l.card.x + pad, l.card.y + pad, l.card.w - 2.f * pad, l.card.h - 2.f * pad - buttonH - gap};
    const float buttonW = (l.card.w - 2.f * pad - gap) * 0.5f;
    const float buttonY = l.card.y + l.card.h - pad - buttonH;
    l.deny = {l.card.x + pad, buttonY, buttonW, buttonH};
    l.allow = {l.card.x + pad + buttonW + gap, buttonY, buttonW, buttonH};
    return l;
}

// Works inwards from both ends of the card: the title hangs from the top, decline sits on the
// bottom pad with consent stacked above it, and the message fills the space between. On a
// 1080x1920 frame the card starts at y = 510, consent lands at 1066 and the message runs from 684
// to 1038, one gap above it.
ConsentDialogLayout LayoutConsentDialog(int frameWidth, int frameHeight) {
    const float u = Unit(frameWidth);
    ConsentDialogLayout l;
    l.card = CentredCard(frameWidth, frameHeight, 0.88f, 900.f);
    const float pad = std::round(56.f * u), gap = std::round(28.f * u), buttonH = std::round(130.f * u);
    const float size = std::round(88.f * u);
    l.close = {l.card.x + l.card.w - pad * 0.5f - size, l.card.y + pad * 0.5f, size, size};
    // The title gives up the close button's width on its right, so a long title wraps before it
    // reaches the button. At 1080 wide it ends at 871 and the button starts at 899.
    l.title = {l.card.x + pad, l.card.y + pad, l.card.w - 2.f * pad - size, std::round(90.f * u)};
    const float buttonW = l.card.w - 2.f * pad;
    l.decline = {l.card.x + pad, l.card.y + l.card.h - pad - buttonH, buttonW, buttonH};
    l.consent = {l.card.x + pad, l.decline.y - gap - buttonH, buttonW, buttonH};
    const float messageY = l.title.y + l.title.h + gap;
    l.message = {l.card.x + pad, messageY, buttonW, l.consent.y - gap - messageY};
    return l;
}

std::string ConsentMessage(const std::string& productName) {
    return productName +
           " and its advertising partners ask for your consent to use your data for personalised ads and to "
           "measure how ads perform.";
}

// Reduces a permission to readable words: "android.permission.POST_NOTIFICATIONS" becomes "post
// notifications". A name without a dot is used whole, and an empty one, or one ending in a dot,
// falls back to "this permission" so that the sentence still reads.
std::string PermissionQuestion(const std::string& permission, const std::string& productName) {
    if (permission == "android.permission.CAMERA")
        return "Allow " + productName + " to take pictures and record video?";
    std::string name = permission.substr(permission.find_last_of('.') == std::string::npos
                                             ? 0
                                             : permission.find_last_of('.') + 1);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char holding a non-ASCII byte can have.
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty()) name = "this permission";
    return "Allow " + productName + " to use " + name + "?";
}

AdLayout LayoutAds(int frameWidth, int frameHeight) {
    const float u = Unit(frameWidth);
    AdLayout l;
    // A phone banner is 50 of the 360 units across a portrait screen.
    const float bannerH = std::round(static_cast<float>(frameWidth) * 50.f / 360.f);
    // Full width and flush with the bottom edge: a 1080x1920 frame gives a height of 150 and a top
    // at 1770.
    l.banner = {0.f, static_cast<float>(frameHeight) - bannerH, static_cast<float>(frameWidth), bannerH};
    const float size = std::round(96.f * u), margin = std::round(40.f * u);
    l.close = {static_cast<float>(frameWidth) - margin - size, margin, size, size};
    const float cardW = std::round(static_cast<float>(frameWidth) * 0.76f), cardH = std::round(520.f * u);
    l.reviewCard = {std::round((static_cast<float>(frameWidth) - cardW) * 0.5f),
                    std::round((static_cast<float>(frameHeight) - cardH) * 0.5f), cardW, cardH};
    // The dismiss button is placed relative to the review card, so moving or resizing the card
    // carries it along. With the card at y = 700 and 520 high, the button's top is 700 + 520 - 120
    // - 48 = 1052.
    const float buttonW = std::round(cardW * 0.6f), buttonH = std::round(120.f * u);
    l.reviewDismiss = {l.reviewCard.x + std::round((cardW - buttonW) * 0.5f),
                       l.reviewCard.y + cardH - buttonH - std::round(48.f * u), buttonW, buttonH};
    return l;
}

// Wraps the text to the box's width, then places the rendered result by its own measured size.
// Height is not limited: text taller than the box sticks out equally above and below it. Even
// left-aligned text is centred vertically.
void OverlayPainter::Label(const std::string& text, const Box& box, int pixelSize, SDL_Color color, bool bold,
                           bool centred) {
    TextCache::Request request;
    request.text = text;
    request.pixelSize = pixelSize;
    request.style = bold ? FontStyle::Bold : FontStyle::Normal;
    request.wrapWidth = static_cast<int>(box.w);
    request.align = centred ? TextCache::Align::Center : TextCache::Align::Left;
    request.color = color;
    const TextCache::Rendered* r = texts_.Find(request);
    // Without a rendered text there is nothing to place, so the label is skipped and the rest of
    // the overlay still appears.
    if (!r) return;
    const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
    // Whole-pixel positions keep the text's pixels in line with the frame's, which avoids blurred
    // glyphs.
    const float x = std::round(centred ? box.x + (box.w - w) * 0.5f : box.x);
    const float y = std::round(box.y + (box.h - h) * 0.5f);
    // Corners run bottom-left, top-left, top-right, bottom-right. With y growing downwards,
    // texture v is 0 at the top and 1 at the bottom; changing one order without the other would
    // flip the text.
    const std::array<draw::TexPoint, 4> quad{draw::TexPoint{x, y + h, 0.f, 1.f}, draw::TexPoint{x, y, 0.f, 0.f},
                                             draw::TexPoint{x + w, y, 1.f, 0.f}, draw::TexPoint{x + w, y + h, 1.f, 1.f}};
    texts_.Draw(*r, quad, color.a, copies_);
}

void OverlayPainter::DrawBanner(const AdOverlayState& ads) {
    const AdLayout l = LayoutAds(width_, height_);
    const Box& b = l.banner;
    const float u = Unit(width_);
    draw::FillRect(renderer_, b.x, b.y, b.w, b.h, palette::kCloud, copies_);
    // The dividing line is kept at least one pixel thick, since on a 100-pixel-wide frame 3 units
    // would round to 0 and vanish.
    draw::FillRect(renderer_, b.x, b.y, b.w, std::max(1.f, std::round(3.f * u)), palette::kSlate, copies_);
    const Box badge{b.x + 16.f * u, b.y + (b.h - 44.f * u) * 0.5f, 72.f * u, 44.f * u};
    draw::FillRoundedRect(renderer_, badge.x, badge.y, badge.w, badge.h, 8.f * u, palette::kYellow, copies_);
    Label("Ad", badge, static_cast<int>(28.f * u), palette::kInk, true);
    // The box loses the badge's extent on both sides, not just the left, so the label stays
    // centred on the whole banner without running under the badge. At 1080 wide it spans 88 to
    // 992.
    Label(ads.bannerLabel, {badge.x + badge.w, b.y, b.w - 2.f * (badge.x + badge.w - b.x), b.h},
          static_cast<int>(36.f * u), palette::kInk);
}

void OverlayPainter::DrawFullScreenAd(const AdOverlayState& ads, bool closePressed) {
    const float u = Unit(width_);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    draw::FillRect(renderer_, 0.f, 0.f, w, h, palette::kDeepBlue, copies_);
    // This card is sized by fractions of both frame sides, unlike the unit-scaled cards, so its
    // shape follows the screen's. The two texts take 8% to 53% and 55% to 85% of its height and so
    // keep apart.
    const Box card{w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f};
    draw::FillRoundedRect(renderer_, card.x, card.y, card.w, card.h, 40.f * u, palette::kWhite, copies_);
    Label("AD", {card.x, card.y + card.h * 0.08f, card.w, card.h * 0.45f}, static_cast<int>(200.f * u),
          palette::kPrimary, true);
    Label(ads.fullScreenLabel, {card.x + 40.f * u, card.y + card.h * 0.55f, card.w - 80.f * u, card.h * 0.3f},
          static_cast<int>(56.f * u), palette::kInk);
    if (ads.close) {
        // Binding a reference to a member of the returned temporary keeps the whole layout alive
        // until the end of this block.
        const Box& c = LayoutAds(width_, height_).close;
        draw::FillDisc(renderer_, c.x + c.w * 0.5f, c.y + c.h * 0.5f, c.w * 0.5f,
                       closePressed ? palette::kSlate : palette::kWhite);
        Label("X", c, static_cast<int>(52.f * u), palette::kInk, true);
    }
}

void OverlayPainter::DrawReviewCard(const AdOverlayState& ads, bool dismissPressed) {
    const float u = Unit(width_);
    const AdLayout l = LayoutAds(width_, height_);
    SDL_Color dim = palette::kInk;
    // An alpha of 150 out of 255 leaves about 41% of the game showing through.
    dim.a = 150;
    draw::FillRect(renderer_, 0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_), dim, copies_);
    const Box& c = l.reviewCard;
    draw::FillRoundedRect(renderer_, c.x, c.y, c.w, c.h, 32.f * u, palette::kWhite, copies_);
    Label("Rate this app", {c.x, c.y + 40.f * u, c.w, 80.f * u}, static_cast<int>(52.f * u), palette::kInk, true);
    Label("In-app review (stand-in)", {c.x, c.y + 120.f * u, c.w, 60.f * u}, static_cast<int>(36.f * u),
          palette::kSlate);
    // Five discs at 0.2, 0.35, 0.5, 0.65 and 0.8 of the card's width, so the third sits on its
    // centre line.
    for (int i = 0; i < 5; ++i)
        draw::FillDisc(renderer_, c.x + c.w * (0.2f + 0.15f * static_cast<float>(i)), c.y + 250.f * u, 34.f * u,
                       palette::kYellow);
    if (ads.dismissReview) {
        const Box& b = l.reviewDismiss;
        draw::FillRoundedRect(renderer_, b.x, b.y, b.w, b.h, b.h * 0.5f,
                              dismissPressed ? palette::kSlate : palette::kPrimary, copies_);
        Label("Not now", b, static_cast<int>(44.f * u), palette::kWhite, true);
    }
}

void OverlayPainter::DrawVibrationCue(float strength, bool shake) {
    // Written as a negated comparison so that NaN returns here too, before it could reach the
    // conversion to a byte.
    if (!(strength > 0.f)) return;
    const float u = Unit(width_);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    SDL_Color edge = palette::kOrange;
    // Even a faint buzz starts from a visible 60; strength 0.5 gives 140, and the cap at 1 holds
    // the result to 220, within a byte.
    edge.a = static_cast<Uint8>(60.f + 160.f * std::min(strength, 1.f));
    const float t = std::round(14.f * u);
    draw::FillRect(renderer_, 0.f, 0.f, w, t, edge, copies_);
    draw::FillRect(renderer_, 0.f, h - t, w, t, edge, copies_);
    // The side bars start below the top bar and stop above the bottom one. The colour is
    // translucent, so overlapping corners would be blended twice and look darker.
    draw::FillRect(renderer_, 0.f, t, t, h - 2.f * t, edge, copies_);
    draw::FillRect(renderer_, w - t, t, t, h - 2.f * t, edge, copies_);
    // A phone between buzz marks, nudged sideways every other frame.
    const float jitter = (shake ? 4.f : -4.f) * u;
    const float px = 64.f * u + jitter, py = 64.f * u, pw = 44.f * u, ph = 76.f * u;
    draw::FillRoundedRect(renderer_, px, py, pw, ph, 9.f * u, palette::kInk, copies_);
    draw::FillRoundedRect(renderer_, px + 5.f * u, py + 9.f * u, pw - 10.f * u, ph - 22.f * u, 4.f * u, palette::kSky,
                          copies_);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? px - 18.f * u : px + pw + 8.f * u;
        draw::FillRect(renderer_, x, py + 14.f * u, 8.f * u, 20.f * u, edge, copies_);
        draw::FillRect(renderer_, x + (side == 0 ? -14.f : 14.f) * u, py + 24.f * u, 8.f * u, 28.f * u, edge, copies_);
    }
}

void OverlayPainter::DrawTorchIndicator() {
    const float u = Unit(width_);
    const float cx = static_cast<float>(width_) - 100.f * u, cy = 100.f * u;
    SDL_Color glow = palette::kYellow;
    glow.a = 90;
    // Painted from the largest disc to the smallest, because each later one covers the middle of
    // the one before.
    draw::FillDisc(renderer_, cx, cy, 58.f * u, glow, 40);
    draw::FillDisc(renderer_, cx, cy, 38.f * u, palette::kYellow, 40);
    draw::FillDisc(renderer_, cx, cy, 18.f * u, palette::kWhite, 24);
    const Box label{cx - 90.f * u, cy + 62.f * u, 180.f * u, 44.f * u};
    draw::FillRoundedRect(renderer_, label.x, label.y, label.w, label.h, 22.f * u, palette::kInk, copies_);
    Label("Torch on", label, static_cast<int>(26.f * u), palette::kYellow, true);
}

void OverlayPainter::DrawNotificationToast(const std::string& title, const std::string& body, int more,
                                           float alpha) {
    const float u = Unit(width_);
    const auto a = static_cast<Uint8>(std::clamp(alpha, 0.f, 1.f) * 255.f);
    const Box card{40.f * u, 56.f * u, static_cast<float>(width_) - 80.f * u, 220.f * u};
    SDL_Color back = palette::kWhite;
    // The card is slightly more transparent than its text and all parts derive from the same a, so
    // the toast fades as one. Full alpha gives 255 for the text and 244 for the card.
    back.a = static_cast<Uint8>(a * 0.96f);
    SDL_Color ink = palette::kInk, muted = palette::kSlate, accent = palette::kPrimary;
    ink.a = muted.a = accent.a = a;
    draw::FillRoundedRect(renderer_, card.x, card.y, card.w, card.h, 32.f * u, back, copies_);
    draw::FillDisc(renderer_, card.x + 70.f * u, card.y + 62.f * u, 26.f * u, accent, 32);
    // A title "Reward" with more = 2 reads "Reward  (+2 more)"; with 0 it stays as it is.
    const std::string heading = more > 0 ? title + "  (+" + std::to_string(more) + " more)" : title;
    Label(heading, {card.x + 116.f * u, card.y + 28.f * u, card.w - 150.f * u, 68.f * u}, static_cast<int>(32.f * u),
          muted, true, false);
    Label(body, {card.x + 40.f * u, card.y + 100.f * u, card.w - 80.f * u, 100.f * u}, static_cast<int>(38.f * u), ink,
          false, false);
}

void OverlayPainter::DrawPermissionDialog(const std::string& question, int pressed) {
    const float u = Unit(width_);
    SDL_Color shade = palette::kInk;
    shade.a = 150;
    draw::FillRect(renderer_, 0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_), shade, copies_);
    // The boxes come from the shared layout rather than being worked out here, so painted buttons
    // and touch areas cannot drift apart. A press changes only a button's fill, never its place.
    const PermissionDialogLayout l = LayoutPermissionDialog(width_, height_);
    draw::FillRoundedRect(renderer_, l.card.x, l.card.y, l.card.w, l.card.h, 36.f * u, palette::kWhite, copies_);
    Label(question, l.message, static_cast<int>(44.f * u), palette::kInk, false);
    draw::FillRoundedRect(renderer_, l.deny.x, l.deny.y, l.deny.w, l.deny.h, 24.f * u,
                          pressed == 1 ? palette::kSlate : palette::kCloud, copies_);
    Label("Deny", l.deny, static_cast<int>(44.f * u), palette::kInk, true);
    draw::FillRoundedRect(renderer_, l.allow.x, l.allow.y, l.allow.w, l.allow.h, 24.f * u,
                          pressed == 2 ? palette::kDeepBlue : palette::kPrimary, copies_);
    Label("Allow", l.allow, static_cast<int>(44.f * u), palette::kWhite, true);
}

void OverlayPainter::DrawConsentDialog(const std::string& message, int pressed) {
    const float u = Unit(width_);
    SDL_Color shade = palette::kInk;
    shade.a = 170;
    draw::FillRect(renderer_, 0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_), shade, copies_);
    const ConsentDialogLayout l = LayoutConsentDialog(width_, height_);
    draw::FillRoundedRect(renderer_, l.card.x, l.card.y, l.card.w, l.card.h, 36.f * u, palette::kWhite, copies_);
    Label("Your privacy", l.title, static_cast<int>(56.f * u), palette::kInk, true, false);
    Label(message, l.message, static_cast<int>(40.f * u), palette::kInk, false, false);
    draw::FillRoundedRect(renderer_, l.consent.x, l.consent.y, l.consent.w, l.consent.h, 24.f * u,
                          pressed == 1 ? palette::kDeepBlue : palette::kPrimary, copies_);
    Label("Consent", l.consent, static_cast<int>(44.f * u), palette::kWhite, true);
    draw::FillRoundedRect(renderer_, l.decline.x, l.decline.y, l.decline.w, l.decline.h, 24.f * u,
                          pressed == 2 ? palette::kSlate : palette::kCloud, copies_);
    Label("Do not consent", l.decline, static_cast<int>(44.f * u), palette::kInk, true);
    // The close disc comes after the card, which would otherwise hide it, and its radius is half
    // the box's width, so it fills the square that the layout reserves.
    draw::FillDisc(renderer_, l.close.x + l.close.w * 0.5f, l.close.y + l.close.h * 0.5f, l.close.w * 0.5f,
                   pressed == 3 ? palette::kSlate : palette::kCloud);
    Label("X", l.close, static_cast<int>(44.f * u), palette::kInk, true);
}

}  // namespace engine
