#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_asset.h"
#include "engine/core/engine.h"
#include "engine/platform/result.h"
#include "engine/render/model.h"

namespace engine {


// Finds the game's data files by name under one root folder and reads what the engine needs
// of them without decoding pixels or samples.
//
// Names: an asset is found by its file name without extension ("click") or by its path from
// the root without extension ("ui/click"). When two files share a file name the first in
// path order wins and a warning names both. Kinds, by file ending:
//   .png         textures, and sprites covering the whole texture
//   .wav         audio clips (length from the header)
//   .sound.json  sound assets: {"clips": ["clip name", ...], "loop": "Once"|"Loop"|
//                "Sequence"|"LoopSequence", "startDelay": seconds, "volume": 0..1}; only
//                "clips" is required. A lone .wav also serves as a one-clip sound asset.
//   .vsm         3D models (engine/render/model.h), at most kMaxModelBytes
//   other files  read by path with LoadJson.
// Each asset is read once and shared: finding a name again gives the same object.
// A missing or unreadable asset gives a failure naming it, and an error line in the log.
class AssetDatabase final : public EngineService {
public:
    // Root: DefaultAssetsRoot() (see assets_root.h).
    explicit AssetDatabase(Engine& engine);
    explicit AssetDatabase(std::filesystem::path root);

    // Changes the folder; everything found so far is forgotten.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    // Looks at the folder again (new files become findable); loaded assets stay shared.
    void Refresh();

    Result<TexturePtr> FindTexture(std::string_view name);
    Result<SpritePtr> FindSprite(std::string_view name);
    Result<AudioClip> FindClip(std::string_view name);
    Result<SoundAssetPtr> FindSound(std::string_view name);
    Result<ModelPtr> FindModel(std::string_view name);
    // A JSON file by its path from the root ("localization/en.json"). Absolute paths and
    // paths leaving the root are refused.
    Result<nlohmann::json> LoadJson(std::string_view relativePath);
    // The full path of a file under the root, under the same rules as LoadJson.
    Result<std::filesystem::path> Resolve(std::string_view relativePath) const;

    // Names (file names without extension) of the indexed assets of a kind, sorted.
    std::vector<std::string> TextureNames();
    std::vector<std::string> ClipNames();
    std::vector<std::string> SoundNames();
    std::vector<std::string> ModelNames();

    // Files larger than this are refused by LoadJson.
    static constexpr std::uintmax_t kMaxJsonBytes = 16u * 1024u * 1024u;
    // Model files larger than this are refused (a car of 3,000 triangles takes about 40 KiB).
    static constexpr std::uintmax_t kMaxModelBytes = 1024u * 1024u;

private:
    enum class Kind { Texture, Clip, Sound, Model };
    static constexpr int kKinds = static_cast<int>(Kind::Model) + 1;
    struct Index {
        // name or path-without-extension -> path from the root
        std::map<std::string, std::string, std::less<>> byName[kKinds];
        std::vector<std::string> names[kKinds];
    };

    void EnsureIndexed();
    // Path from the root of the asset `name` of `kind`, or empty.
    std::string Locate(Kind kind, std::string_view name);
    template <class T>
    Result<T> Fail(std::string message) const;
    Result<SoundAssetPtr> LoadSoundDefinition(std::string_view name, const std::string& relative);

    std::filesystem::path root_;
    Index index_;
    bool indexed_ = false;
    std::map<std::string, TexturePtr, std::less<>> textures_;  // by path from the root
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::map<std::string, SoundAssetPtr, std::less<>> sounds_;
    std::map<std::string, ModelPtr, std::less<>> models_;
};

}  // namespace engine
