/*
 * Ties one language id to a button and two sprites, and repaints on start and on each language
 * change.
 */
#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// One language of the language screen; paints itself selected or not.
class LanguageSelectButton : public engine::Component {
    VS_CLASS(LanguageSelectButton)

public:
    int _languageId = 0;
    engine::Ref<engine::Image> _itemImage;
    engine::SpritePtr _selectedLanguageSprite;
    engine::SpritePtr _unselectedLanguageSprite;

    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Paints the first state, since the change event may not have been raised since this button
    // was enabled.
    void Start() override { OnChangedLanguage(); }

private:
    void OnChangedLanguage();

    engine::Ref<engine::Button> _button;
};
