/*
 * Renders generated music into memory and checks its length, its loudness and that it can be
 * repeated. Blocks of uneven size are pulled one after another, so the generator has to carry its
 * state across calls.
 */
#include "engine/audio/music_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<float> play(MusicLoop& music, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  // Odd block sizes, as an audio callback may ask.
  for (int at = 0; at < frames; at += 333) music.render(out.data() + at, std::min(333, frames - at));
  return out;
}

TEST(MusicLoop, MakesBoundedAudibleMusicThatRewindsToTheSameStart) {
  MusicStyle style;
  style.tempo = 120.0f;
  style.progression = {0, 3, 4, 0};
  MusicLoop music(style);
  // At 120 beats a minute a beat lasts 0.5 s, so 8 s are 16 beats, four for each of the four
  // chords.
  EXPECT_FLOAT_EQ(music.loopSeconds(), 8.0f);

  const std::vector<float> first = play(music, 44100 * 3);
  float peak = 0.0f;
  for (float s : first) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.05f);
  EXPECT_LE(peak, 1.0f);

  music.rewind();
  // Samples are compared exactly, so `rewind` has to restore everything that influences the sound,
  // not just the position.
  EXPECT_EQ(play(music, 44100 * 3), first);
}

TEST(MusicLoop, StylesSoundDifferent) {
  MusicStyle a;
  MusicStyle b;
  b.seed = 7;
  b.scale = MusicScale::Pentatonic;
  b.leadWave = Waveform::Square;
  MusicLoop ma(a);
  MusicLoop mb(b);
  EXPECT_NE(play(ma, 44100), play(mb, 44100));
}

}  // namespace
}  // namespace engine
