#include "maps/map_look.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace blobfall {
namespace {

/// How each look sets the music player and the three effects.
struct LookSetting {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool space = false;
  bool lava = false;
  bool snow = false;
};

constexpr std::array<LookSetting, kMapLookCount> kLookSettings{{
    {0.9f, 1.23f, true, false, false},
    {0.217f, 1.0f, false, false, true},
    {0.168f, 1.0f, false, true, false},
    {0.656f, 1.0f, false, false, true},
}};

}  // namespace

void showMapLook(const MapLookSet& looks, int look) {
  if (look < 0 || look >= kMapLookCount) return;
  const auto index = static_cast<std::size_t>(look);
  const LookSetting& setting = kLookSettings[index];
  engine::setShown(looks.mapObj, false);
  engine::setShown(looks.mapBgObj, true);
  // The shown look's object last: showing it paints the look, after the other is gone.
  for (std::size_t i = 0; i < looks.lookObjs.size(); ++i)
    if (i != index) engine::setShown(looks.lookObjs[i], false);
  engine::setShown(looks.lookObjs[index], true);
  if (looks.mainMusic) {
    looks.mainMusic->stream = looks.clips[index];
    looks.mainMusic->volume = setting.volume;
    looks.mainMusic->pitch = setting.pitch;
    looks.mainMusic->play();
  }
  if (looks.trackCredits) looks.trackCredits->setText(looks.credits[index]);
  engine::setShown(looks.mapSpacePS, setting.space);
  engine::setShown(looks.mapLavaPS, setting.lava);
  engine::setShown(looks.mapSnowPS, setting.snow);
}

}  // namespace blobfall
