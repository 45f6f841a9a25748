/*
 * Finds assets by name under a root folder and reads them on demand. A lookup first builds the
 * name index if needed, turns the name into a path relative to the root, then answers from the
 * cache of that kind or reads the file and caches the result. Because the caches are keyed by
 * relative path, a short name and a path name reach the same entry. Failed loads are not cached,
 * so a later call tries the file again. Sounds build on clips and JSON loading, and sprites build
 * on textures.
 */
#include "engine/assets/asset_database.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/assets/assets_root.h"
#include "engine/assets/png_info.h"
#include "engine/assets/wav_info.h"
#include "engine/core/math.h"
#include "engine/platform/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII file names can be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The size test must come first: without it the subtraction would wrap for a short text and substr
// would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// This ending holds two dots, so std::filesystem's extension() would report just ".json"; endings
// are therefore compared as text.
constexpr std::string_view kSoundSuffix = ".sound.json";

// File name of `relative` without its last `suffixLength` characters (the kind's ending).
std::string NameOf(const std::string& relative, std::size_t suffixLength) {
    const std::size_t slash = relative.rfind('/');
    std::string file = slash == std::string::npos ? relative : relative.substr(slash + 1);
    // "ui/click.png" with 4 gives "click", and ".png" gives an empty name. The size test keeps the
    // unsigned subtraction from wrapping.
    file.resize(file.size() > suffixLength ? file.size() - suffixLength : 0);
    return file;
}

// A path inside the root spelled relatively, without "..": the only paths data may name.
bool IsSafeRelative(const fs::path& p) {
    // The root tests go beyond is_absolute because on Windows "C:x" and "\x" are not absolute, yet
    // joining them to the root would discard part or all of it.
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path components are compared, so a file name such as "a..b.json" is still accepted.
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& /*engine*/) : root_(DefaultAssetsRoot()) {}

// Construction just stores the path. The folder is first looked at by a lookup or a name list, so
// a root set before then costs no scan.
AssetDatabase::AssetDatabase(fs::path root) : root_(std::move(root)) {}

// The caches must go along with the index: their keys are relative to the root, so "ui/click.png"
// could mean a different file in the new folder.
void AssetDatabase::SetRoot(fs::path root) {
    root_ = std::move(root);
    index_ = Index{};
    indexed_ = false;
    textures_.clear();
    sprites_.clear();
    clips_.clear();
    sounds_.clear();
    models_.clear();
}

// Drops the index but keeps the caches, so a file that was already loaded goes on giving its
// cached object even if its contents have changed on disk.
void AssetDatabase::Refresh() {
    index_ = Index{};
    indexed_ = false;
}

void AssetDatabase::EnsureIndexed() {
    if (indexed_) return;
    // Set before the scan, so a missing folder is reported once and not searched again on each
    // lookup; Refresh or SetRoot allows another attempt.
    indexed_ = true;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        Log::Error("AssetDatabase: assets folder {0} not found", QuoteForLog(root_.string()));
        return;
    }
    // Sorted paths make "first in path order wins" hold whatever order the folder lists.
    std::vector<std::pair<Kind, std::string>> files;
    // The error_code forms keep listing errors from throwing. An error ends the walk, and the
    // files gathered up to then are still indexed.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A separate error code lets one file whose type can't be read be skipped; storing it in
        // ec would end the whole walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        // generic_string gives '/' as separator on Windows too, which NameOf and path-style names
        // depend on.
        const std::string relative = it->path().lexically_relative(root_).generic_string();
        // The lowered copy serves to match endings; the index keeps the original spelling.
        // "Click.PNG" is therefore found as "Click" but not as "click".
        const std::string lower = Lower(relative);
        if (EndsWith(lower, kSoundSuffix)) files.emplace_back(Kind::Sound, relative);
        else if (EndsWith(lower, ".png")) files.emplace_back(Kind::Texture, relative);
        else if (EndsWith(lower, ".wav")) files.emplace_back(Kind::Clip, relative);
        else if (EndsWith(lower, ".vsm")) files.emplace_back(Kind::Model, relative);
    }
    if (ec) Log::Warning("AssetDatabase: could not list all of {0}: {1}", QuoteForLog(root_.string()), ec.message());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    for (const auto& [kind, relative] : files) {
        // 4 is the length of ".png", ".wav" and ".vsm".
        const std::size_t suffix = kind == Kind::Sound ? kSoundSuffix.size() : 4;
        const std::string withoutExtension = relative.substr(0, relative.size() - suffix);
        const std::string name = NameOf(relative, suffix);
        if (name.empty()) continue;  // a bare ".png" names nothing
        auto& byName = index_.byName[static_cast<int>(kind)];
        // emplace leaves an existing entry alone, which is what makes the first path win. The name
        // is also listed just once, since the list grows only on insertion.
        auto [it, inserted] = byName.emplace(name, relative);
        if (inserted) {
            index_.names[static_cast<int>(kind)].push_back(name);
        } else {
            Log::Warning("AssetDatabase: {0} and {1} share the name {2}; the first is used", QuoteForLog(it->second),
                         QuoteForLog(relative), QuoteForLog(name));
        }
        // Adds the path form as a second key, so "ui/click.png" answers to "click" and "ui/click".
        // A file directly in the root has one form. The two forms can't clash, because a bare file
        // name holds no '/'.
        if (withoutExtension != name) byName.emplace(withoutExtension, relative);
    }
    // The names arrived in path order, which differs from name order: "a/z.png" comes before
    // "b/c.png".
    for (auto& names : index_.names) std::sort(names.begin(), names.end());
}

// An empty result can stand for "not found" because indexed paths are never empty. The maps'
// std::less<> comparator allows the search by string_view without building a string.
std::string AssetDatabase::Locate(Kind kind, std::string_view name) {
    EnsureIndexed();
    const auto& byName = index_.byName[static_cast<int>(kind)];
    auto it = byName.find(name);
    return it == byName.end() ? std::string() : it->second;
}

// Logs the message and returns it as a failure. Callers that pass on an error from another method
// here build the failure directly instead, so one problem gives one log line.
template <class T>
Result<T> AssetDatabase::Fail(std::string message) const {
    Log::Error("AssetDatabase: " + message);
    return Result<T>::Failure(std::move(message));
}

Result<TexturePtr> AssetDatabase::FindTexture(std::string_view name) {
    const std::string relative = Locate(Kind::Texture, name);
    if (relative.empty())
        return Fail<TexturePtr>("texture " + QuoteForLog(name) + " not found under " + QuoteForLog(root_.string()));
    if (auto it = textures_.find(relative); it != textures_.end()) return Result<TexturePtr>::Success(it->second);
    const fs::path path = root_ / relative;
    // Reads the image's size and no pixels; a file whose header can't be read fails here and
    // leaves no cache entry.
    auto info = ReadPngInfoFile(path);
    if (!info) return Fail<TexturePtr>("texture " + QuoteForLog(name) + " (" + relative + "): " + info.Error());
    auto texture = std::make_shared<Texture>();
    texture->name = NameOf(relative, 4);
    texture->path = path.string();
    texture->width = info.Value().width;
    texture->height = info.Value().height;
    textures_.emplace(relative, texture);
    return Result<TexturePtr>::Success(std::move(texture));
}

// Goes through FindTexture first, which checks that the name exists and the file is readable, so
// the second Locate is sure to give a path. The sprite shares the cached texture, and a 64 by 32
// texture gives the rect 0, 0, 64, 32.
Result<SpritePtr> AssetDatabase::FindSprite(std::string_view name) {
    auto texture = FindTexture(name);
    if (!texture) return Result<SpritePtr>::Failure("sprite " + QuoteForLog(name) + ": " + texture.Error());
    const std::string relative = Locate(Kind::Texture, name);
    if (auto it = sprites_.find(relative); it != sprites_.end()) return Result<SpritePtr>::Success(it->second);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture.Value()->name;
    sprite->texture = texture.Value();
    sprite->rect = Rect{0.f, 0.f, static_cast<float>(texture.Value()->width), static_cast<float>(texture.Value()->height)};
    sprites_.emplace(relative, sprite);
    return Result<SpritePtr>::Success(std::move(sprite));
}

// Clips are cached and returned by value, so a caller that changes its copy leaves the cached one
// as it was.
Result<AudioClip> AssetDatabase::FindClip(std::string_view name) {
    const std::string relative = Locate(Kind::Clip, name);
    if (relative.empty())
        return Fail<AudioClip>("audio clip " + QuoteForLog(name) + " not found under " + QuoteForLog(root_.string()));
    if (auto it = clips_.find(relative); it != clips_.end()) return Result<AudioClip>::Success(it->second);
    const fs::path path = root_ / relative;
    auto info = ReadWavInfoFile(path);
    if (!info) return Fail<AudioClip>("audio clip " + QuoteForLog(name) + " (" + relative + "): " + info.Error());
    AudioClip clip;
    clip.name = NameOf(relative, 4);
    clip.path = path.string();
    clip.length = static_cast<float>(info.Value().lengthSeconds);
    clips_.emplace(relative, clip);
    return Result<AudioClip>::Success(std::move(clip));
}

// A .sound.json definition takes precedence over a .wav of the same name. If the definition is
// broken, its failure is returned and the .wav is not tried instead.
Result<SoundAssetPtr> AssetDatabase::FindSound(std::string_view name) {
    if (const std::string definition = Locate(Kind::Sound, name); !definition.empty()) {
        if (auto it = sounds_.find(definition); it != sounds_.end()) return Result<SoundAssetPtr>::Success(it->second);
        auto loaded = LoadSoundDefinition(name, definition);
        if (loaded) sounds_.emplace(definition, loaded.Value());
        return loaded;
    }
    const std::string wav = Locate(Kind::Clip, name);
    if (wav.empty())
        return Fail<SoundAssetPtr>("sound " + QuoteForLog(name) + " not found under " + QuoteForLog(root_.string()));
    // Wrapped clips share this cache with definitions. Keys include the file ending, so
    // "click.wav" and "click.sound.json" stay apart.
    if (auto it = sounds_.find(wav); it != sounds_.end()) return Result<SoundAssetPtr>::Success(it->second);
    auto clip = FindClip(name);
    if (!clip) return Result<SoundAssetPtr>::Failure("sound " + QuoteForLog(name) + ": " + clip.Error());
    // Only the name and the single clip are set; loop mode, delay and volume keep the defaults of
    // SoundAsset.
    auto sound = std::make_shared<SoundAsset>();
    sound->name = clip.Value().name;
    sound->clips.push_back(clip.Value());
    sounds_.emplace(wav, sound);
    return Result<SoundAssetPtr>::Success(std::move(sound));
}

Result<ModelPtr> AssetDatabase::FindModel(std::string_view name) {
    const std::string relative = Locate(Kind::Model, name);
    if (relative.empty())
        return Fail<ModelPtr>("model " + QuoteForLog(name) + " not found under " + QuoteForLog(root_.string()));
    if (auto it = models_.find(relative); it != models_.end()) return Result<ModelPtr>::Success(it->second);
    const std::string what = "model " + QuoteForLog(name) + " (" + relative + ")";
    const fs::path path = root_ / relative;
    std::error_code ec;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Fail<ModelPtr>(what + ": cannot read its size");
    if (size > kMaxModelBytes)
        return Fail<ModelPtr>(what + ": " + std::to_string(size) + " bytes, larger than the limit of " +
                              std::to_string(kMaxModelBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail<ModelPtr>(what + ": cannot open");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that became shorter after its size was taken, as well as read errors;
    // otherwise the rest of the buffer would be parsed as zeros.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Fail<ModelPtr>(what + ": read error");
    auto model = ReadModel(bytes, NameOf(relative, 4));
    if (!model) return Fail<ModelPtr>(what + ": " + model.Error());
    models_.emplace(relative, model.Value());
    return model;
}

// Builds a sound from its JSON file. Absent optional keys keep the SoundAsset defaults and unknown
// keys are ignored, but one bad value rejects the whole sound, so no partly filled asset reaches
// the cache.
Result<SoundAssetPtr> AssetDatabase::LoadSoundDefinition(std::string_view name, const std::string& relative) {
    const std::string what = "sound " + QuoteForLog(name) + " (" + relative + ")";
    auto json = LoadJson(relative);
    if (!json) return Result<SoundAssetPtr>::Failure(what + ": " + json.Error());
    const nlohmann::json& j = json.Value();
    if (!j.is_object()) return Fail<SoundAssetPtr>(what + ": not a JSON object");

    auto sound = std::make_shared<SoundAsset>();
    sound->name = NameOf(relative, kSoundSuffix.size());

    auto clips = j.find("clips");
    if (clips == j.end() || !clips->is_array() || clips->empty())
        return Fail<SoundAssetPtr>(what + ": \"clips\" must be a non-empty list of clip names");
    for (const nlohmann::json& entry : *clips) {
        if (!entry.is_string()) return Fail<SoundAssetPtr>(what + ": every clip must be named by a string");
        // Entries follow the rules of FindClip, so "click" and "ui/click" both work. Order and
        // repeats in the list are kept.
        auto clip = FindClip(entry.get_ref<const std::string&>());
        if (!clip) return Result<SoundAssetPtr>::Failure(what + ": " + clip.Error());
        sound->clips.push_back(clip.Value());
    }
    if (auto loop = j.find("loop"); loop != j.end()) {
        // A value that isn't a string becomes nullopt, so the test below covers both a wrong type
        // and an unknown mode.
        const auto mode = loop->is_string() ? ParseSoundLoopMode(loop->get_ref<const std::string&>()) : std::nullopt;
        if (!mode) return Fail<SoundAssetPtr>(what + ": \"loop\" must be Once, Loop, Sequence or LoopSequence");
        sound->loopMode = *mode;
    }
    if (auto delay = j.find("startDelay"); delay != j.end()) {
        // is_number has to come first, because get<double> throws on other JSON types. Values from
        // 0 to 1e6 seconds are accepted, both ends included.
        if (!delay->is_number() || !std::isfinite(delay->get<double>()) || delay->get<double>() < 0.0 ||
            delay->get<double>() > 1e6)
            return Fail<SoundAssetPtr>(what + ": \"startDelay\" must be a number of seconds from 0");
        sound->startDelay = static_cast<float>(delay->get<double>());
    }
    if (auto volume = j.find("volume"); volume != j.end()) {
        // The range is written as a negated "inside" test so that a NaN would be refused too.
        if (!volume->is_number() || !(volume->get<double>() >= 0.0 && volume->get<double>() <= 1.0))
            return Fail<SoundAssetPtr>(what + ": \"volume\" must be a number from 0 to 1");
        sound->volume = static_cast<float>(volume->get<double>());
    }
    return Result<SoundAssetPtr>::Success(std::move(sound));
}

Result<fs::path> AssetDatabase::Resolve(std::string_view relativePath) const {
    // Normalising first means "ui/../a.json" becomes "a.json" and is accepted, while "../a.json"
    // keeps its ".." and is refused. An empty path stays empty and is refused as well.
    const fs::path relative = fs::path(relativePath).lexically_normal();
    if (!IsSafeRelative(relative))
        return Fail<fs::path>("file " + QuoteForLog(relativePath) + " is not a path inside the assets folder");
    fs::path full = root_ / relative;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec))
        return Fail<fs::path>("file " + QuoteForLog(relativePath) + " not found under " + QuoteForLog(root_.string()));
    return Result<fs::path>::Success(std::move(full));
}

// Parsed files are not cached, so each call reads the file again and the caller owns the result.
Result<nlohmann::json> AssetDatabase::LoadJson(std::string_view relativePath) {
    auto path = Resolve(relativePath);
    if (!path) return Result<nlohmann::json>::Failure(path.Error());
    const std::string what = "JSON file " + QuoteForLog(relativePath);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path.Value(), ec);
    if (ec) return Fail<nlohmann::json>(what + ": cannot read its size");
    if (size > kMaxJsonBytes) return Fail<nlohmann::json>(what + ": larger than the limit");
    std::ifstream in(path.Value(), std::ios::binary);
    if (!in) return Fail<nlohmann::json>(what + ": cannot open");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail<nlohmann::json>(what + ": read error");
    // With exceptions off, a syntax error gives a discarded value, which the next line turns into
    // a failure. An empty file ends up there too.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return Fail<nlohmann::json>(what + ": not valid JSON");
    return Result<nlohmann::json>::Success(std::move(parsed));
}

std::vector<std::string> AssetDatabase::TextureNames() {
    // The name lists can be the first use of the database, so they trigger the scan themselves.
    // They return copies, which a later Refresh doesn't affect.
    EnsureIndexed();
    return index_.names[static_cast<int>(Kind::Texture)];
}

std::vector<std::string> AssetDatabase::ClipNames() {
    EnsureIndexed();
    return index_.names[static_cast<int>(Kind::Clip)];
}

std::vector<std::string> AssetDatabase::ModelNames() {
    EnsureIndexed();
    return index_.names[static_cast<int>(Kind::Model)];
}

// Merges definitions and clips because FindSound accepts either. A name present as both
// "click.sound.json" and "click.wav" appears once; std::unique removes just neighbouring repeats,
// hence the sort before it.
std::vector<std::string> AssetDatabase::SoundNames() {
    EnsureIndexed();
    std::vector<std::string> names = index_.names[static_cast<int>(Kind::Sound)];
    for (const std::string& clip : index_.names[static_cast<int>(Kind::Clip)]) names.push_back(clip);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
