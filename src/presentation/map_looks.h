#pragma once
// The four looks of a map: each has its background, its particle effect, its music loop and
// the credit line of that track. A scene builds the whole set once and hands it on; a look is
// then chosen by showing and hiding its parts (`showMapLook`).

#include "maps/map_look.h"

namespace engine {
class Scene;
}  // namespace engine

namespace blobfall {

/// Builds the backgrounds, effects, music player and credit label of the four looks. Nothing
/// plays and the looks' parts stay hidden until `showMapLook`. Build it after the play rig:
/// the rig's backdrop glows (root objects named "Backdrop") are gathered under `mapObj`, so
/// a chosen look replaces them.
MapLookSet buildMapLooks(engine::Scene& scene);

}  // namespace blobfall
