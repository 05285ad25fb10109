/*
 * Gives the store its last chance to write and, if that fails, tells the player what was lost. The
 * keys the store still holds become a readable phrase, which goes to the log and, wrapped into
 * short lines, to a message box for a windowed run. The exit code then reports the loss unless it
 * already carries another failure.
 */
#include "app/last_save.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "app/command_line.h"
#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "meta/cosmetics.h"
#include "play/preference_keys.h"

namespace blobfall {

std::string unsavedProgress(const engine::PreferenceStore& prefs) {
  const std::vector<std::string> keys = prefs.unsavedKeys();
  // A pending reset counts as unsaved even when no key is held.
  if (keys.empty() && !prefs.unsavedClear()) return "";
  const auto held = [&keys](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  const auto isSlot = [](std::string_view key) {
    return std::find(kCosmeticSlots.begin(), kCosmeticSlots.end(), key) != kCosmeticSlots.end();
  };
  std::vector<std::string> parts;
  if (prefs.unsavedClear()) parts.emplace_back("the reset of all progress");
  if (held(keys::kCurrentLevel)) parts.push_back("level " + std::to_string(prefs.getInt(keys::kCurrentLevel)) + " reached");
  if (held(keys::kCoinTotal)) parts.push_back(std::to_string(prefs.getInt(keys::kCoinTotal)) + " coins");
  if (held(keys::kWins)) parts.push_back(std::to_string(prefs.getInt(keys::kWins)) + " wins");
  std::string worn;
  for (const std::string_view slot : kCosmeticSlots)
    if (held(slot)) worn += (worn.empty() ? "" : ", ") + std::string(slot) + " " + prefs.getString(slot);
  if (!worn.empty()) parts.push_back("the items worn (" + worn + ")");
  // Counts the keys already worded above, so the rest can be summed up as others: of five held
  // keys, level, coins and one slot leave two. A key given its own wording must be added here too,
  // or it is reported twice.
  const auto named = static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [&](const std::string& key) {
    return key == keys::kCurrentLevel || key == keys::kCoinTotal || key == keys::kWins || isSlot(key);
  }));
  if (keys.size() > named)
    parts.push_back(std::to_string(keys.size() - named) + " other value(s): purchases, missions, statistics, settings");
  std::string text;
  // Three parts read "a, b and c"; two read "a and b".
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

namespace {

// A message box does not wrap its text: lines of at most `width` characters, broken at spaces.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string::npos;
  for (const char c : text) {
    out += c;
    if (c == ' ') lastSpace = out.size() - 1;
    // With width 5, "abc def" reaches six characters at "e", so the space before "d" becomes the
    // line break. A word longer than the width has no earlier space to break at and overruns.
    if (out.size() - lineStart > width && lastSpace != std::string::npos && lastSpace > lineStart) {
      out[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
  }
  return out;
}

}  // namespace

int finishSaving(engine::PreferenceStore& prefs, bool windowed, int code) {
  if (prefs.lastTry(kLastSaveBudget)) return code;
  const std::string message = "the progress of this run was not saved: " + unsavedProgress(prefs) +
                              ". The data folder keeps the progress saved before (" + prefs.failure() + ").";
  engine::Log::error(message);
  // Modal: it stays up until the player has read it and closes it.
  if (windowed)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Blobfall: progress not saved",
                             wrapped("Blobfall: " + message, 64).c_str(), nullptr);
  // Codes 0 and 3 become 5, while a run-time failure stays 1.
  return code == kExitSuccess || code == kExitLevelsUnplayed ? kExitProgressNotSaved : code;
}

}  // namespace blobfall
