// The desktop presenter's drawing: cameras, canvases, particles and overlays into the frame,
// the frame into the window, and reading it back.
#include <algorithm>
#include <cmath>

#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/device/vibrator.h"
#include "engine/platform/app_info.h"
#include "engine/presenter/camera_view.h"
#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/letterbox.h"
#include "engine/presenter/mesh_painter.h"
#include "engine/presenter/overlays.h"
#include "engine/services/notifications/notification_service.h"
#include "engine/presenter/palette.h"
#include "engine/presenter/presenter_impl.h"
#include "engine/presenter/triangle_fill.h"
#include "engine/presenter/ui_painter.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_walk.h"

namespace engine {

void DesktopPresenter::Impl::ApplyVsync() {
    if (!window) return;
    const int wanted = engine.time().vSyncCount;
    if (wanted == vsyncCount) return;
    vsyncCount = wanted;
    vsync = SDL_RenderSetVSync(renderer.get(), wanted > 0 ? 1 : 0) == 0 && wanted > 0;
}

bool DesktopPresenter::Impl::DrawCameras(SDL_Renderer* r) {
    std::vector<Camera*> cameras;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->enabled() && c->TargetShown()) cameras.push_back(c);
    if (cameras.empty()) return false;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Drawing into a plain surface, the 3D view is written straight into its pixels, after
    // whatever the renderer still has queued (the particles of the camera before, too).
    SDL_Surface* direct = !target && triangle_fill::CanFill(surface.get()) ? surface.get() : nullptr;
    for (Camera* camera : cameras) {
        if (direct) SDL_RenderFlush(r);
        // Opaque: nothing was drawn under it, so a see-through background would show whatever
        // the previous frame left.
        SDL_Color background = UiPainter::ToSdl(camera->backgroundColor);
        background.a = 255;
        if (direct) SDL_FillRect(direct, nullptr, SDL_MapRGBA(direct->format, background.r, background.g, background.b, 255));
        else draw::FillRect(r, 0.f, 0.f, static_cast<float>(width), static_cast<float>(height), background);
        const CameraView view = CameraView::Of(*camera, width, height);
        MeshPainter::Draw(r, direct, engine, view);
        draw::Triangles(r, particles.ForView(view));
    }
    return true;
}

// The rectangle (frame pixels, y down) an opaque picture or colour paints, drawn straight and
// unclipped; empty (all 0) when it is not such a thing. `anyType`: a sliced or tiled picture, or a
// filled one at all of its amount, counts too.
DesktopPresenter::Impl::Area DesktopPresenter::Impl::OpaqueArea(const UiDrawItem& item, bool anyType) {
    if (!item.graphic || item.graphic->kind() != GraphicKind::Image || sdl::ToByte(item.color.a) != 255 || item.clipped)
        return {};
    const Image& image = static_cast<const Image&>(*item.graphic);
    if (image.preserveAspect()) return {};
    if (anyType ? image.type() == Image::Type::Filled && image.fillAmount() < 1.f : image.type() != Image::Type::Simple)
        return {};
    if (const SpritePtr& sprite = image.sprite(); sprite && sprite->texture) {
        // A picture that cannot be read shows its colour, opaque too.
        const TextureCache::Entry* entry = textures->Find(sprite->texture->path);
        if (entry && !entry->opaque) return {};
    }
    const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right; y up
    if (!(c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y)) return {};
    const float h = static_cast<float>(height);
    return {std::min(c[0].x, c[2].x), h - std::max(c[0].y, c[1].y), std::max(c[0].x, c[2].x),
            h - std::min(c[0].y, c[1].y)};
}

// An opaque picture or colour over the whole frame: nothing under it shows.
bool DesktopPresenter::Impl::CoversFrame(const UiDrawItem& item) {
    const Area a = OpaqueArea(item, /*anyType=*/true);
    return a.left <= 0.f && a.top <= 0.f && a.right >= static_cast<float>(width) &&
           a.bottom >= static_cast<float>(height);
}

// The pixels an opaque picture or colour surely paints over (a pixel in from its edges, so
// however its edges round); empty when it is not such a thing.
SDL_Rect DesktopPresenter::Impl::OpaqueCover(const UiDrawItem& item) {
    const Area a = OpaqueArea(item, /*anyType=*/false);
    const float x0 = std::ceil(a.left) + 1.f, x1 = std::floor(a.right) - 1.f;
    const float y0 = std::ceil(a.top) + 1.f, y1 = std::floor(a.bottom) - 1.f;
    // Small ones are not worth looking for; the frame holds the rest.
    constexpr float kSmallest = 16.f;
    if (!(x1 - x0 >= kSmallest && y1 - y0 >= kSmallest)) return {};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = std::clamp(x0, 0.f, w), right = std::clamp(x1, 0.f, w);
    const float top = std::clamp(y0, 0.f, h), bottom = std::clamp(y1, 0.f, h);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void DesktopPresenter::Impl::Render() {
    SDL_Renderer* r = renderer.get();
    if (target) SDL_SetRenderTarget(r, target.get());
    particles.Collect(engine);
    const std::vector<Canvas*> canvases = SortingRootsInDrawOrder(engine);
    std::vector<std::vector<UiDrawItem>> lists(canvases.size());
    for (std::size_t i = 0; i < canvases.size(); ++i) AppendDrawList(*canvases[i], lists[i]);

    // Whatever lies under the last opaque picture over the whole frame never shows (a screen
    // over another, a background over the 3D view): drawing starts there. Clearing a frame
    // costs as much as drawing a picture over all of it, so it is skipped too when that
    // picture or a camera's background paints every pixel anyway.
    std::size_t firstCanvas = 0, firstItem = 0;
    bool covered = false;
    for (std::size_t i = canvases.size(); i-- > 0 && !covered;)
        for (std::size_t j = lists[i].size(); j-- > 0;)
            if (CoversFrame(lists[i][j])) {
                firstCanvas = i;
                firstItem = j;
                covered = true;
                break;
            }
    if (!covered && !DrawCameras(r)) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, palette::kBackdrop.r, palette::kBackdrop.g, palette::kBackdrop.b, 255);
        SDL_RenderClear(r);
    }

    // What an opaque picture or colour drawn later paints over is not drawn under it. Covers
    // are listed in drawing order; each thing looks at those after it.
    struct Cover {
        std::size_t canvas, item;
        SDL_Rect pixels;
    };
    std::vector<Cover> covers;
    if (textures->MakesCopies())
        for (std::size_t i = firstCanvas; i < canvases.size(); ++i)
            for (std::size_t j = i == firstCanvas ? firstItem : 0; j < lists[i].size(); ++j)
                if (const SDL_Rect cover = OpaqueCover(lists[i][j]); cover.w > 0 && cover.h > 0)
                    covers.push_back({i, j, cover});
    std::size_t nextCover = 0;
    std::vector<SDL_Rect> hidden;
    UiPainter painter(r, *textures, *texts, height);
    for (std::size_t i = firstCanvas; i < canvases.size(); ++i) {
        for (std::size_t j = i == firstCanvas ? firstItem : 0; j < lists[i].size(); ++j) {
            const UiDrawItem& item = lists[i][j];
            while (nextCover < covers.size() &&
                   (covers[nextCover].canvas < i || (covers[nextCover].canvas == i && covers[nextCover].item <= j)))
                ++nextCover;
            hidden.clear();
            if (nextCover < covers.size()) {
                const auto& c = item.corners;
                const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
                const auto [low, high] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
                // Its bounds, a pixel wider all round.
                const SDL_FRect bounds{left - 1.f, static_cast<float>(height) - high - 1.f, right - left + 2.f,
                                       high - low + 2.f};
                for (std::size_t k = nextCover; k < covers.size(); ++k) {
                    const SDL_Rect& p = covers[k].pixels;
                    const SDL_FRect f{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                                      static_cast<float>(p.h)};
                    if (SDL_HasIntersectionF(&bounds, &f)) hidden.push_back(p);
                }
            }
            textures->SetHidden(hidden);
            painter.Draw(item);
        }
        textures->SetHidden({});
        draw::Triangles(r, particles.ForCanvas(canvases[i], height));
    }

    // Over the game: the ad stand-ins, then the device stand-ins, the permission dialog, the
    // consent form, then a reminder's toast on top.
    SyncModal();
    OverlayPainter overlays(r, *texts, width, height, textures.get());
    if (ads.banner) overlays.DrawBanner(ads);
    if (ads.reviewCard) overlays.DrawReviewCard(ads, modalPress == ModalPress::ReviewDismiss);
    if (ads.fullScreenAd) overlays.DrawFullScreenAd(ads, modalPress == ModalPress::AdClose);
    const float now = engine.time().unscaledTime;
    vibration.Update(Vibrator::Instance(), now);
    overlays.DrawVibrationCue(vibration.Strength(now), (engine.time().frameCount & 2) != 0);
    if (CameraDevices::Instance().AnyTorchOn()) overlays.DrawTorchIndicator();
    if (PermissionAsked()) {
        const std::string& permission = Permissions::Instance().PendingRequests().front();
        overlays.DrawPermissionDialog(PermissionQuestion(permission, AppInfo::Current().ProductName()),
                                      modalPress == ModalPress::Deny ? 1 : modalPress == ModalPress::Allow ? 2 : 0);
    }
    if (ConsentFormUp()) {
        const int pressed = modalPress == ModalPress::Consent        ? 1
                            : modalPress == ModalPress::DoNotConsent ? 2
                            : modalPress == ModalPress::ConsentClose ? 3
                                                                     : 0;
        overlays.DrawConsentDialog(ConsentMessage(AppInfo::Current().ProductName()), pressed);
    }
    // A delivered reminder comes down over everything, as the phone's own toast does.
    toasts.Update(NotificationService::Of(engine), now);
    if (const auto toast = toasts.Current(now))
        overlays.DrawNotificationToast(toast->title, toast->body, toast->more, toast->alpha);
    SDL_RenderFlush(r);
    texts->EndFrame();
    textures->EndFrame();
    ++framesDrawn;
}

void DesktopPresenter::Impl::Present() {
    if (!window) return;
    if (surface) {
        // Drawn in software: the frame is stretched into SDL's window buffer, the bars beside
        // it cleared.
        SDL_RenderFlush(renderer.get());
        SDL_Surface* shown = SDL_GetWindowSurface(window.get());
        if (!shown) return;
        const Letterbox box = FitInside(width, height, shown->w, shown->h);
        SDL_Rect dst{static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
                     static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
        const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
        const SDL_Rect bars[] = {{0, 0, dst.x, shown->h}, {dst.x + dst.w, 0, shown->w - dst.x - dst.w, shown->h},
                                 {dst.x, 0, dst.w, dst.y}, {dst.x, dst.y + dst.h, dst.w, shown->h - dst.y - dst.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, black);
        if (dst.w <= 0 || dst.h <= 0) return;
        if (shown->format->format != surface->format->format ||
            SDL_SoftStretchLinear(surface.get(), nullptr, shown, &dst) != 0)
            SDL_BlitScaled(surface.get(), nullptr, shown, &dst);
        SDL_UpdateWindowSurface(window.get());
        return;
    }
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const Letterbox box = FitInside(width, height, ow, oh);
    const SDL_FRect dst{box.offsetX, box.offsetY, box.width, box.height};
    SDL_RenderCopyF(r, target.get(), nullptr, &dst);
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, target.get());
}

sdl::SurfacePtr DesktopPresenter::Impl::ReadFrame() {
    if (framesDrawn == 0) Render();
    sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    if (surface) {
        SDL_RenderFlush(renderer.get());
        if (SDL_BlitSurface(surface.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
        return out;
    }
    SDL_SetRenderTarget(renderer.get(), target.get());
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0)
        return nullptr;
    return out;
}

}  // namespace engine
