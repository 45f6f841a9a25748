/*
 * Reads a JSON library and registers its names with the audio manager, sounds first and then
 * music. A fault in the file as a whole ends the load with a failure, while a fault in one section
 * or entry is logged and passed over, so success may come with a count of 0.
 */
#include "engine/assets/sound_library.h"

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_manager.h"
#include "engine/platform/log.h"

namespace engine {

Result<std::size_t> LoadSoundLibrary(AudioManager& audio, AssetDatabase& assets, std::string_view path) {
    auto json = assets.LoadJson(path);
    if (!json) return Result<std::size_t>::Failure("sound library: " + json.Error());
    const nlohmann::json& j = json.Value();
    if (!j.is_object()) {
        Log::Error("sound library {0}: not a JSON object", QuoteForLog(path));
        return Result<std::size_t>::Failure("sound library " + QuoteForLog(path) + ": not a JSON object");
    }
    std::size_t registered = 0;
    // The flag picks both the section to read and the registry to fill, so the two kinds share one
    // set of checks.
    for (const bool music : {false, true}) {
        const char* section = music ? "music" : "sounds";
        auto it = j.find(section);
        // A missing section is not an error, so a library may hold only sounds or only music.
        if (it == j.end()) continue;
        if (!it->is_object()) {
            Log::Error("sound library {0}: \"{1}\" must map names to sounds", QuoteForLog(path), section);
            continue;
        }
        for (const auto& [name, value] : it->items()) {
            if (!value.is_string()) {
                Log::Error("sound library {0}: entry {1} must name a sound", QuoteForLog(path), QuoteForLog(name));
                continue;
            }
            // get_ref throws on a value of another type, so the string test above must come first.
            auto sound = assets.FindSound(value.get_ref<const std::string&>());
            if (!sound) {
                Log::Error("sound library {0}: entry {1} skipped: {2}", QuoteForLog(path), QuoteForLog(name),
                           sound.Error());
                continue;
            }
            if (music) audio.RegisterMusic(name, sound.Value());
            else audio.RegisterSound(name, sound.Value());
            ++registered;
        }
    }
    return Result<std::size_t>::Success(registered);
}

}  // namespace engine
