#pragma once
// Watches the blobs in play for the faults a long run must never show: a non-finite position
// of a body or a reference point. The run summary reports what it saw.

#include "engine/core/component.h"

namespace blobfall {

class SoakMonitor : public engine::Component {
 public:
  void lateUpdate() override;
  bool nanDetected() const { return nanDetected_; }

 private:
  bool nanDetected_ = false;
};

}  // namespace blobfall
