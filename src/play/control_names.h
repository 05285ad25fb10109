#pragma once
// The names of the controls that the bots, the menu's errands and the tests find by name.
// The screens that make the controls name them with these, so a renamed control cannot
// leave a bot waiting for a button that no longer exists. A lookup by name takes the first
// match, so no two controls shown at once share a name.

namespace blobfall {

// The menu.
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kTutorialDoneButton = "TutorialDoneButton";
inline constexpr const char* kMissionRewardClose = "MissionRewardClose";
// The day's gift.
inline constexpr const char* kDailyClaimButton = "DailyClaimButton";
inline constexpr const char* kDailyCollectButton = "DailyCollectButton";

// A level's pause control and its window.
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kPauseMenuButton = "PauseMenuButton";
inline constexpr const char* kPauseRestartButton = "PauseRestartButton";

// The end screen and the windows over it.
inline constexpr const char* kNextLevelButton = "NextLevelButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kBonusButton = "BonusBtn";
inline constexpr const char* kRateLaterButton = "RateLaterButton";
inline constexpr const char* kRewardClaimButton = "ClaimButton";
inline constexpr const char* kRewardCloseButton = "RewardCloseButton";

// The bonus game. Its shards are "Shard1", "Shard2", and so on.
inline constexpr const char* kShardButtonPrefix = "Shard";
inline constexpr const char* kClaimPrizeButton = "ClaimPrizeButton";
inline constexpr const char* kBonusCloseButton = "BonusCloseButton";
/// Asks before a close that would leave a prize unpaid.
inline constexpr const char* kBonusLeaveButton = "BonusLeaveButton";

// Ads: the card that plays one covers the screen while it is up.
inline constexpr const char* kAdCard = "AdCard";
inline constexpr const char* kAdCloseButton = "AdCloseButton";
inline constexpr const char* kAdFailButton = "AdFailButton";

}  // namespace blobfall
