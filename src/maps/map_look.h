#pragma once
// The four looks a map can be shown in, as the generator chooses one by "MapSetting": the
// scene's objects and tracks that make up the looks, filled in by whoever builds them, and
// the table by which a look sets them.

#include <array>
#include <string>

#include "engine/audio/audio_stream.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

inline constexpr int kMapLookCount = 4;

/// The objects and tracks of the looks, as the scene author wires them to the map generator.
struct MapLookSet {
  /// The scene's own background, hidden once a look is chosen.
  engine::SceneObject* mapObj = nullptr;
  /// The looks' background, shown once a look is chosen.
  engine::SceneObject* mapBgObj = nullptr;
  /// One object per look under the background, shown only with its look: showing it
  /// paints that look.
  std::array<engine::SceneObject*, kMapLookCount> lookObjs{};
  /// Objects carrying the particle effects: stars, embers and snow.
  engine::SceneObject* mapSpacePS = nullptr;
  engine::SceneObject* mapLavaPS = nullptr;
  engine::SceneObject* mapSnowPS = nullptr;
  /// The scene's music player (music mixer group).
  engine::AudioSource* mainMusic = nullptr;
  /// The music loop of each look, 0 to 3.
  std::array<engine::AudioStreamPtr, kMapLookCount> clips{};
  /// The label that names the playing track.
  engine::Text* trackCredits = nullptr;
  /// "artist - title" of each look's track.
  std::array<std::string, kMapLookCount> credits{};
};

/// Shows look `look` (0 to 3): hides `mapObj`, shows `mapBgObj` and the look's own object,
/// plays the look's track at its volume and pitch, shows its credit line and switches the
/// three effects. Any other value changes nothing. Parts left unset are passed over.
void showMapLook(const MapLookSet& looks, int look);

}  // namespace blobfall
