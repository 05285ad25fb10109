#pragma once
// How a volume slider's knob answers the ear: its place along the track maps to decibels on
// a curve, so equal steps of the knob sound like equal steps of loudness. The knob's middle
// is -10 dB (about half as loud to the ear), the right end 0 dB, and only the far left end
// the mixer's silence. The slider's value is the decibels themselves, handed to the mixer
// unchanged.

namespace blobfall {

/// Decibels at the knob's middle.
inline constexpr float kVolumeMiddleDb = -10.0f;

/// Decibels at `place` along the track (0 left, 1 right).
float volumeDbAt(float place);
/// The place along the track of `db`; the inverse of `volumeDbAt`.
float volumePlaceOf(float db);

}  // namespace blobfall
