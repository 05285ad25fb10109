#pragma once
// A line (or lines, split at '\n') of DejaVu Sans placed inside its rectangle.

#include <string>

#include "engine/anim/tintable.h"
#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace engine {

/// Where the text sits inside its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

class Text : public UiElement, public Tintable {
 public:
  /// The text shown (UTF-8).
  std::string text;
  /// Colour; its alpha is what fade animations drive.
  Color color{};
  /// Line height in canvas units.
  float fontSize = 48.0f;
  /// Where the text sits inside the rectangle; lines are aligned the same way.
  TextAlign alignment = TextAlign::Centre;
  /// DejaVu Sans Bold instead of the regular face.
  bool bold = false;

  /// Replaces the text.
  void setText(std::string value) { text = std::move(value); }
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
  void draw(DrawList& list) override;
};

}  // namespace engine
