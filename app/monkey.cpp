/*
 * Plays random script lines against the game and stops at the first broken rule. NextLine makes up
 * a line from what is on screen, RunLine writes it to the trail and plays it through the script
 * runner, and the frames this runs let MonkeyWatch check the rules from its end-of-frame hook. The
 * watch leaves its first finding in `problem`, which RunLine reads after each line and turns into
 * the error text. Replay feeds a recorded trail through the same RunLine, and
 * CheckDiskAgainstTrail compares a trail with the saved record on disk. Begin has to attach the
 * watch before a line is played, and a restart attaches it again to the new engine.
 */
#include "monkey.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/Database/GameData.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"
#include "commands/numbers.h"
#include "dump.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/device/permissions.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/observations.h"
#include "engine/platform/preferences.h"
#include "engine/services/consent/consent_service.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_test_driver.h"
#include "game_session.h"
#include "script_runner.h"

namespace {

// Caps how many of the latest lines a failure message quotes; RunLine drops the oldest beyond it.
constexpr std::size_t kRecentLines = 24;
// A button click's buzz; anything longer belongs to a screen that vibrates by itself.
constexpr int kClickVibrationMs = 50;
// Game seconds a handed-in continuation may wait with no full-screen ad up to run it.
constexpr double kGateIdleSeconds = 2.0;
// Trail lines carrying the saved record: asked for (may not be on disk yet) and on disk.
constexpr std::string_view kSavingMark = "# saving ";
// Both marks start with '#', so Replay skips these lines, and neither is a prefix of the other, so
// CheckDiskAgainstTrail can tell them apart.
constexpr std::string_view kSavedMark = "# saved ";
// Written in place of a record when there is none. A lone dash is not valid JSON, so it cannot be
// mistaken for a record that loads.
constexpr std::string_view kNoRecord = "-";

// Screens that may vibrate beyond a click, and the screens each catalogue's sounds belong to.
const std::set<std::string> kVibratingScreens = {"BikeSimGameplayScreen", "CarSimGameplayScreen", "RefuelScreen"};

// The record stored on disk right now. False (with `error`) when the store's file cannot be
// read as the game reads it or the record in it does not load.
bool ReadDiskRecord(std::optional<std::string>& record, std::string& error) {
    // True with an empty `record` means that nothing is saved yet, either because the file is
    // absent or because it lacks the key. Callers must keep that apart from false, which means a
    // damaged store.
    record.reset();
    const std::filesystem::path file = engine::DataDir() / engine::FilePreferences::kDefaultFileName;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return true;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // turns into an ordinary error.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) {
        error = "the preferences file on disk is not a JSON object (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    const auto found = stored.find(DataManager::DATA_KEY);
    if (found == stored.end()) return true;
    if (!found->is_string()) {
        error = "the saved record on disk is not text";
        return false;
    }
    record = found->get<std::string>();
    // The parsed GameData is thrown away; the load is only a test, and callers compare the record
    // as text.
    if (auto loaded = engine::FromJson<::GameData>(*record); !loaded) {
        error = "the saved record on disk does not load: " + loaded.Error();
        return false;
    }
    return true;
}

bool Touchable(const engine::GameObject& object) {
    // A button settles the question alone: a disabled one is not touchable, even if another
    // component on the same object handles pointers.
    if (const auto* button = object.GetComponent<engine::Button>())
        return button->IsActiveAndEnabled() && button->IsInteractable();
    // Without a button, one active component that takes a press, a click or a drag is enough. The
    // casts are needed because the handlers are interfaces beside Component.
    for (const auto& component : object.Components()) {
        const engine::Component* c = component.get();
        if (!c->IsActiveAndEnabled()) continue;
        if (dynamic_cast<const engine::IPointerDownHandler*>(c) || dynamic_cast<const engine::IPointerClickHandler*>(c) ||
            dynamic_cast<const engine::IBeginDragHandler*>(c) || dynamic_cast<const engine::IDragHandler*>(c))
            return true;
    }
    return false;
}

void CollectTouchables(const engine::GameObject& object, std::vector<std::string>& out) {
    // Leaving here skips the whole subtree, as nothing below an inactive object can be active. An
    // object that is active but not touchable still has its children visited.
    if (!object.activeInHierarchy()) return;
    if (Touchable(object)) {
        std::string path = PathOf(object);
        // A path the script's words could not carry is left alone.
        if (path.find_first_of(" \t#") == std::string::npos) out.push_back(std::move(path));
    }
    for (const engine::GameObject* child : object.Children()) CollectTouchables(*child, out);
}

std::string Describe(double value) {
    std::ostringstream text;
    // Ten significant digits keep whole amounts plain (2000 stays 2000) and still show a float's
    // deviation: 0.1f prints as 0.1000000015.
    text.precision(10);
    text << value;
    return text.str();
}

}  // namespace

// Watches one launch after another, frame by frame, for the rules that must always hold:
// - the saved record on disk always reads and loads, is the last one the game saved, and is
//   what the next launch starts from;
// - money only goes down by a bike's price, never below zero, and only goes up while a ride
//   earns it;
// - fuel stays within the running vehicle's tank;
// - every continuation handed to the interstitial gate runs exactly once, and soon when no
//   ad is up; only a killed app drops one;
// - no looped sound plays on once every screen shown at its start is gone; a mode's own
//   sounds start, and the phone vibrates beyond a click, only while the mode's screens show.
class MonkeyWatch {
public:
    MonkeyWatch() {
        // The watch puts itself in front of the sink that was there and passes each observation on
        // first, so an events file keeps recording. Until Attach gives it an engine, Observe
        // ignores what arrives.
        previousSink_ = engine::Observations::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) {
            if (previousSink_) previousSink_(kind, fields);
            Observe(kind, fields);
        });
    }
    // Puts the earlier sink back, since the lambda holds `this`. Sinks set after this one must
    // therefore be taken down before it.
    ~MonkeyWatch() { engine::Observations::SetSink(std::move(previousSink_)); }

    // The first broken rule, empty while all is well. Monkey::RunLine reads it after every line.
    std::string problem;
    // Game time summed over all launches: EndOfFrame adds to it and Attach leaves it alone, so
    // Play can measure its span across restarts.
    double gameSeconds = 0.;
    std::set<std::string> screensReached;
    std::set<std::string> screensKnown;  // every screen of the scenes the run went through
    // Receives the record lines meant for the trail; without it CheckNote writes nothing.
    std::function<void(const std::string&)> note;
    // Set by Monkey::RunLine on pause and resume. While it is true, the rules on lingering loops
    // and waiting continuations are suspended.
    bool paused = false;
    // What the rules saw, for the summary: a run that checked nothing proves nothing.
    struct Seen {
        // A member of the watch rather than of Launch, so the counts run on across restarts.
        std::uint64_t saves = 0, purchases = 0, earningFrames = 0, loops = 0, modeSounds = 0, vibrations = 0;
    } seen;

    // Follows this engine, a fresh launch of the app, from now on.
    void Attach(engine::Engine& e, float frameTime) {
        engine_ = &e;
        frameTime_ = frameTime;
        hook_ = e.AddFrameHook(engine::FramePhase::EndOfFrame, [this] { EndOfFrame(); });
        // Forgets everything learnt from the previous launch, including cached references into an
        // engine that is gone.
        launch_ = Launch{};
        // Drops counted up to now, such as those of the app just killed, are the baseline;
        // CheckGate objects only to a rise above it.
        launch_.droppedAllowed = AdFlow::Tally().dropped;
        paused = false;
        std::string error;
        std::optional<std::string> record;
        if (!ReadDiskRecord(record, error)) Fail(error);
        // Kept for CheckRecord, which compares it with the data the game has loaded once the
        // language screen is up.
        launch_.record = record;
        CheckNote(record, kSavedMark);
    }

private:
    // A looped sound now playing. Its start is observed in the middle of a frame, so `owners`
    // stays empty until EndOfFrame knows which screens show; `ownersSet` tells that state from a
    // set that is really empty.
    struct Loop {
        std::string clip;
        std::set<std::string> owners;
        bool ownersSet = false;
    };

    void Fail(const std::string& what) {
        // Keeps the first finding only, because later ones are often just its consequences.
        if (problem.empty() && !what.empty()) problem = what;
    }

    std::string CheckNote(const std::optional<std::string>& record, std::string_view mark) {
        if (note) note(std::string(mark) + (record ? *record : std::string(kNoRecord)));
        return {};
    }

    void Observe(std::string_view kind, const nlohmann::ordered_json& fields) {
        // Observations are mostly just collected here and judged in EndOfFrame, when it is known
        // which screens show.
        if (!engine_) return;
        if (kind == "pref_written") {
            if (fields.value("key", "") == DataManager::DATA_KEY) {
                // Makes CheckRecord compare disk and store at the end of the frame. Several writes
                // within one frame lead to a single check, of the last one.
                launch_.recordAsked = true;
                // What the game asked to store; the disk has it after this frame's flush.
                CheckNote(engine::Preferences::Current().GetString(DataManager::DATA_KEY), kSavingMark);
            }
        } else if (kind == "sound_started") {
            const int channel = fields.value("channel", -1);
            const std::string clip = fields.value("clip", "");
            // A channel plays one sound at a time, so a new start ends the tracking of the old
            // loop even when the new sound does not loop.
            launch_.loops.erase(channel);
            if (fields.value("loop", false)) launch_.loops[channel] = Loop{clip, {}, false};
            launch_.started.push_back(clip);
        } else if (kind == "sound_stopped") {
            launch_.loops.erase(fields.value("channel", -1));
        } else if (kind == "vibration") {
            launch_.vibrations.push_back(fields.value("ms", 0));
        }
    }

    // Which screens each mode's own clips belong to, from the catalogues; a clip the sound
    // library also plays (the interface's sounds) belongs to nobody.
    void LearnOwners() {
        // Without the catalogues nothing is marked as known, so EndOfFrame tries again on the next
        // frame.
        const auto* configs = engine_->FindObjectOfType<ConfigManager>();
        if (!configs) return;
        launch_.ownersKnown = true;
        // Has to be filled before `own` runs, because `own` leaves out the clips found here.
        std::set<std::string> shared;
        const auto& audio = engine_->Service<engine::AudioManager>();
        for (const auto& asset : audio.LibraryAssets())
            if (asset)
                for (const auto& clip : asset->clips) shared.insert(clip.name);
        // A clip used by several catalogues collects all their screens, and any one of them then
        // justifies its start. A shared clip gets no entry, so the start rule passes over it.
        auto own = [&](const std::vector<const engine::SoundAsset*>& sounds, const std::string& screen) {
            for (const engine::SoundAsset* sound : sounds)
                if (sound)
                    for (const auto& clip : sound->clips)
                        if (!shared.count(clip.name)) launch_.clipOwners[clip.name].insert(screen);
        };
        if (const auto bikes = configs->GetConfig<BikeConfigCollection>()) own(bikes->SoundsUsed(), "BikeSimGameplayScreen");
        if (const auto cars = configs->GetConfig<CarConfigCollection>()) own(cars->SoundsUsed(), "CarSimGameplayScreen");
        if (const auto board = configs->GetConfig<PlaySoundConfigCollection>())
            own(board->SoundsUsed(), "PlaySoundGameplayView");
        // Stored as float because money is a float, and the two are compared in CheckMoneyAndFuel.
        if (const auto bikes = configs->GetConfig<BikeConfigCollection>())
            for (const BikeConfig& bike : bikes->Configs) launch_.prices.insert(static_cast<float>(bike.Price));
    }

    template <typename T>
    T* Cached(engine::Ref<T>& ref) {
        // A reference that no longer yields an object leads to a new search. When that finds
        // nothing, the next call searches again, so callers must handle null.
        if (T* found = ref.Get()) return found;
        T* found = engine_->FindObjectOfType<T>(true);
        ref = found;
        return found;
    }

    void EndOfFrame() {
        engine::Engine& e = *engine_;
        gameSeconds += frameTime_;
        std::set<std::string> shown;
        for (const GameScreen* screen : ShownScreens(e)) shown.insert(screen->Key());
        screensReached.insert(shown.begin(), shown.end());
        // Each scene's screens, listed once its registry is there.
        if (launch_.screensListed != e.scenes().ActiveScene().name)
            if (const UIManager* ui = e.FindObjectOfType<UIManager>()) {
                // Remembering the scene's name limits the listing to once per scene change. While
                // the scene has no registry the name stays unset and the next frame tries again.
                launch_.screensListed = e.scenes().ActiveScene().name;
                for (const auto& view : ui->_views)
                    if (const GameScreen* screen = view.Get()) screensKnown.insert(screen->Key());
            }
        if (!launch_.ownersKnown) LearnOwners();
        // True when one of the screens shows now or showed at the end of the frame before. That
        // single frame of grace covers a sound or buzz that coincides with its screen closing.
        const auto near = [&](const std::set<std::string>& screens) {
            for (const std::string& s : screens)
                if (shown.count(s) || launch_.shownBefore.count(s)) return true;
            return false;
        };

        // This must come first: it sets `loadChecked` and the starting `lastMoney`, without which
        // the money rule does not run.
        CheckRecord(e);
        CheckMoneyAndFuel(e);
        CheckGate(e);

        // Sounds and the vibrator.
        const auto& audio = e.Service<engine::AudioManager>();
        // The music channel is exempt from the loop rule, as music may play on from screen to
        // screen.
        const int music = audio.MusicChannel().Index();
        for (auto it = launch_.loops.begin(); it != launch_.loops.end();) {
            Loop& loop = it->second;
            if (it->first == music) {
                it = launch_.loops.erase(it);
                continue;
            }
            // The first frame end after the start fixes the owners. Say screen A shows at the end
            // of frame 9 and is gone in frame 10: frame 10 still passes through `shownBefore`, and
            // frame 11 fails if the loop plays on.
            if (!loop.ownersSet) {
                loop.owners = shown;
                loop.ownersSet = true;
                ++seen.loops;
            } else if (!paused && !near(loop.owners)) {
                std::string owners;
                for (const std::string& s : loop.owners) owners += (owners.empty() ? "" : ", ") + s;
                Fail("the looped sound " + loop.clip + " still plays after its screens (" + owners + ") are gone");
            }
            ++it;
        }
        for (const std::string& clip : launch_.started) {
            const auto owners = launch_.clipOwners.find(clip);
            // Counted whether or not the rule holds, so the summary shows how often it was put to
            // the test.
            if (owners != launch_.clipOwners.end()) ++seen.modeSounds;
            if (owners != launch_.clipOwners.end() && !near(owners->second))
                Fail("the sound " + clip + " started while none of its screens shows");
        }
        // The increment sits inside the condition on purpose: its result is never zero, so it only
        // counts the buzzes longer than a click and lets the screen test decide.
        for (const int ms : launch_.vibrations)
            if (ms > kClickVibrationMs && ++seen.vibrations && !near(kVibratingScreens))
                Fail("the phone vibrated " + std::to_string(ms) + " ms while no screen that vibrates shows");
        // Both lists hold one frame's events; left in place, they would be judged again against
        // later screens.
        launch_.started.clear();
        launch_.vibrations.clear();
        // Must stay last, since `near` needs the previous frame's screens during all the checks
        // above.
        launch_.shownBefore = std::move(shown);
    }

    void CheckRecord(engine::Engine& e) {
        if (launch_.recordAsked) {
            // Cleared before the checks, so each save is judged once, even when a check leaves
            // early.
            launch_.recordAsked = false;
            std::string error;
            std::optional<std::string> record;
            if (!ReadDiskRecord(record, error)) return Fail(error);
            // Compares exact text. A missing record counts as a failure too, because a save was
            // asked for this frame.
            const std::string inStore = engine::Preferences::Current().GetString(DataManager::DATA_KEY);
            if (!record || *record != inStore)
                return Fail("the saved record on disk is not the one the game saved last frame");
            CheckNote(record, kSavedMark);
            ++seen.saves;
        }
        // The rest runs once per launch: it proves that the game took up what was on disk when the
        // watch was attached.
        if (launch_.loadChecked) return;
        // The start-up has read the record once the language screen comes up.
        if (e.scenes().ActiveScene().name != "LanguageSelect") return;
        DataManager* data = Cached(launch_.data);
        // `loadChecked` is still false here, so a missing data manager only puts the check off to
        // the next frame.
        if (!data) return;
        launch_.loadChecked = true;
        if (launch_.record) {
            // The loaded data is written out again and compared as text, so a field that was lost
            // or changed while loading shows up as a difference.
            if (engine::ToJson(data->_gameData) != *launch_.record)
                Fail("the game did not start from the record saved on disk: " + *launch_.record + " vs " +
                     engine::ToJson(data->_gameData));
        } else if (data->_gameData.Money != 2000.f) {
            Fail("a first launch did not start with 2000 money");
        }
        // The starting point for the money rule; until it is set, CheckMoneyAndFuel skips money.
        launch_.lastMoney = data->_gameData.Money;
    }

    void CheckMoneyAndFuel(engine::Engine&) {
        const BikeSimulatorGameplayController* rides = Cached(launch_.rides);
        const BikeController* bike = rides ? rides->CurrentBike() : nullptr;
        // Only a current bike counts as riding here, so a rise in money during a car drive is
        // reported.
        const bool riding = bike != nullptr;
        if (bike && bike->Config()) {
            const float tank = static_cast<float>(bike->Config()->FuelCapacity);
            // Written as a negated range so that NaN fails too, since every comparison with NaN is
            // false.
            if (!(bike->CurrentFuel >= 0.f && bike->CurrentFuel <= tank))
                Fail("the bike's fuel " + Describe(bike->CurrentFuel) + " is outside its tank of " + Describe(tank));
        }
        // The car's tank is checked only while it is simulating and has its stats.
        if (const CarController* car = Cached(launch_.car); car && car->IsSimulating() && car->_statsConfig) {
            const float tank = car->_statsConfig->BaseFuelCapacity;
            if (!(car->CurrentFuel >= 0.f && car->CurrentFuel <= tank))
                Fail("the car's fuel " + Describe(car->CurrentFuel) + " is outside its tank of " + Describe(tank));
        }
        const DataManager* data = launch_.loadChecked ? Cached(launch_.data) : nullptr;
        if (!data || !launch_.lastMoney) return;
        const float before = *launch_.lastMoney;
        const float now = data->_gameData.Money;
        if (now < before) {
            // What was paid within one frame must match a single price. The tolerance grows with
            // the balance, as floats get coarser: at 2,000,000 neighbouring floats lie 0.125 apart
            // and the margin is 2.01, while at 5,000 it is 0.015.
            const float paid = before - now;
            bool price = false;
            for (const float p : launch_.prices) price = price || std::fabs(paid - p) <= 0.01f + std::fabs(before) * 1e-6f;
            if (!price) Fail("money went from " + Describe(before) + " to " + Describe(now) + ", which no price explains");
            if (now < 0.f) Fail("a purchase took money below zero: " + Describe(now));
            ++seen.purchases;
        } else if (now > before && !riding && !launch_.wasRiding) {
            // `wasRiding` allows for earnings credited in the very frame in which the ride ends.
            Fail("money went up from " + Describe(before) + " to " + Describe(now) + " with no ride earning it");
        } else if (!std::isfinite(now)) {
            // NaN is neither below nor above the old amount, so it falls through to this test. An
            // infinite gain during a ride ends up here as well.
            Fail("money is not a number: " + Describe(now));
        } else if (now > before) {
            ++seen.earningFrames;
        }
        // Updated every frame, so each rule looks at the change of one frame, never at a running
        // total.
        launch_.lastMoney = now;
        launch_.wasRiding = riding;
    }

    void CheckGate(engine::Engine& e) {
        const AdFlow::GateTally& tally = AdFlow::Tally();
        if (tally.ranAgain > 0) Fail("a gated continuation ran twice");
        if (tally.dropped > launch_.droppedAllowed) Fail("a gated continuation was dropped without running");
        // What was handed in and has neither run nor been dropped: 5 passed, 3 ran and 1 dropped
        // leaves 1 waiting.
        const std::uint64_t pending = tally.passed - tally.ran - tally.dropped;
        if (pending == 0 || paused || engine::FullScreenAdStage::Of(e).IsShowing()) {
            // A pause or an ad on screen sets the wait back to zero instead of just halting it.
            launch_.gateIdleSeconds = 0.;
            return;
        }
        // One timer serves all continuations and measures the unbroken time with something
        // pending. With frames of 0.25 s, eight frames reach exactly 2 s and pass, and the ninth
        // fails.
        launch_.gateIdleSeconds += frameTime_;
        if (launch_.gateIdleSeconds > kGateIdleSeconds)
            Fail("a gated continuation has waited " + Describe(launch_.gateIdleSeconds) + " s with no ad up");
    }

    // What one launch knows; a restart starts it afresh.
    struct Launch {
        engine::Ref<DataManager> data;
        engine::Ref<BikeSimulatorGameplayController> rides;
        engine::Ref<CarController> car;
        // Looped sounds now playing, keyed by audio channel.
        std::map<int, Loop> loops;
        std::vector<std::string> started;
        std::vector<int> vibrations;
        std::set<std::string> shownBefore;
        // Clip name to the screens that may start it; a clip without an entry is free to start
        // anywhere.
        std::map<std::string, std::set<std::string>> clipOwners;
        bool ownersKnown = false;
        std::string screensListed;  // the scene whose screens were listed
        std::set<float> prices;
        // Money at the last frame end, empty until the loaded record has been checked.
        std::optional<float> lastMoney;
        bool wasRiding = false;
        bool loadChecked = false;
        bool recordAsked = false;
        std::optional<std::string> record;  // on disk when the launch began
        double gateIdleSeconds = 0.;
        std::uint64_t droppedAllowed = 0;
    };

    engine::Observations::Sink previousSink_;
    engine::Engine* engine_ = nullptr;
    float frameTime_ = 1.f / 61.f;
    engine::FrameHook hook_;
    Launch launch_;
};

// The watch listens from here on, but judges nothing until Begin attaches it to the engine.
Monkey::Monkey(ScriptRunner& runner, std::uint64_t seed)
    : runner_(runner), seed_(seed), random_(seed), watch_(std::make_unique<MonkeyWatch>()) {
    // One slot per finger, indexed by its number; a slot means something only while the finger is
    // in `heldFingers_`.
    heldPaths_.resize(GameSession::kFingers);
    watch_->note = [this](const std::string& comment) { Note(comment); };
    // The game's own random source follows the seed too, so a seed replays the same run.
    engine::Random::Shared().Seed(seed);
}

void Monkey::Begin() {
    // Play and Replay both call this, and attaching twice would throw away what the current launch
    // has shown so far.
    if (begun_) return;
    begun_ = true;
    watch_->Attach(runner_.engine(), runner_.FrameTime());
}

// Defaulted here rather than in the class because destroying the unique_ptr needs the complete
// MonkeyWatch type.
Monkey::~Monkey() = default;

bool Monkey::OpenTrail(const std::string& path, std::string& error) {
    trail_.open(path, std::ios::trunc);
    if (!trail_) error = "cannot write the monkey's trail " + path;
    // The seed goes in as a comment line, which Replay passes over.
    if (trail_) trail_ << "# monkey " << seed_ << "\n" << std::flush;
    return static_cast<bool>(trail_);
}

void Monkey::Note(const std::string& comment) {
    // Flushed line by line, so the trail survives when the process is killed or crashes.
    if (trail_.is_open()) trail_ << comment << "\n" << std::flush;
}

std::string Monkey::PickTarget(bool forHold) {
    engine::Engine& e = runner_.engine();
    std::vector<std::string> targets;
    for (const GameScreen* screen : ShownScreens(e)) {
        const auto* group = screen->_canvasGroup.Get();
        // A screen whose canvas group takes no input offers no targets; a screen without a group
        // does.
        if (group && !group->interactable()) continue;
        CollectTouchables(screen->gameObject(), targets);
    }
    // A tap needs a target that the driver can tap at this moment. Holds and drags skip this test,
    // so their line may be refused.
    if (!forHold) std::erase_if(targets, [this](const std::string& path) { return !runner_.input().IsTappable(path); });
    if (targets.empty()) return {};
    // What was touched least is touched first, so rare controls get their turn; what led
    // away from its screen before waits longer, so a screen is played a while before it is left.
    const auto weight = [this](const std::string& path) { return (leaves_.count(path) ? 0.25 : 1.) / (1. + touched_[path]); };
    double total = 0.;
    for (const std::string& path : targets) total += weight(path);
    // Each weight is taken off the roll until it runs out. With weights 1 and 0.25 a random value
    // of 0.9 gives 1.125; the first leaves 0.125, the second takes it below zero and is picked.
    double roll = random_.Value() * total;
    for (const std::string& path : targets) {
        roll -= weight(path);
        if (roll <= 0.) {
            ++touched_[path];
            return path;
        }
    }
    // Rounding can leave a trace of the roll after the last weight, so the last target then stands
    // in.
    ++touched_[targets.back()];
    return targets.back();
}

std::string Monkey::Hold(const std::string& target, int finger) {
    // A throttle or a pedal is held a while, long enough now and then to run a tank dry.
    const bool button = IsButton(target);
    // A button gets up to 2 s, or up to 8 s one time in five. Anything else gets up to 5 s or up
    // to 30 s, with even odds.
    const float longest = button ? (random_.Value() < 0.2f ? 8.f : 2.f) : (random_.Value() < 0.5f ? 30.f : 5.f);
    std::ostringstream wait;
    wait.precision(3);
    wait << std::fixed << "wait " << random_.Range(button ? 0.1f : 1.f, longest);
    // Only the wait is queued, to follow the press returned below. No lift is planned: the finger
    // stays down until a later roll lifts it or a restart clears it.
    queued_.push_back(wait.str());
    return "press " + target + " " + std::to_string(finger);
}

bool Monkey::IsButton(const std::string& path) {
    // A path that no longer leads to an object counts as no button.
    const engine::GameObject* object = runner_.input().Find(path);
    return object && object->GetComponent<engine::Button>();
}

std::string Monkey::NextLine() {
    // Finishes a sequence begun earlier before anything new is rolled. Every random draw below
    // moves the generator on, so adding, removing or reordering one changes what a given seed
    // plays.
    if (!queued_.empty()) {
        std::string line = queued_.front();
        queued_.pop_front();
        return line;
    }
    engine::Engine& e = runner_.engine();
    auto pick = [this](std::initializer_list<const char*> words) {
        // Used directly as an index, so this relies on the whole-number Range leaving out its
        // upper end.
        const int i = random_.Range(0, static_cast<int>(words.size()));
        return std::string(*(words.begin() + i));
    };
    // Three fixed decimals, used for drag distances as well as times. The rounded text is both
    // played and written to the trail, so a replay gets the same values.
    auto seconds = [this](float from, float to) {
        std::ostringstream text;
        text.precision(3);
        text << std::fixed << random_.Range(from, to);
        return text.str();
    };
    // What covers the game is answered first: fingers cannot reach beneath it.
    if (engine::ConsentService::Of(e).IsFormOnScreen()) return "consent " + pick({"accept", "decline", "dismiss"});
    if (!engine::Permissions::Instance().PendingRequests().empty())
        return std::string("permission camera ") + (random_.Value() < 0.7f ? "grant" : "deny");
    if (engine::FullScreenAdStage::Of(e).IsShowing() && random_.Value() < 0.5f) return "ad close";

    // Ordinary touches use fingers 0 to 2. Fingers 3 and 4 are kept for the two-finger gesture
    // below, and -1 means that all three are down.
    int free = -1;
    for (int f = 0; f < 3; ++f)
        if (!heldFingers_.count(f)) {
            free = f;
            break;
        }
    // One roll picks the kind of line, and the thresholds are cumulative. Taps take 36 in 100, the
    // held-finger branch the next 12 (36 to 48), and a restart the last 0.8 (99.2 to 100).
    const float roll = random_.Range(0.f, 100.f);
    if (roll < 36.f) {
        const std::string target = PickTarget(false);
        if (target.empty() || free < 0) return "wait " + seconds(0.1f, 1.f);
        // What takes presses but is no button (a throttle, a pedal) is held rather than tapped.
        if (!IsButton(target)) return Hold(target, free);
        // The wait lets game time pass after the tap before the next line is chosen.
        queued_.push_back("wait " + seconds(0.02f, 0.6f));
        return "tap " + target + " " + std::to_string(free);
    }
    if (roll < 48.f) {
        if (!heldFingers_.empty()) {
            // With fingers down, this band moves or lifts one of them at random; only with none
            // down does it begin a new hold.
            const int f = *std::next(heldFingers_.begin(), random_.Range(0, static_cast<int>(heldFingers_.size())));
            if (random_.Value() < 0.3f && !heldPaths_[static_cast<std::size_t>(f)].empty())
                return "move " + heldPaths_[static_cast<std::size_t>(f)] + " " + seconds(-200.f, 200.f) + " " +
                       seconds(-200.f, 200.f) + " " + std::to_string(random_.Range(1, 8)) + " " + std::to_string(f);
            return "lift " + std::to_string(f);
        }
        const std::string target = PickTarget(true);
        if (target.empty() || free < 0) return "wait " + seconds(0.1f, 1.f);
        return Hold(target, free);
    }
    if (roll < 56.f) {
        const std::string target = PickTarget(true);
        if (target.empty() || free < 0) return "wait " + seconds(0.1f, 1.f);
        return "drag " + target + " " + seconds(-600.f, 600.f) + " " + seconds(-600.f, 600.f) + " " + std::to_string(free);
    }
    if (roll < 60.f) {
        // Two fingers at once on two things.
        if (heldFingers_.count(3) || heldFingers_.count(4)) return "lift " + std::to_string(heldFingers_.count(3) ? 3 : 4);
        const std::string first = PickTarget(true), second = PickTarget(true);
        if (first.empty() || second.empty()) return "wait " + seconds(0.1f, 1.f);
        // The full order is press 3, press 4, wait, lift 3, lift 4, so both fingers are down
        // together during the wait. Both picks may name the same object.
        queued_.push_back("press " + second + " 4");
        queued_.push_back("wait " + seconds(0.05f, 2.f));
        queued_.push_back("lift 3");
        queued_.push_back("lift 4");
        return "press " + first + " 3";
    }
    if (roll < 80.f) return "wait " + seconds(0.05f, random_.Value() < 0.1f ? 30.f : 2.f);
    if (roll < 83.f) {
        // The resume is queued together with the pause, so the monkey does not roll new lines
        // while the game is paused.
        queued_.push_back("wait " + seconds(0.1f, 5.f));
        queued_.push_back("resume");
        return "pause";
    }
    // Naming lan twice makes it half of the draws.
    if (roll < 86.f) return "network " + pick({"none", "carrier", "lan", "lan"});
    if (roll < 92.f) {
        if (random_.Value() < 0.15f) return "ad appopen failshow";
        return "ad " + pick({"appopen", "banner", "interstitial", "native", "mediation"}) + " " +
               (random_.Value() < 0.7f ? "fill" : "nofill");
    }
    if (roll < 94.f) return "ad close";
    if (roll < 96.f) return random_.Value() < 0.5f ? "review dismiss" : "review " + pick({"ok", "requestfail", "launchfail"});
    if (roll < 97.f) return "activity " + pick({"ok", "fail"});
    if (roll < 98.f)
        return random_.Value() < 0.5f ? "remote ok ads_interval_android=" + std::to_string(random_.Range(0, 60))
                                      : "remote " + pick({"error", "throttled", "cancelled"});
    if (roll < 99.2f) return "consent status " + pick({"required", "not_required", "obtained", "unknown"});
    return "restart";
}

bool Monkey::RunLine(const std::string& line, std::string& error) {
    ++lines_;
    // Noted before it is played, so after a crash the trail ends with the line that was running.
    Note(line);
    recent_.push_back(line);
    if (recent_.size() > kRecentLines) recent_.pop_front();
    const std::vector<std::string> w = ScriptRunner::Words(line);
    const std::string word = w.empty() ? std::string() : w[0];
    std::string path;
    if ((word == "press" || word == "tap" || word == "drag" || word == "touch") && w.size() > 1) path = w[1];
    // The finger a line names where its command takes one (lift [FINGER], press PATH [FINGER],
    // touch PATH OX OY [FINGER]); 0 when it names none.
    const auto fingerAt = [&](std::size_t at) {
        // For "lift 3" the finger is word 1 and gives 3. For "press A/B" word 2 does not exist, so
        // finger 0 is taken, as it is for a number out of range.
        int f = 0;
        return at < w.size() && ToInt(w[at], f) && f >= 0 && static_cast<std::size_t>(f) < heldPaths_.size() ? f : 0;
    };
    // A line the game refuses (a covered button, no ad to close) is a player's miss, not a fault.
    std::string refused;
    // The first part of the path is taken as the screen's key: "Shop/Buy" gives "Shop". This
    // relies on a screen's root object being named like its key.
    const std::string screen = path.substr(0, path.find('/'));
    // The reason for a refusal stays in `refused` and is not passed on; only a quit or a broken
    // rule ends the run.
    const bool done = runner_.RunLine(line, refused);
    if (done && word == "tap") {
        // If the tapped control's screen is gone afterwards, the path is remembered, and
        // PickTarget gives it a quarter of its weight from then on.
        bool stillShown = false;
        for (const GameScreen* shown : ShownScreens(runner_.engine())) stillShown = stillShown || shown->Key() == screen;
        if (!stillShown) leaves_.insert(path);
    }
    if (done && (word == "press" || word == "touch")) {
        // The finger follows the path in a press, but comes after two offsets in a touch.
        const int f = fingerAt(word == "press" ? 2 : 4);
        heldFingers_.insert(f);
        heldPaths_[static_cast<std::size_t>(f)] = path;
    }
    if (word == "lift" || word == "release") heldFingers_.erase(fingerAt(word == "lift" ? 1 : 2));
    if (word == "pause") watch_->paused = true;
    if (word == "resume") watch_->paused = false;
    // The new launch has a new engine, so held fingers and queued lines no longer apply and the
    // watch must be attached again. NextLine does not make notification lines itself, but a
    // replayed trail may hold them.
    if (done && (word == "restart" || word == "notification")) {
        ++restarts_;
        heldFingers_.clear();
        queued_.clear();
        watch_->Attach(runner_.engine(), runner_.FrameTime());
    }
    // No line asks the game to quit, so a quit counts as a failure. It is tested first and so
    // takes precedence over a broken rule.
    if (runner_.engine().QuitRequested()) {
        error = Failure("the game quit");
        return false;
    }
    if (!watch_->problem.empty()) {
        error = Failure(watch_->problem);
        return false;
    }
    return true;
}

std::string Monkey::Failure(const std::string& problem) const {
    std::ostringstream text;
    // Rounded to hundredths for reading: 12.3456 s is shown as 12.35.
    text << "monkey seed " << seed_ << ", at " << Describe(std::round(watch_->gameSeconds * 100.) / 100.)
         << " s of game time: " << problem << "; the last lines played:";
    for (const std::string& line : recent_) text << " " << line << " |";
    text << " replay: the same --seed and monkey line on a fresh data folder, or 'monkey replay TRAIL' on its trail";
    return text.str();
}

bool Monkey::Play(double seconds, std::string& error) {
    Begin();
    // Measured from the time already played, so several calls add up. Only frames move this clock,
    // and a long last wait may carry the run past the end.
    const double end = watch_->gameSeconds + seconds;
    while (watch_->gameSeconds < end)
        if (!RunLine(NextLine(), error)) return false;
    return true;
}

bool Monkey::Replay(std::istream& trail, std::string& error) {
    Begin();
    for (std::string line; std::getline(trail, line);) {
        // Skips the seed line and the record notes; what remains are the lines to play. NextLine
        // is not involved, so nothing is drawn from the monkey's own generator.
        if (line.empty() || line.front() == '#') continue;
        if (!RunLine(line, error)) return false;
    }
    return true;
}

std::string Monkey::Summary() const {
    std::ostringstream text;
    text << "monkey seed " << seed_ << ": " << Describe(std::round(watch_->gameSeconds * 10.) / 10.)
         << " s of game time, " << lines_ << " lines, " << restarts_ << " restarts, nothing broke";
    const MonkeyWatch::Seen& seen = watch_->seen;
    // This tally is not kept per launch by the watch, unlike the counts in `seen`, and is read as
    // it stands now.
    const AdFlow::GateTally& gate = AdFlow::Tally();
    text << " (checked: " << seen.saves << " saves, " << seen.purchases << " purchases, " << seen.earningFrames
         << " earning frames, " << gate.passed << " gated continuations, " << seen.loops << " looped sounds, "
         << seen.modeSounds << " mode sounds, " << seen.vibrations << " long vibrations); screens reached:";
    for (const std::string& screen : watch_->screensReached) text << " " << screen;
    std::string missed;
    // The known screens come from the registries of the scenes visited, so a scene that was never
    // entered does not appear among the missed ones.
    for (const std::string& screen : watch_->screensKnown)
        if (!watch_->screensReached.count(screen)) missed += " " + screen;
    text << "; not reached:" << (missed.empty() ? std::string(" none") : missed);
    return text.str();
}

bool Monkey::CheckDiskAgainstTrail(std::istream& trail, std::string& error) {
    // The disk may hold the last record seen there, or any asked for after it.
    std::optional<std::string> lastSaved;
    std::vector<std::string> askedSince;
    bool any = false;
    for (std::string line; std::getline(trail, line);) {
        const bool saved = line.rfind(kSavedMark, 0) == 0;
        const bool saving = line.rfind(kSavingMark, 0) == 0;
        if (!saved && !saving) continue;
        const std::string record = line.substr(saved ? kSavedMark.size() : kSavingMark.size());
        if (saved) {
            // Only a record confirmed on disk counts as something to check against; it also
            // guarantees that `lastSaved` has a value below.
            any = true;
            lastSaved = record;
            // A confirmed record rules out those asked for before it. After saved A, saving B,
            // saving C the disk may hold A, B or C; once saved C follows, only C will do.
            askedSince.clear();
        } else {
            askedSince.push_back(record);
        }
    }
    std::optional<std::string> disk;
    if (!ReadDiskRecord(disk, error)) return false;
    if (!any) {
        error = "the trail has no saved record to check against";
        return false;
    }
    // Turns an empty disk into the same dash the trail uses, so a run that never saved matches its
    // "# saved -" line.
    const std::string found = disk ? *disk : std::string(kNoRecord);
    if (found == *lastSaved) return true;
    // A kill can fall between the request and its confirmation, so a record that was merely asked
    // for is accepted too.
    for (const std::string& asked : askedSince)
        if (found == asked) return true;
    error = "the saved record on disk is neither the last one saved nor a newer one: " + found + " (last saved: " +
            *lastSaved + ")";
    return false;
}
