#pragma once
// The rating window's rate control: sends the player to the game's page in the store and
// remembers that they rated ("Rated" 1), whether or not the page opened, so the end screen
// stops asking.

#include <string>

#include "engine/core/component.h"

namespace engine {
class UrlOpener;
}

namespace blobfall {

class RateUs : public engine::Component {
 public:
  /// The system's URL opener (null: none is installed; the attempt is logged).
  engine::UrlOpener* opener = nullptr;
  /// The app's package identifier; the store link is "market://details?id=" followed by it.
  std::string packageId;

  void Rate();
};

}  // namespace blobfall
