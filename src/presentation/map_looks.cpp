#include "presentation/map_looks.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_loop.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/camera_aspect_ratio_scaler.h"
#include "presentation/full_screen_transform.h"
#include "presentation/map_backdrop.h"

namespace blobfall {
namespace {

using engine::ParticleEffect;
using engine::SceneObject;
using engine::Vec2;

/// Far below the field: the backdrop, then its effects over it.
constexpr int kBackdropOrder = -100;
constexpr int kTwinkleOrder = kBackdropOrder + 1;
constexpr int kWeatherOrder = -20;
/// How long the music credit stays before it fades, seconds of game time.
constexpr float kCreditSeconds = 4.0f;
/// How far the backdrop camera moves down per unit of aspect difference: at 900 × 960 the
/// backdrop is half as tall again as the view, and this keeps its bottom edge at the view's.
constexpr float kGroundFollow = -16.0f;

SceneObject& hiddenObject(engine::Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
  SceneObject& object = scene.createObject(name, parent);
  object.setActive(false);
  return object;
}

// Paints its look on the background it stands under when it is shown, so only a chosen look
// is ever painted.
class BackdropLook : public engine::Component {
 public:
  int look = -1;
  void onEnable() override {
    if (auto* backdrop = object().parent()->getComponent<MapBackdrop>()) backdrop->setLook(look);
  }
};

// Showers run from the start, hidden, and are run ahead so a shown look is already full.
SceneObject& addShower(engine::Scene& scene, const std::string& name, Vec2 at, float prewarm,
                       const std::function<void(ParticleEffect&)>& configure) {
  SceneObject& object = hiddenObject(scene, name);
  object.setPosition({at.x, at.y, 0.0f});
  auto& fx = object.addComponent<ParticleEffect>();
  fx.burstCount = 0;
  fx.unscaledTime = true;
  configure(fx);
  fx.play();
  fx.simulate(prewarm);
  return object;
}

void twinkles(ParticleEffect& fx) {
  fx.shape = engine::Shape::Star;
  fx.blend = engine::BlendMode::Additive;
  fx.sortingOrder = kTwinkleOrder;
  fx.emissionRate = 3.0f;
  fx.emitExtents = {6.4f, 11.0f};
  fx.speedMin = fx.speedMax = 0.0f;
  fx.gravity = {};
  fx.sizeMin = 0.14f;
  fx.sizeMax = 0.34f;
  fx.lifetimeMin = 2.0f;
  fx.lifetimeMax = 4.0f;
  fx.fadeIn = 0.5f;
  fx.spinMax = 20.0f;
  fx.colorA = {1.0f, 0.95f, 0.8f, 1.0f};
  fx.colorB = {0.7f, 0.8f, 1.0f, 1.0f};
}

void embers(ParticleEffect& fx) {
  fx.shape = engine::Shape::Glow;
  fx.blend = engine::BlendMode::Additive;
  fx.sortingOrder = kWeatherOrder;
  fx.emissionRate = 10.0f;
  fx.emitExtents = {6.5f, 0.6f};
  fx.direction = 90.0f;
  fx.spread = 40.0f;
  fx.speedMin = 0.5f;
  fx.speedMax = 1.4f;
  fx.gravity = {0.08f, 0.12f};
  fx.drag = 0.05f;
  fx.sizeMin = 0.18f;
  fx.sizeMax = 0.4f;
  fx.lifetimeMin = 6.0f;
  fx.lifetimeMax = 12.0f;
  fx.shrink = true;
  fx.colorA = {1.0f, 0.55f, 0.15f, 0.9f};
  fx.colorB = {1.0f, 0.85f, 0.35f, 0.9f};
}

void snow(ParticleEffect& fx) {
  fx.shape = engine::Shape::Circle;
  fx.sortingOrder = kWeatherOrder;
  fx.emissionRate = 7.0f;
  fx.emitExtents = {7.5f, 0.3f};
  fx.direction = -90.0f;
  fx.spread = 36.0f;
  fx.speedMin = 0.5f;
  fx.speedMax = 1.2f;
  fx.gravity = {0.03f, -0.02f};
  fx.sizeMin = 0.06f;
  fx.sizeMax = 0.2f;
  fx.lifetimeMin = fx.lifetimeMax = 26.0f;
  fx.fadeOut = false;
  fx.maxParticles = 260;
  fx.colorA = {1.0f, 1.0f, 1.0f, 0.85f};
  fx.colorB = {0.8f, 0.9f, 1.0f, 0.4f};
}

// Each loop is voiced for its look. The looks play their tracks at very different levels
// (0.17 to 0.9); the loops' own volumes even that out, so every look sounds about as loud.
// The space track is played faster and higher by its look, so it is written slow and low.
std::array<engine::AudioStreamPtr, kMapLookCount> makeTracks() {
  using engine::MusicScale;
  using engine::Waveform;
  const std::array<engine::MusicStyle, kMapLookCount> styles{{
      {74.0f, 43, MusicScale::Major, {0, 5, 3, 4}, Waveform::Sine, Waveform::Sine, 0.5f, 0.24f, false, 11},
      {84.0f, 50, MusicScale::Minor, {0, 5, 2, 6}, Waveform::Triangle, Waveform::Sine, 0.3f, 1.0f, true, 23},
      {112.0f, 40, MusicScale::Dorian, {0, 6, 5, 6}, Waveform::Square, Waveform::Triangle, 0.12f, 1.0f, true, 5},
      {96.0f, 48, MusicScale::Major, {0, 4, 5, 3}, Waveform::Triangle, Waveform::Sine, 0.35f, 0.32f, true, 42},
  }};
  std::array<engine::AudioStreamPtr, kMapLookCount> tracks;
  for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i] = std::make_shared<engine::MusicLoop>(styles[i]);
  return tracks;
}

engine::Text& addCredits(engine::Scene& scene) {
  SceneObject& object = scene.createObject("TrackCredits");
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.anchor = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.size = {760.0f, 44.0f};
  rect.setAnchoredPosition({36.0f, -178.0f});
  auto& label = object.addComponent<engine::Text>();
  label.fontSize = 32.0f;
  label.color = {0.92f, 0.94f, 1.0f, 0.75f};
  label.alignment = engine::TextAlign::Left;
  // The credit names the track as the level starts, then fades away: it is no part of play.
  auto fade = std::make_shared<engine::AnimationClip>();
  fade->setCurve("", engine::AnimProperty::Alpha,
                 engine::AnimationCurve{{{0.0f, label.color.a}, {kCreditSeconds, label.color.a}, {kCreditSeconds + 1.0f, 0.0f}}});
  fade->setCurve("", engine::AnimProperty::Active,
                 engine::AnimationCurve{{{0.0f, 1.0f}, {kCreditSeconds + 1.0f, 1.0f}, {kCreditSeconds + 1.01f, 0.0f}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Credit", fade, "", {}}};
  object.addComponent<engine::Animator>().setController(controller);
  return label;
}

// Behind the field's camera, one over the whole window that sees what it sees, so the bars
// beside a 9:16 field show the backdrop. A wide window stretches the backdrop over more
// than the field's height; the camera then moves down so the painted ground stays in view.
void addBackdropCamera(engine::Scene& scene) {
  SceneObject* field = scene.find("Main Camera");
  const auto* fieldCamera = field ? field->getComponent<engine::Camera>() : nullptr;
  if (!fieldCamera) return;
  SceneObject& object = scene.createObject("BackdropCamera");
  object.setPosition(field->position());
  auto& camera = object.addComponent<engine::Camera>();
  camera.fillsWindow = true;
  camera.orthographicSize = fieldCamera->orthographicSize;
  camera.background = fieldCamera->background;
  auto& scaler = object.addComponent<CameraAspectRatioScaler>();
  scaler.ReferenceResolution = {1080.0f, 1920.0f};
  scaler.ZoomFactor = {0.0f, kGroundFollow, 0.0f};
}

// The scene's own background: the play rig's backdrop glows, gathered so a look can hide them.
SceneObject& gatherSceneBackground(engine::Scene& scene) {
  SceneObject& background = scene.createObject("MapBackground");
  for (SceneObject* object : scene.objects())
    if (!object->parent() && object->name() == "Backdrop") object->setParent(&background);
  return background;
}

}  // namespace

MapLookSet buildMapLooks(engine::Scene& scene) {
  MapLookSet looks;
  looks.mapObj = &gatherSceneBackground(scene);
  looks.mapBgObj = &hiddenObject(scene, "MapLookBackground");
  looks.mapBgObj->addComponent<MapBackdrop>().sortingOrder = kBackdropOrder;
  looks.mapBgObj->addComponent<FullScreenTransform>();
  addBackdropCamera(scene);
  for (int i = 0; i < kMapLookCount; ++i) {
    SceneObject& look = hiddenObject(scene, "MapLook" + std::to_string(i), looks.mapBgObj);
    look.addComponent<BackdropLook>().look = i;
    looks.lookObjs[static_cast<std::size_t>(i)] = &look;
  }
  looks.mapSpacePS = &addShower(scene, "MapSpacePS", {0.0f, 0.5f}, 4.0f, twinkles);
  looks.mapLavaPS = &addShower(scene, "MapLavaPS", {0.0f, -8.0f}, 12.0f, embers);
  looks.mapSnowPS = &addShower(scene, "MapSnowPS", {0.0f, 12.3f}, 26.0f, snow);
  auto& music = scene.createObject("MainMusic").addComponent<engine::AudioSource>();
  music.group = engine::MixerGroup::Music;
  music.loop = true;
  looks.mainMusic = &music;
  looks.clips = makeTracks();
  looks.trackCredits = &addCredits(scene);
  looks.credits = {"Mira Holm - Orbit Lullaby", "Jonas Frey - Snowbound", "Tarek Vale - Ember Run",
                   "Lia Sorensen - First Light"};
  return looks;
}

}  // namespace blobfall
