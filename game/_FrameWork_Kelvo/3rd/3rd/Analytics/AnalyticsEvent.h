/*
 * Holds event names as inline static strings, so all sources that include the header share one
 * object per name.
 */
#pragma once

#include <string>

// Event-name constants kept for the game's event vocabulary; nothing reads them yet.
class AnalyticsEvent {
public:
    static inline const std::string TIMES_PER_FIRST_SECTION = "times_per_first_section";
    static inline const std::string SELECT_MODE = "select_mode";
    static inline const std::string SKIP = "skip";
    static inline const std::string ANSWER = "answer";
    static inline const std::string UNLOCK_SKIN = "unlock_skin";
    static inline const std::string UNDO = "undo";
    static inline const std::string MORE_TIME = "more_time";
    static inline const std::string GET_COIN = "get_coin";
    // Upper case, unlike the other names here; code that compares or sends it must keep that
    // spelling.
    static inline const std::string HINT = "HINT";
};
