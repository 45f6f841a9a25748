/*
 * Turns enumeration values into the string names that the audio manager plays by, so callers of
 * PlaySound and PlayMusic need not spell a name.
 */
#pragma once

#include <string_view>

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"

// The sound library's named sounds and music.
enum class Sounds { Brake, Click, Horn, ExhaustSpark, StartButton };
enum class Music { BGM };

constexpr std::string_view SoundName(Sounds sound) {
    switch (sound) {
        case Sounds::Brake: return "Brake";
        case Sounds::Click: return "Click";
        case Sounds::Horn: return "Horn";
        case Sounds::ExhaustSpark: return "ExhaustSpark";
        case Sounds::StartButton: return "StartButton";
    }
    // Reached only by a value outside the enumeration, such as a cast integer. The switch has no
    // default label, so compilers can warn when a new enumerator lacks its case.
    return "";
}

constexpr std::string_view MusicName(Music music) {
    switch (music) {
        case Music::BGM: return "BGM";
    }
    return "";
}

// The running engine's audio manager.
inline engine::AudioManager& Audio() { return engine::Engine::Current().Service<engine::AudioManager>(); }

inline engine::SoundChannel PlaySound(Sounds sound) { return Audio().PlaySound(SoundName(sound)); }
inline void PlayMusic(Music music) { Audio().PlayMusic(MusicName(music)); }
