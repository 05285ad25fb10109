#pragma once
// The scenery of the four map looks: deep space with planets, a moonlit winter night, a
// volcano over a lava lake, and an aurora over icy peaks at dawn.

#include "presentation/map_painter.h"

namespace blobfall {

/// The picture of look `look` (0 to 3); any other value gives an empty picture.
BackdropPicture paintMapLook(int look);

}  // namespace blobfall
