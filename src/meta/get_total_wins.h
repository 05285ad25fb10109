#pragma once
// The wins label: "Wins: " and the number of won levels ("Wins") in the short number format,
// on the text label of its own object. It is set once, when the label is created.

#include "engine/core/component.h"

namespace blobfall {

class GetTotalWins : public engine::Component {
 public:
  void awake() override;
};

}  // namespace blobfall
