#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundItem.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"
#include "engine/ui/scroll_rect.h"

// The sound rows and native-ad items of a sound page: made from templates under the page's
// scroll content, switched on and reloaded at each showing, never destroyed.
class PlaySoundRowPool {
public:
    std::vector<engine::Ref<PlaySoundItem>> items;
    std::vector<engine::Ref<engine::GameObject>> natives;

    // `page` names the page in error lines.
    explicit PlaySoundRowPool(std::string_view page) : page_(page) {}

    // A new row at the end of the content, switched off; null (logged) when it cannot be made.
    PlaySoundItem* SpawnRow(const engine::ScrollRect* scroll, const std::shared_ptr<const engine::Template>& prefab);
    // A new native-ad item at the end of the content, switched off; its widget joins `adItems`.
    engine::GameObject* SpawnNative(const engine::ScrollRect* scroll, const std::shared_ptr<const engine::Template>& prefab,
                                    std::vector<engine::Ref<NativeAdItem>>& adItems);
    // Switches rows on for `sounds` in order, growing the pool at the template's own scale.
    void ShowSounds(const std::vector<PlaySoundConfig>& sounds, const engine::ScrollRect* scroll,
                    const std::shared_ptr<const engine::Template>& prefab);
    // Moves free native-ad items between the shown rows: one after every second row of each
    // three (child positions 2, 5, 8 ...), as far as the pool goes.
    void PlaceNativeSlots();
    int ActiveRowCount() const;
    // Every row off, then every native-ad item.
    void SwitchOff();

    template <class Page>
    void Listen(Page* page, void (Page::*method)(PlaySoundItem*)) {
        for (const auto& ref : items)
            if (PlaySoundItem* item = ref.Get()) item->Clicked.AddListener(page, method);
    }
    template <class Page>
    void StopListening(Page* page, void (Page::*method)(PlaySoundItem*)) {
        for (const auto& ref : items)
            if (PlaySoundItem* item = ref.Get()) item->Clicked.RemoveListener(page, method);
    }

private:
    std::string_view page_;
};
