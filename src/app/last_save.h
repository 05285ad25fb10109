#pragma once
// The program's last save before it ends, made while the log still reaches the terminal and
// the log file: the preference store gets one more try of up to `kLastSaveBudget`; what it
// still cannot write is said in plain words (the level reached, coins, wins, items worn and
// how many other values) on the terminal and in the log, and in a window when the run had
// one, and the run ends with `kExitProgressNotSaved`.

#include <chrono>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace blobfall {

/// Longest the last save waits for the database.
inline constexpr std::chrono::milliseconds kLastSaveBudget{3000};

/// In plain words, the progress whose writes `prefs` still holds; empty when it holds none
/// (also in a store that never saved in this run: the player was told so at the start).
std::string unsavedProgress(const engine::PreferenceStore& prefs);

/// Makes the last save and says what it could not save; `windowed`: in a message box too.
/// Returns `code`, or `kExitProgressNotSaved` in place of a success or of
/// `kExitLevelsUnplayed` when progress was lost.
int finishSaving(engine::PreferenceStore& prefs, bool windowed, int code);

}  // namespace blobfall
