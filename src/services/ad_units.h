#pragma once
// Where the game's ads come from: the network (borrowed from the program, null: no ads) and
// the identifiers of the app and of its four ad units there.

#include <string>

namespace engine {
class AdNetwork;
}

namespace blobfall {

struct AdUnits {
  engine::AdNetwork* network = nullptr;
  std::string appId;
  std::string continueUnit;
  std::string bonusUnit;
  std::string interstitialUnit;
  std::string quickCashUnit;
};

}  // namespace blobfall
