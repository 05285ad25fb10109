#include "play/soak_monitor.h"

#include <cmath>

#include "engine/core/scene.h"
#include "play/blob.h"

namespace blobfall {
namespace {

bool finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void SoakMonitor::lateUpdate() {
  if (nanDetected_) return;
  for (Blob* blob : scene().registry<Blob>()) {
    // The points hang straight off the blob: with its pose finite, a point's world position
    // is finite when its local one is, and reading that spares a walk up the parents.
    const engine::SceneObject& body = blob->object();
    if (!finite(body.position()) || !std::isfinite(body.rotation())) nanDetected_ = true;
    for (const auto& point : blob->referencePoints())
      if (point && !finite(point->localPosition())) nanDetected_ = true;
  }
}

}  // namespace blobfall
