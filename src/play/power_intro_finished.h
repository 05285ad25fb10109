#pragma once
// The colour power's intro overlay: freezes the game while it is shown; its real-time
// animation plays the sound and finally calls OnFinish, which lets the game run again.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace blobfall {

class PowerIntroFinished : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> sound;
  engine::Handle<engine::Text> mText;

  void SetText(const std::string& text);
  void PlaySound();
  void OnFinish();

  void onEnable() override;
  void onDestroy() override;

 private:
  engine::Freeze freeze_;
};

}  // namespace blobfall
