#pragma once
// The headless run: no window, no sound, frames as fast as the machine goes with a fixed
// step, so the same arguments give the same run. A screenshot run draws off-screen with
// SDL's software renderer.

#include "app/command_line.h"
#include "engine/core/scene_list.h"

namespace blobfall {

struct AppServices;

/// Frame step of a headless run without `--fixed-dt`, seconds.
inline constexpr float kHeadlessDt = 1.0f / 60.0f;

/// Runs headless; returns the process exit code.
int runHeadless(const CommandLine& options, engine::SceneList scenes, AppServices& services);

}  // namespace blobfall
