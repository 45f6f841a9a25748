/*
 * Repaints one part by tweening the colour of the material its renderer shares. OnInit must run
 * first, as SetColor paints through the renderer found there.
 */
#include "0_Game/Scripts/Gameplay/Car/Garage/Car3DElement.h"

#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

void Car3DElement::OnInit() {
    meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!meshRenderer.Get()) engine::Log::Error("Car3DElement on {0} has no mesh renderer", engine::QuoteForLog(gameObject().Name()));
}

void Car3DElement::SetColor(engine::Color color, float duration) {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    const engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) {
        engine::Log::Error("Car3DElement on {0} has no material to paint", engine::QuoteForLog(gameObject().Name()));
        return;
    }
    // The old tween goes first, so that two tweens never pull the same material towards different
    // colours.
    engine::Tweens::Kill(material);
    engine::Tweens::ColorTo(material, color, duration);
}
