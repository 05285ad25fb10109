#pragma once
// The HUD's count of blobs left: the spawner's supply in the short number format, on the text
// label of its own object, following every change in the next frame. A count of thousands
// stays short ("12.3 K"), so it never runs over the blob icon beside it.

#include <locale>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "meta/format_number.h"

namespace blobfall {

class BlobCreator;

class SupplyCount : public engine::Component {
 public:
  /// The spawner whose supply is shown.
  engine::Handle<BlobCreator> blobCreator;

  void awake() override;
  void update() override;

 private:
  std::locale locale_ = playerLocale();
};

}  // namespace blobfall
