#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/presenter/camera_view.h"

namespace engine {

class Canvas;
class ParticleSystem;

// Particle effects in a simple, recognisable form: each living particle is a small warm
// spark flying out of its effect's centre, shrinking and fading over its lifetime. The
// engine's particles carry only their age, so where each one flies is derived from its
// birth on the effect's clock: the same particle takes the same path in every frame.
class ParticlePainter {
public:
    // Sorts the active effects: those under a visible canvas by the canvas that draws them,
    // the others (3D effects) for the cameras. Effects under hidden canvases are dropped.
    // Call once per drawn frame.
    void Collect(Engine& engine);

    // Sparks of the effects drawn with this canvas (after its graphics).
    std::vector<SDL_Vertex> ForCanvas(const Canvas* sortingRoot, int frameHeight) const;
    // Sparks of the 3D effects seen by a camera.
    std::vector<SDL_Vertex> ForView(const CameraView& view) const;

    // A spark's offset from its effect's centre, in units of the effect's reach, and its
    // size and opacity (0..1), for a particle of `age` out of `lifetime` and its seed.
    struct Spark {
        Vector2 offset;
        float size;
        float alpha;
    };
    static Spark SparkOf(float age, float lifetime, unsigned seed);

    // Sparks drawn per effect at most.
    static constexpr int kMaxSparks = 2000;

private:
    struct Effect {
        const ParticleSystem* system;
        float clock;           // the effect's clock (see Track)
        Vector2 screenCentre;  // interface effects: frame pixels, y up
        float pixelScale;
        float alpha;
    };
    // The effect's own clock, advanced by the step the effect itself takes each frame, so
    // that `clock - age` (a particle's birth) stays put while the particle lives.
    struct Track {
        float clock = 0.f;
        int frame = -1;
    };

    static void AppendSparks(const Effect& effect, Vector2 centreYDown, float reach, std::vector<SDL_Vertex>& out);

    std::map<const Canvas*, std::vector<Effect>> ui_;
    std::vector<Effect> world_;
    std::map<std::uint64_t, Track> tracks_;
};

}  // namespace engine
