/*
 * Builds the language selection scene: a title, one button per available locale and a button to go
 * on. Each locale button carries a flag, the language's name and a LanguageSelectButton holding
 * its index and its two background sprites. The scene has its own UIManager, which gets the single
 * view both as a known view and as one to show at the start.
 */
#include <array>
#include <string>

#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectButton.h"
#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectView.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"
#include "engine/localization/localization.h"

namespace GameScenes {

using namespace scenekit;

void BuildLanguageSelect(engine::Engine& e) {
    LanguageSelectView& view = MakeScreen<LanguageSelectView>(e, "LanguageSelectView", 0);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeLocalizedText(root, "Title", Centered({0, 720}, {960, 140}), "language.title", 80);

    const engine::SpritePtr selected = SpriteOrNull(e, "ui/language_item_selected");
    const engine::SpritePtr unselected = SpriteOrNull(e, "ui/language_item_unselected");
    engine::GameObject& list = MakeObject(root, "Languages", Centered({0, 40}, {900, 1100}));
    const auto& locales = e.Service<engine::Localization>().AvailableLocales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        // Rows go down from 480 in steps of 170: 480, 310, 140 and so on. The first row's top
        // edge, 480 + 70, meets the top of the 1100 high list, and six rows fit inside it.
        const float y = 480.f - static_cast<float>(i) * 170.f;
        engine::Button& button =
            MakeButton(list, "Language" + std::to_string(i), Centered({0, y}, {820, 140}), engine::Color::White(), {},
                       unselected);
        // The flag's file name comes from the locale's code, so code "en" looks for
        // "ui/flags/flag_en".
        MakeImage(button.gameObject(), "Flag", {{0.f, 0.5f}, {0.f, 0.5f}, {90.f, 0.f}, {120.f, 80.f}, {0.5f, 0.5f}},
                  engine::Color::White(), SpriteOrNull(e, "ui/flags/flag_" + locales[i]->Code()))
            .SetRaycastTarget(false);
        // Stretched over the 820 wide button, less 200 and shifted 60 right, the name spans 160 to
        // 780 from the left edge, just past the flag, which ends at 150.
        MakeText(button.gameObject(), "Name", {{0.f, 0.f}, {1.f, 1.f}, {60.f, 0.f}, {-200.f, 0.f}, {0.5f, 0.5f}},
                 locales[i]->Name(), 54, palette::Background, engine::TextAnchor::MiddleLeft);
        auto* item = button.gameObject().AddComponent<LanguageSelectButton>();
        // The id is the position in AvailableLocales, so it holds only for that order.
        item->_languageId = static_cast<int>(i);
        item->_itemImage = button.image();
        item->_selectedLanguageSprite = selected;
        item->_unselectedLanguageSprite = unselected;
    }
    view._nextButton = &MakeButton(root, "NextButton", Centered({0, -680}, {600, 160}), engine::Color::White(),
                                   "language.next", SpriteOrNull(e, "ui/button_orange"));

    UIManager& ui = *e.CreateGameObject("UIManager")->AddComponent<UIManager>();
    ui._views = {&view};
    ui._showOnStartViews = {&view};
}

}  // namespace GameScenes
