/*
 * Builds the play scene and starts a routine that changes the map look every six seconds of
 * unscaled time, going back to the first after the last.
 */
#include "scenes/looks_sandbox.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"
#include "presentation/map_backdrop.h"
#include "presentation/map_looks.h"
#include "scenes/play_scene.h"

namespace blobfall {
namespace {

constexpr float kSecondsPerLook = 6.0f;

}  // namespace

void buildLooksSandbox(engine::Scene& scene) {
  buildPlayScene(scene, {});
  auto looks = std::make_shared<MapLookSet>(buildMapLooks(scene));
  const int first = scene.context().prefs ? scene.context().prefs->getInt(keys::kMapSetting) : 0;
  // A stored number outside the looks falls back to 0. The state is held by shared pointers
  // because the routine goes on using it after this function returns.
  auto look = std::make_shared<int>(first >= 0 && first < kMapLookCount ? first : 0);
  showMapLook(*looks, *look);
  auto elapsed = std::make_shared<float>(0.0f);
  scene.startRoutine(*looks->mapBgObj->getComponent<MapBackdrop>(), [looks, look, elapsed] {
    *elapsed += engine::Time::unscaledDeltaTime();
    if (*elapsed >= kSecondsPerLook) {
      *elapsed = 0.0f;
      *look = (*look + 1) % kMapLookCount;
      showMapLook(*looks, *look);
    }
    return true;
  });
}

}  // namespace blobfall
