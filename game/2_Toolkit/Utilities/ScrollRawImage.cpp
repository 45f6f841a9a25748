/*
 * Moves the texture window of a raw image a little each frame; Awake adds the image when the
 * object has none.
 */
#include "2_Toolkit/Utilities/ScrollRawImage.h"

void ScrollRawImage::Awake() {
    engine::RawImage* image = GetComponent<engine::RawImage>();
    _imageToScroll = image ? image : gameObject().AddComponent<engine::RawImage>();
}

void ScrollRawImage::Update() {
    engine::RawImage* image = _imageToScroll.Get();
    if (!image) return;
    engine::Rect uv = image->uvRect();
    const float dt = engine::Time::deltaTime();
    // Multiplying by the frame time keeps the speed independent of the frame rate.
    uv.x += _x * dt;
    uv.y += _y * dt;
    image->SetUvRect(uv);
}
