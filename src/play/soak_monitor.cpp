/*
 * Goes through the registered blobs and their reference points, looking for an x or y that is NaN
 * or infinite.
 */
#include "play/soak_monitor.h"

#include <cmath>

#include "engine/core/scene.h"
#include "play/blob.h"

namespace blobfall {
namespace {

bool finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void SoakMonitor::lateUpdate() {
  // One find settles the result, so later scans are skipped.
  if (nanDetected_) return;
  for (Blob* blob : scene().registry<Blob>()) {
    if (!finite(blob->object().position())) nanDetected_ = true;
    for (const auto& point : blob->referencePoints())
      if (point && !finite(point->position())) nanDetected_ = true;
  }
}

}  // namespace blobfall
