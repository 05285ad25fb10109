#include "presentation/map_looks.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/music_loop.h"
#include "engine/core/scene.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/map_backdrop.h"

namespace blobfall {
namespace {

using engine::SceneObject;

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

SceneObject& hiddenObject(engine::Scene& scene, const std::string& name) {
  SceneObject& object = scene.createObject(name);
  object.setActive(false);
  return object;
}

SceneObject& addEffect(engine::Scene& scene, const std::string& name) {
  SceneObject& object = hiddenObject(scene, name);
  object.addComponent<engine::ParticleEffect>();
  return object;
}

engine::AudioStreamPtr makeTrack(engine::MusicStyle style) { return std::make_shared<engine::MusicLoop>(std::move(style)); }

engine::Text& addCredits(engine::Scene& scene) {
  SceneObject& object = scene.createObject("TrackCredits");
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.anchor = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.size = {700.0f, 44.0f};
  rect.setAnchoredPosition({36.0f, -178.0f});
  auto& label = object.addComponent<engine::Text>();
  label.fontSize = 30.0f;
  label.color = {1.0f, 1.0f, 1.0f, 0.6f};
  label.alignment = engine::TextAlign::Left;
  return label;
}

}  // namespace

MapLookSet buildMapLooks(engine::Scene& scene) {
  MapLookSet looks;
  looks.mapObj = &scene.createObject("MapBackground");
  looks.mapBgObj = &hiddenObject(scene, "MapLookBackground");
  looks.mapBgObj->addComponent<MapBackdrop>().sortingOrder = -100;
  looks.mapSpacePS = &addEffect(scene, "MapSpacePS");
  looks.mapLavaPS = &addEffect(scene, "MapLavaPS");
  looks.mapSnowPS = &addEffect(scene, "MapSnowPS");
  auto& music = scene.createObject("MainMusic").addComponent<engine::AudioSource>();
  music.group = engine::MixerGroup::Music;
  music.loop = true;
  looks.mainMusic = &music;
  looks.clips = {makeTrack({}), makeTrack({}), makeTrack({}), makeTrack({})};
  looks.trackCredits = &addCredits(scene);
  looks.credits = {"Mira Holm - Orbit Lullaby", "Jonas Frey - Snowbound", "Tarek Vale - Ember Run",
                   "Lia Sorensen - First Light"};
  return looks;
}

void showMapLook(const MapLookSet& looks, int look) {
  if (look < 0 || look >= kMapLookCount) return;
  const auto index = static_cast<std::size_t>(look);
  const LookSetting& setting = kLookSettings[index];
  if (looks.mapObj) looks.mapObj->setActive(false);
  if (looks.mapBgObj) {
    looks.mapBgObj->setActive(true);
    if (auto* backdrop = looks.mapBgObj->getComponent<MapBackdrop>()) backdrop->setLook(look);
  }
  if (looks.mainMusic) {
    looks.mainMusic->stream = looks.clips[index];
    looks.mainMusic->volume = setting.volume;
    looks.mainMusic->pitch = setting.pitch;
    looks.mainMusic->play();
  }
  if (looks.trackCredits) looks.trackCredits->setText(looks.credits[index]);
  if (looks.mapSpacePS) looks.mapSpacePS->setActive(setting.space);
  if (looks.mapLavaPS) looks.mapLavaPS->setActive(setting.lava);
  if (looks.mapSnowPS) looks.mapSnowPS->setActive(setting.snow);
}

}  // namespace blobfall
