#pragma once
// A settings switch over one integer preference: tapping it flips the stored value between
// 1 and 0, and its knob and colour show whether the setting it names is on.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace blobfall {

class MenuSwitch : public engine::Component {
 public:
  std::string key;
  /// Whether the named setting is on while the key holds 1 (false: while it holds 0).
  bool onWhenSet = true;
  /// The track behind the knob, coloured by the state.
  engine::Handle<engine::Image> track;
  /// Slides to the right when on.
  engine::Handle<engine::Image> knob;
  /// Called after each flip, for settings that take effect at once.
  std::function<void()> onChanged;

  void Flip();
  bool isOn() const;

  void awake() override;

 private:
  void show();
};

}  // namespace blobfall
