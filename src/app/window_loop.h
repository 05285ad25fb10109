#pragma once
// The windowed run: a resizable, high-DPI aware window with the game letterboxed to 9:16,
// opened at the size the player last left it (see window_size.h); its events are handled by
// `DesktopWindow`, which also paces the frames. The first frame is drawn before the sound
// system is opened.

#include "app/command_line.h"
#include "engine/core/scene_list.h"

namespace blobfall {

struct AppServices;

/// Runs the game in a window until it is closed or the frame budget is spent; returns the
/// process exit code.
int runWindowed(const CommandLine& options, engine::SceneList scenes, AppServices& services);

}  // namespace blobfall
