#pragma once
// The numbers of a level's scoring, in one place: what a delivery earns and a miss costs, the
// streaks that raise the multiplier and start the two timed bonuses, and how long those last.

namespace blobfall::scoring {

/// Points a correct delivery earns, before the multiplier.
inline constexpr int kDeliveryPoints = 10;
/// Points a wrong delivery costs (none during the rush or at a score of 0).
inline constexpr int kMissPoints = 2;

/// Correct deliveries in a row (any colours) up to which the multiplier stays 1x; above it, 2x.
inline constexpr int kSingleUpTo = 4;
/// Correct deliveries in a row up to which the multiplier stays 2x; above it, 3x.
inline constexpr int kDoubleUpTo = 9;
/// The streak of correct deliveries whose last one starts the rush.
inline constexpr int kRushStreak = 8;

/// Repeats of one colour into one goal after the first that start its power: the eighth blob
/// of that colour in a row.
inline constexpr int kPowerRepeats = 7;

/// Game seconds a colour power lasts.
inline constexpr float kPowerSeconds = 8.0f;
/// Game seconds the rush lasts.
inline constexpr float kRushSeconds = 8.0f;

}  // namespace blobfall::scoring
