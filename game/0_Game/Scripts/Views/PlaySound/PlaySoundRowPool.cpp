/*
 * Reuses rows by their position in the list and ad items by whether they are switched off; the
 * objects' active flags are the only record of what is in use. A fresh showing therefore needs
 * SwitchOff first, then ShowSounds, then PlaceNativeSlots. ShowSounds only switches rows on, so
 * rows left from a longer list would stay visible, and PlaceNativeSlots counts the active rows and
 * takes only inactive ads.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundRowPool.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

namespace {

engine::GameObject* ContentOf(const engine::ScrollRect* scroll) {
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    return content ? &content->gameObject() : nullptr;
}

}  // namespace

PlaySoundItem* PlaySoundRowPool::SpawnRow(const engine::ScrollRect* scroll,
                                          const std::shared_ptr<const engine::Template>& prefab) {
    engine::GameObject* content = ContentOf(scroll);
    if (!prefab || !content) {
        engine::Log::Error("The {0} has no row template or list to put rows in", page_);
        return nullptr;
    }
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* copy = e.Instantiate(*prefab, content);
    auto* item = copy ? copy->GetComponent<PlaySoundItem>() : nullptr;
    if (!item) {
        engine::Log::Error("The {0}'s row template has no sound row", page_);
        // The copy already sits under the scroll content and would stay there as a stray child.
        if (copy) e.Destroy(copy);
        return nullptr;
    }
    // Distinct names give every row its own path, for scripts and the log.
    copy->SetName("Row" + std::to_string(items.size()));
    items.emplace_back(item);
    copy->SetActive(false);
    return item;
}

engine::GameObject* PlaySoundRowPool::SpawnNative(const engine::ScrollRect* scroll,
                                                  const std::shared_ptr<const engine::Template>& prefab,
                                                  std::vector<engine::Ref<NativeAdItem>>& adItems) {
    engine::GameObject* content = ContentOf(scroll);
    // Unlike a missing row template, this is not logged: a page can do without ads.
    if (!prefab || !content) return nullptr;
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*prefab, content);
    if (!copy) return nullptr;
    if (auto* ad = copy->GetComponent<NativeAdItem>()) adItems.emplace_back(ad);
    copy->SetName("Ad" + std::to_string(natives.size()));
    natives.emplace_back(copy);
    copy->SetActive(false);
    return copy;
}

void PlaySoundRowPool::ShowSounds(const std::vector<PlaySoundConfig>& sounds, const engine::ScrollRect* scroll,
                                  const std::shared_ptr<const engine::Template>& prefab) {
    for (std::size_t index = 0; index < sounds.size(); ++index) {
        // The pool grows one row at a time: with 3 rows and 5 sounds, indexes 3 and 4 each spawn
        // one, which keeps items[index] in range. If a spawn fails, the rows already filled stay
        // on.
        if (index >= items.size() && !SpawnRow(scroll, prefab)) return;
        PlaySoundItem* item = items[index].Get();
        if (!item) continue;
        item->gameObject().SetActive(true);
        item->LoadConfig(sounds[index]);
    }
}

void PlaySoundRowPool::PlaceNativeSlots() {
    const int active = ActiveRowCount();
    // With 4 active rows k is 1 and 4, giving child positions 2 and 5; with 5 rows k also reaches
    // 7, giving position 8.
    for (int k = 1; k < active + 3; k += 3) {
        auto free = std::find_if(natives.begin(), natives.end(), [](const engine::Ref<engine::GameObject>& ad) {
            return ad.Get() && !ad.Get()->activeSelf();
        });
        if (free == natives.end()) return;
        // Switching the ad on also marks it as taken, so the next search passes over it.
        free->Get()->SetActive(true);
        free->Get()->SetSiblingIndex(k + 1);
    }
}

int PlaySoundRowPool::ActiveRowCount() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const engine::Ref<PlaySoundItem>& ref) {
        return ref.Get() && ref.Get()->gameObject().activeSelf();
    }));
}

void PlaySoundRowPool::SwitchOff() {
    for (const auto& ref : items)
        if (PlaySoundItem* item = ref.Get()) item->gameObject().SetActive(false);
    for (const auto& ref : natives)
        if (engine::GameObject* ad = ref.Get()) ad->SetActive(false);
}
