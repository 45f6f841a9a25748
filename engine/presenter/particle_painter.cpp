/*
 * Draws particle effects as small diamond sparks whose paths are computed from age, lifetime and a
 * seed, not from simulated positions. Collect must run first in each frame: it advances a clock
 * for each effect and sorts the visible ones into lists by sorting canvas or for the world.
 * ForCanvas and ForView then turn those lists into triangles through AppendSparks. They read
 * particles through the stored system pointers, so the systems must still exist at that point.
 */
#include "engine/presenter/particle_painter.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

// Scrambles the bits so that neighbouring seeds give unrelated values. Shift-xors and odd
// multipliers are reversible, so different inputs never collide.
unsigned Mix(unsigned h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float Unit(unsigned h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000); }

// The sorting canvas that draws an object, or null when a canvas on the way is hidden.
// `underCanvas` is false for objects outside every canvas.
const Canvas* DrawingCanvas(const GameObject& object, bool& underCanvas) {
    underCanvas = false;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (!canvas) continue;
        underCanvas = true;
        if (!canvas->enabled()) return nullptr;
        // An enabled canvas that is not a sorting root lets the walk go on upwards. If no root
        // turns up, the result is null with underCanvas set, which Collect treats as hidden, not
        // as a world effect.
        if (canvas->isSortingRoot()) return canvas->IsVisible() ? canvas : nullptr;
    }
    return nullptr;
}

std::uint64_t KeyOf(const ParticleSystem& system) {
    const ObjectId id = system.Id();
    // The generation fills the upper half, so an index reused with a new generation starts a fresh
    // clock.
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

const SDL_Color kSparkHot{242, 201, 76, 255};   // palette yellow
const SDL_Color kSparkWarm{242, 153, 74, 255};  // palette orange

Uint8 Blend(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
}

}  // namespace

ParticlePainter::Spark ParticlePainter::SparkOf(float age, float lifetime, unsigned seed) {
    // A zero lifetime or a non-finite age counts as the end of life, which also avoids dividing by
    // zero.
    const float t = lifetime > 0.f && std::isfinite(age) ? Mathf::Clamp01(age / lifetime) : 1.f;
    const unsigned h1 = Mix(seed), h2 = Mix(h1 ^ 0x9e3779b9u);
    const float angle = Unit(h1) * 2.f * Mathf::PI;
    const float speed = 0.45f + 0.55f * Unit(h2);
    // With speed 0.6 and t = 0.5 the distance is 0.1 + 0.3 = 0.4 of the reach.
    const float distance = 0.1f + speed * t;
    // Sparks drift upwards a little as they go, like embers.
    const Vector2 offset{std::cos(angle) * distance, std::sin(angle) * distance + 0.25f * t * t};
    return {offset, 1.f - 0.7f * t, 1.f - t};
}

void ParticlePainter::Collect(Engine& engine) {
    ui_.clear();
    world_.clear();
    const int frame = engine.time().frameCount;
    std::map<std::uint64_t, Track> seen;
    for (const ParticleSystem* system : engine.FindObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        const std::uint64_t key = KeyOf(*system);
        Track track = tracks_.count(key) ? tracks_[key] : Track{};
        // A second call in the same frame must not advance the clock twice.
        if (track.frame != frame) {
            // The step the effect took this frame (as its per-frame update computes it).
            const float dt = system->main.useUnscaledTime ? engine.time().unscaledDeltaTime : engine.time().deltaTime;
            const float step = dt * system->main.simulationSpeed;
            if (track.frame >= 0 && std::isfinite(step) && step > 0.f) track.clock += step;
            track.frame = frame;
        }
        // Stored before the checks below, so an effect that is empty or hidden for a while keeps
        // its clock.
        seen[key] = track;
        if (system->Particles().empty()) continue;

        const GameObject& object = system->gameObject();
        bool underCanvas = false;
        const Canvas* canvas = DrawingCanvas(object, underCanvas);
        if (!underCanvas) {
            world_.push_back({system, track.clock, {}, 1.f, 1.f});
            continue;
        }
        if (!canvas) continue;
        const float alpha = EffectiveGroupState(object).alpha;
        if (!(alpha > 0.f)) continue;
        const UiFrame f = FrameOf(object);
        const UIParticle* holder = object.GetComponentInParent<UIParticle>();
        const float scale = holder && std::isfinite(holder->scale) ? std::fabs(holder->scale) : 1.f;
        // The root turns an area factor into a length factor: a determinant of 4 gives a scale of
        // 2. The absolute value allows for mirrored frames.
        const float canvasScale = std::sqrt(std::fabs(f.toWorld.Determinant()));
        ui_[canvas].push_back({system, track.clock, f.toWorld.MultiplyPoint(f.rect.Center()), scale * canvasScale, alpha});
    }
    // Effects gone (or switched off) lose their clocks.
    tracks_ = std::move(seen);
}

void ParticlePainter::AppendSparks(const Effect& e, Vector2 centre, float reach, std::vector<SDL_Vertex>& out) {
    if (!(reach > 0.f) || !std::isfinite(reach) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    int drawn = 0;
    float previousAge = -1.f;
    unsigned rank = 0;
    for (const ParticleSystem::Particle& p : e.system->Particles()) {
        if (drawn++ >= kMaxSparks) break;
        // Particles born together share an age; their rank among them tells them apart.
        rank = p.age == previousAge ? rank + 1 : 0;
        previousAge = p.age;
        // Clock and age grow by the same step, so their difference, and with it the spark's seed
        // and direction, holds from frame to frame: 3.0 - 0.5 and 3.1 - 0.6 both give 2500 ms. The
        // bound keeps llround within range.
        const double birth = static_cast<double>(e.clock) - static_cast<double>(p.age);
        const long long birthMs = std::isfinite(birth) && std::fabs(birth) < 1e12 ? std::llround(birth * 1000.0) : 0;
        const unsigned seed = static_cast<unsigned>(birthMs) * 2654435761u + rank * 40503u;
        const Spark s = SparkOf(p.age, p.lifetime, seed);
        const SDL_Color c{Blend(kSparkWarm.r, kSparkHot.r, s.size), Blend(kSparkWarm.g, kSparkHot.g, s.size),
                          Blend(kSparkWarm.b, kSparkHot.b, s.size), sdl::ToByte(s.alpha * e.alpha)};
        if (c.a == 0) continue;
        const float size = reach * 0.09f * s.size;
        // Offsets point up while frame y grows downwards, hence the minus.
        const float x = centre.x + s.offset.x * reach, y = centre.y - s.offset.y * reach;
        // A diamond: two triangles.
        const SDL_FPoint top{x, y - size}, right{x + size, y}, bottom{x, y + size}, left{x - size, y};
        for (const SDL_FPoint& q : {top, right, bottom, top, bottom, left}) out.push_back({q, c, {0.f, 0.f}});
    }
}

std::vector<SDL_Vertex> ParticlePainter::ForCanvas(const Canvas* sortingRoot, int frameHeight) const {
    std::vector<SDL_Vertex> out;
    auto it = ui_.find(sortingRoot);
    if (it == ui_.end()) return out;
    for (const Effect& e : it->second) {
        // Flips the centre from bottom-up to top-down: 500 in a 1920-high frame becomes 1420.
        const Vector2 centre{e.screenCentre.x, static_cast<float>(frameHeight) - e.screenCentre.y};
        AppendSparks(e, centre, 160.f * e.pixelScale, out);
    }
    return out;
}

std::vector<SDL_Vertex> ParticlePainter::ForView(const CameraView& view) const {
    std::vector<SDL_Vertex> out;
    for (const Effect& e : world_) {
        const Vector3 c = view.ToCamera(e.system->gameObject().transform().Position());
        Vector2 pixel;
        if (!view.Project(c, pixel)) continue;
        // Half a world unit of reach, shrinking with distance.
        AppendSparks(e, pixel, 0.5f * view.focal / c.z, out);
    }
    return out;
}

}  // namespace engine
