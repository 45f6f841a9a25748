#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "2_Toolkit/Database/ConfigCollection.h"
#include "engine/core/engine.h"
#include "engine/platform/result.h"

// Reads the configuration assets from their data files, assets/config/<class name>.json.
// One bad file or field fails the whole read with an error naming both, so the game never
// starts on half a catalogue. Every catalogue the game reads must have its file; only the
// accelerator records, which nothing reads, may be absent.
class ConfigCatalogue {
public:
    static engine::Result<std::vector<ConfigCollectionPtr>> LoadAll(engine::Engine& engine);

    // One collection class from the JSON text of its file (named `file` in errors).
    template <class T>
    static engine::Result<std::shared_ptr<const T>> Parse(engine::Engine& engine, const std::string& file,
                                                          std::string_view text);
    // The board's player page writes its loop mode on its sound assets, which are shared by
    // file: a board sound that another catalogue or the sound library also plays would have
    // its looping switched off for good. The first such sound as an error, or empty.
    static std::string CheckBoardSoundsOwnTheirFiles(engine::Engine& engine,
                                                     const std::vector<ConfigCollectionPtr>& collections);

    template <class T>
    static engine::Result<std::shared_ptr<const T>> Read(engine::Engine& engine, const std::string& file,
                                                         const nlohmann::json& json);
};

// The catalogue read at start-up, for the scenes' configuration registries.
class LoadedCatalogue final : public engine::EngineService {
public:
    explicit LoadedCatalogue(engine::Engine&) {}
    std::vector<ConfigCollectionPtr> collections;
};
