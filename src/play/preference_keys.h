#pragma once
// Every name the game reads or writes in the preference store, in one place, so a key is
// spelt once. An absent integer reads 0, a float 0.0, a string empty. Keys that come from
// authored data stand elsewhere: a mission's name (its claim flag) and a cosmetic slot's name
// (the item worn there) are taken from that data.

#include <array>
#include <string>

namespace blobfall::keys {

// The procedural game.
/// The current procedural level number.
inline constexpr const char* kCurrentLevel = "currlv";
/// 1: the procedural scene reloads the saved map instead of generating one.
inline constexpr const char* kShouldLoadMap = "ShouldLoadMap";
/// The map look, 0 to 3.
inline constexpr const char* kMapSetting = "MapSetting";

// The player's progress.
/// The player's coins.
inline constexpr const char* kCoinTotal = "TotalScore";
/// Levels won.
inline constexpr const char* kWins = "Wins";
/// 1 once the tutorial was completed.
inline constexpr const char* kTutorial = "tutorial";
/// 1 once the player chose to rate the app.
inline constexpr const char* kRated = "Rated";
/// 1 once each one-off item reward was granted.
inline constexpr const char* kRewardGlasses = "RewardGlasses";
inline constexpr const char* kRewardTurkHat = "RewardTurkHat";
inline constexpr const char* kRewardAvatar = "RewardAvatar";
/// The pending note of a purchase paid for whose item may not be recorded yet: the item and
/// its price, cleared once it is.
inline constexpr const char* kPendingPurchase = "PendingPurchase";
inline constexpr const char* kPendingPurchasePrice = "PendingPurchasePrice";
/// All-time correct deliveries of each colour, by blob type.
inline constexpr std::array<const char*, 4> kDelivered{"BlueBlobsCollected", "YellowBlobsCollected",
                                                        "GreenBlobsCollected", "RedBlobsCollected"};
/// The key of `type`'s delivered count; null for a number that is no blob type.
inline const char* delivered(int type) {
  return type >= 0 && type < static_cast<int>(kDelivered.size()) ? kDelivered[static_cast<std::size_t>(type)] : nullptr;
}
/// The best stars won on a hand-made level: "BestStars" and the level number, e.g. "BestStars7".
inline std::string bestStars(int levelnr) { return "BestStars" + std::to_string(levelnr); }

// The daily reward.
/// The date of the last opening of the daily reward.
inline constexpr const char* kDailyYear = "cYear";
inline constexpr const char* kDailyMonth = "cMonth";
inline constexpr const char* kDailyDay = "cDay";
/// The coins of the gift claimed since that opening (0: not claimed yet).
inline constexpr const char* kDailyClaimed = "DailyClaimed";

// Settings.
/// Music and effects levels as set on the sliders (decibels). They are also the names of the
/// audio mixer's parameters these levels drive.
inline constexpr const char* kMusicVolume = "volume";
inline constexpr const char* kEffectsVolume = "sfx";
/// Accessibility switches (1 = on).
inline constexpr const char* kHideShapeMarks = "HideShapeMarks";
inline constexpr const char* kReducedMotion = "ReducedMotion";
/// The HUD lights already explained to the player, one bit each.
inline constexpr const char* kHudLightsExplained = "HudLightsExplained";
/// The last windowed size, window units.
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";

}  // namespace blobfall::keys
