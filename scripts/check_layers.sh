#!/usr/bin/env bash
# Checks the include rules between the engine's layers and the game, and that every
# process-wide value of the game registers its reset (engine/core/process_state.h).
# Usage: scripts/check_layers.sh   (from any directory; exit code 1 on a broken rule)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

status=0
# rule DESCRIPTION PATTERN PATHSPEC...: no line under the paths may match the extended regex.
rule() {
    local what="$1" pattern="$2" hits
    shift 2
    hits="$(git grep -n -E "$pattern" -- "$@" || true)"
    if [[ -n "$hits" ]]; then
        echo "layers: $what:" >&2
        echo "$hits" >&2
        status=1
    fi
}

rule "the engine includes only itself and system headers" '^#include "([^e]|e[^n]|en[^g])' engine
rule "the engine reaches the desktop presenter only from inside it" '^#include "engine/presenter/' \
     engine ':!engine/presenter'
rule "the game runs headless: no presenter" '^#include "engine/presenter/' game
rule "platform/ is the lowest layer" '^#include "engine/([^p]|p[^l])' engine/platform
rule "audio/ does not reach up to assets/" '^#include "engine/assets/' engine/audio
rule "the game does not include the executable's files" '^#include "(app/|options\.h|game_session\.h)' game

# A static member of a game class that changes at run time must reset with the process.
while IFS= read -r header; do
    echo "layers: $header has a static value that changes at run time but no VS_RESET_WITH_PROCESS" >&2
    status=1
done < <(git grep -l -E '^\s*static inline ' -- 'game/*.h' |
         xargs -r grep -L -E 'VS_RESET_WITH_PROCESS' |
         while IFS= read -r f; do
             if grep -E '^\s*static inline ' "$f" | grep -q -v -E 'static inline (const |constexpr |engine::Ref<)'; then
                 echo "$f"
             fi
         done)

if ((status == 0)); then echo "layers: ok"; fi
exit "$status"
