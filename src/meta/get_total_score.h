#pragma once
// The coin label: shows the coin total ("TotalScore") in the short number format on the text
// label of its own object, and follows every change in the next frame.

#include <locale>

#include "engine/core/component.h"
#include "meta/format_number.h"

namespace blobfall {

class GetTotalScore : public engine::Component {
 public:
  void awake() override;
  void update() override;

 private:
  std::locale locale_ = playerLocale();
};

}  // namespace blobfall
