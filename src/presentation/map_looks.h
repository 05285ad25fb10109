#pragma once
// The four looks of a map: each has its background, its particle effect, its music loop and
// the credit line of that track. A scene builds the whole set once; a look is then chosen by
// showing and hiding its parts.

#include <array>
#include <string>

#include "engine/audio/audio_stream.h"

namespace engine {
class AudioSource;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

inline constexpr int kMapLookCount = 4;

/// The objects and tracks of the looks, as the scene author wires them to the map generator.
struct MapLookSet {
  /// The scene's own background, hidden once a look is chosen.
  engine::SceneObject* mapObj = nullptr;
  /// The looks' background; `showMapLook` tells it which look to paint.
  engine::SceneObject* mapBgObj = nullptr;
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

/// Builds the backgrounds, effects, music player and credit label of the four looks. Nothing
/// plays and the looks' parts stay hidden until `showMapLook`. Build it after the play rig:
/// the rig's backdrop glows (root objects named "Backdrop") are gathered under `mapObj`, so
/// a chosen look replaces them.
MapLookSet buildMapLooks(engine::Scene& scene);

/// Shows look `look` (0 to 3): hides `mapObj`, shows `mapBgObj`, plays the look's track at its
/// volume and pitch, shows its credit line and switches the three effects. Any other value
/// changes nothing.
void showMapLook(const MapLookSet& looks, int look);

}  // namespace blobfall
