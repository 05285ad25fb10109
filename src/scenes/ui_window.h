#pragma once
// The look shared by the play scene's windows (end of level, rewards, rating, pause): the
// palette, a shade that blocks the field, rounded panels with a rim, chunky buttons with a
// lip, and the pop-in animation a window plays each time it is shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "scenes/ui_factory.h"

namespace engine {
class AudioSource;
class Scene;
class AnimationClip;
class Animator;
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace blobfall::window {

inline constexpr engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kMuted{0.72f, 0.76f, 0.95f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color kCoral{1.0f, 0.47f, 0.47f, 1.0f};
inline constexpr engine::Color kPanel{0.1f, 0.11f, 0.22f, 0.97f};
inline constexpr engine::Color kInset{0.16f, 0.18f, 0.33f, 1.0f};
inline constexpr engine::Color kGreen{0.3f, 0.78f, 0.45f, 1.0f};
inline constexpr engine::Color kOrange{1.0f, 0.6f, 0.24f, 1.0f};
inline constexpr engine::Color kBlue{0.3f, 0.55f, 0.97f, 1.0f};
inline constexpr engine::Color kGrey{0.45f, 0.47f, 0.6f, 1.0f};
inline constexpr engine::Color kStarSlot{0.3f, 0.3f, 0.38f, 0.9f};

/// Sorting order of the windows: above the HUD and the field's labels.
inline constexpr int kWindowOrder = 100;

/// Draws `root` and everything under it at `order`.
void raise(engine::SceneObject& root, int order = kWindowOrder);
/// A full-screen shade that catches fingers, so nothing behind the window is touched.
engine::Image& shade(UiFactory& ui, const std::string& name, engine::SceneObject* parent, float alpha);
/// A rounded panel with a soft shadow and a lighter rim; children lay out inside it.
engine::SceneObject& panel(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place);
/// A button with a darker lip under it and a large bold label.
engine::Button& button(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                       const std::string& label, engine::Color colour, std::function<void()> onClick);

/// Whether the player asked for reduced motion ("ReducedMotion"): windows and banners then
/// appear without bouncing.
bool reducedMotion(const engine::Scene& scene);
/// Scales the object at `path` ("" = the animated object) up from `from` of its size to
/// `peak` and back to full size, over `seconds`; `still` keeps it at full size throughout, so
/// events added to the clip keep their timing.
std::shared_ptr<engine::AnimationClip> popClip(const std::string& path, float seconds, bool still, float peak = 1.12f,
                                               float from = 0.2f);
/// An audio source on `object` that plays `clip` (effects group) at `pitch`.
engine::AudioSource& addSound(engine::SceneObject& object, engine::AudioClipPtr clip, float pitch = 1.0f);
/// Plays `clip` on real time each time `object` is shown (the game may be frozen then).
engine::Animator& playWhenShown(engine::SceneObject& object, std::shared_ptr<engine::AnimationClip> clip);

}  // namespace blobfall::window
