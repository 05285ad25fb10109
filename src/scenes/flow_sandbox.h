#pragma once
// Showcase scenes for the play scene's windows: a level that has just been won
// ("endscreen"), one that has just been lost ("endscreen-lost"), a paused level ("pause"),
// one out of blobs short of its quota, with the continue offer up ("continue"), and one won
// with two glurbos picked up, whose end screen offers the bonus game ("bonus"), each on the
// authored field a moment after it starts.

#include <functional>

namespace engine {
struct SceneList;
}

namespace blobfall {

struct PlaySceneOptions;

/// Adds the showcases to `list`, each built with the options `options` gives as it is built.
void addFlowSandboxes(engine::SceneList& list, std::function<PlaySceneOptions()> options);

}  // namespace blobfall
