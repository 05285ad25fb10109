#pragma once
// The outside links a scene's social components use: the social SDK, the system's URL opener
// and the app's package identifier. The program owns the SDK and the opener for the whole run;
// empty pointers leave the components quiet (scenes built in tests).

#include <string>

namespace engine {
class SocialSdk;
class UrlOpener;
}  // namespace engine

namespace blobfall {

struct SocialLinks {
  engine::SocialSdk* sdk = nullptr;
  engine::UrlOpener* urlOpener = nullptr;
  /// The app's package identifier, as the store knows it.
  std::string packageId;
};

}  // namespace blobfall
