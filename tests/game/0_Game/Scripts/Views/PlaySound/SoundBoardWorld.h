/*
 * Builds the scene the sound board tests run in: a made-up catalogue, the config and UI managers,
 * the three pages and an audio back end that records what is started. The constructor does all the
 * work, in an order that matters: back end, catalogue, ConfigManager, UIManager, Settle, and then
 * the page pointers. Tests act on the pages through those pointers and read the outcome with
 * Starts and Children.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundCategorySelectScreen.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"

// The sound board's three pages as the game scene builds them, on a catalogue made in code,
// with the ad managers in place and every sound heard by a recording back end.
struct SoundBoardWorld : ads_test::World {
    // `sounds[k]` is how many sounds category k (Drift, Crash, ...) gets; clips last `clip` s.
    explicit SoundBoardWorld(std::vector<int> sounds = {3, 2}, float clip = 2.f) {
        // Comes first, so that every later sound goes to the recorder. The recorder already
        // exists, because member initialisers run before the constructor's body.
        audio().SetBackend(recorder);
        // The key is "Click" but the clip is named "click", and it is the clip name that Starts
        // looks for.
        audio().RegisterSound("Click", Sound("click", 0.05f));
        auto collection = std::make_shared<PlaySoundConfigCollection>();
        for (std::size_t k = 0; k < sounds.size(); ++k) {
            PlaySoundModeConfig mode;
            // The position in `sounds` is the category's number, so a category without sounds
            // needs a 0 to hold its place.
            mode.Type = static_cast<PlaySoundModeType>(k);
            mode.Title = "title." + std::to_string(k);
            for (int i = 0; i < sounds[k]; ++i) {
                const std::string name = "s" + std::to_string(k) + "_" + std::to_string(i);
                // Ids restart at 0 in each category, while names are unique across the board. {3,
                // 2} gives s0_0, s0_1, s0_2, s1_0 and s1_1.
                mode.Configs.push_back({i, name, std::make_shared<engine::Sprite>(), Sound(name, clip)});
            }
            collection->Configs.push_back(std::move(mode));
        }
        catalogue = collection;
        // Set up before the UIManager, so the catalogue is in place when the pages are built.
        auto* config = Make<ConfigManager>([&](ConfigManager& c) { c._configs = {catalogue}; });
        (void)config;
        ui = Make<UIManager>([&](UIManager& u) {
            GameScenes::ScreenList screens;
            GameScenes::BuildSoundBoard(engine, screens);
            u._views = screens.views;
        });
        Settle();
        categories = ui->GetScreen<PlaySoundCategorySelectScreen>();
        list = ui->GetScreen<PlaySoundBikeSelectView>();
        player = ui->GetScreen<PlaySoundGameplayView>();
    }

    // The asset and its one clip share a name, so a test can use a sound's BikeName to look up its
    // starts.
    static engine::SoundAssetPtr Sound(const std::string& name, float length) {
        auto sound = std::make_shared<engine::SoundAsset>();
        sound->name = name;
        sound->clips.push_back({name, "", length});
        return sound;
    }
    engine::AudioManager& audio() { return engine.Service<engine::AudioManager>(); }
    // Starts of a clip heard so far.
    std::vector<engine::RecordingAudioBackend::Entry> Starts(const std::string& clip) const {
        return recorder->Starts(clip);
    }
    // Names of the content's children in order: row sound names, "ad" for native items.
    static std::vector<std::string> Children(const engine::ScrollRect* scroll, bool activeOnly = true) {
        std::vector<std::string> out;
        engine::GameObject& content = scroll->content()->gameObject();
        for (int i = 0; i < content.ChildCount(); ++i) {
            engine::GameObject* child = content.GetChild(i);
            // Pooled rows beyond the number of sounds stay in the content but inactive, so they
            // are skipped unless the caller asks for them.
            if (activeOnly && !child->activeSelf()) continue;
            if (child->GetComponent<NativeAdItem>()) out.push_back("ad");
            else if (auto* row = child->GetComponent<PlaySoundItem>()) out.push_back(row->Config() ? row->Config()->BikeName : "row");
            else if (child->GetComponent<PlaySoundModeSelectItem>()) out.push_back("card");
        }
        return out;
    }

    // Shared with the audio manager, which plays into it while the tests read from it.
    std::shared_ptr<engine::RecordingAudioBackend> recorder = std::make_shared<engine::RecordingAudioBackend>(engine);
    std::shared_ptr<const PlaySoundConfigCollection> catalogue;
    // These pointers are borrowed, and stay null until the constructor has built the scene.
    UIManager* ui = nullptr;
    PlaySoundCategorySelectScreen* categories = nullptr;
    PlaySoundBikeSelectView* list = nullptr;
    PlaySoundGameplayView* player = nullptr;
};
