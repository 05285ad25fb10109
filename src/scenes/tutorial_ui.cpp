/*
 * Builds the "How to play" overlay: a dimmed backdrop with a card that holds an animated picture,
 * the rules and a button to dismiss it. buildTutorialOverlay lays out the card and calls
 * illustration, which draws three goals and a hand and gives the hand to dragLoop to move. The
 * overlay is returned inactive, with its Tutorial component on the same object as the backdrop.
 */
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/control_names.h"
#include "presentation/type_mark.h"
#include "progress/tutorial.h"
#include "scenes/menu_motion.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

// Index into kBlobColours, shared by the carried blob, the lit goal and the "Right colour" line so
// that the three agree; the other goals use 0 and 3.
constexpr int kGreen = 2;
// Heights in the picture, y down. The start is both where the hand is built and the clip's first
// key, so the hand does not jump when the loop begins.
constexpr float kDragFrom = 150.0f;
constexpr float kDragTo = 400.0f;

// An open-topped goal: two walls and a floor in the goal's colour, its shape mark inside.
void goal(UiFactory& ui, engine::SceneObject& panel, int type, float x, bool lit) {
  // The type picks both the colour and the mark, so it must be a valid index of kBlobColours and a
  // type TypeMark knows.
  const engine::Color colour = kBlobColours[static_cast<std::size_t>(type)];
  if (lit)
    ui.image("Glow", &panel, {{0.5f, 0.0f}, {x, 600.0f}, {330.0f, 260.0f}}, {colour.r, colour.g, colour.b, 0.55f},
             Shape::Glow);
  engine::SceneObject& bucket = ui.group("Goal", &panel, {{0.5f, 0.0f}, {x, 600.0f}, {200.0f, 130.0f}});
  // Offsets are half of the 18-unit thickness, which sets the outer faces flush with the group's
  // edges: the left wall covers 0 to 18 of the 200 units.
  ui.image("Left", &bucket, {{0.0f, 0.5f}, {9.0f, 0.0f}, {18.0f, 130.0f}}, colour);
  ui.image("Right", &bucket, {{1.0f, 0.5f}, {-9.0f, 0.0f}, {18.0f, 130.0f}}, colour);
  ui.image("Floor", &bucket, {{0.5f, 1.0f}, {0.0f, -9.0f}, {200.0f, 18.0f}}, colour);
  ui.image("Mark", &bucket, {{0.5f, 0.5f}, {0.0f, 10.0f}, {48.0f, 48.0f}}, {1.0f, 1.0f, 1.0f, 0.85f},
           TypeMark::shapeFor(type));
}

// A blob carried down by a finger, over and over, to the goal of its colour.
void dragLoop(engine::SceneObject& hand, MotionGate& gate) {
  auto clip = std::make_shared<engine::AnimationClip>();
  // Rests 0.4 s at the top, takes 1.3 s to come down 250 units, then rests 0.7 s before the next
  // round. At 400 the 150-unit blob reaches down to 475, short of the goal's upper edge at 535, so
  // it stops above the opening.
  clip->setCurve("", engine::AnimProperty::LocalPositionY,
                 {{{0.0f, kDragFrom}, {0.4f, kDragFrom}, {1.7f, kDragTo}, {2.4f, kDragTo}}});
  loop(hand, clip, gate);
}

void illustration(UiFactory& ui, engine::SceneObject& frame, MotionGate& gate) {
  engine::SceneObject& panel =
      menu::card(ui, "Picture", &frame, {{0.5f, 0.0f}, {0.0f, 190.0f}, {840.0f, 720.0f}, {0.5f, 0.0f}},
                 {0.05f, 0.06f, 0.14f, 1.0f}, 40.0f);
  // The dots stand at 250, 298, 346, 394 and 442, leading to the arrow at 500 and the middle goal
  // below it.
  for (int dot = 0; dot < 5; ++dot)
    ui.image("Trail", &panel, {{0.5f, 0.0f}, {0.0f, 250.0f + 48.0f * static_cast<float>(dot)}, {18.0f, 18.0f}},
             {1.0f, 1.0f, 1.0f, 0.35f}, Shape::Circle);
  engine::SceneObject& arrow = ui.image("Arrow", &panel, {{0.5f, 0.0f}, {0.0f, 500.0f}, {60.0f, 44.0f}},
                                        {1.0f, 1.0f, 1.0f, 0.6f}, Shape::Triangle)
                                   .object();
  // The negative y scale turns the triangle upside down.
  arrow.setLocalScale({1.0f, -1.0f, 1.0f});
  goal(ui, panel, 0, -270.0f, false);
  goal(ui, panel, kGreen, 0.0f, true);
  goal(ui, panel, 3, 270.0f, false);

  // Blob, ring, finger and nail are children of this group, so one position curve carries them
  // together.
  engine::SceneObject& hand = ui.group("Hand", &panel, {{0.5f, 0.0f}, {0.0f, kDragFrom}, {200.0f, 200.0f}});
  blobFace(ui, "Blob", &hand, {{0.5f, 0.5f}, {}, {150.0f, 150.0f}}, kBlobColours[kGreen], {0.0f, 0.9f});
  ui.image("Touch", &hand, {{0.5f, 0.5f}, {48.0f, 40.0f}, {86.0f, 86.0f}}, {1.0f, 1.0f, 1.0f, 0.7f}, Shape::Ring);
  ui.image("Finger", &hand, {{0.5f, 0.5f}, {62.0f, 108.0f}, {62.0f, 150.0f}}, {1.0f, 0.84f, 0.7f, 1.0f},
           Shape::Capsule);
  ui.image("Nail", &hand, {{0.5f, 0.5f}, {62.0f, 60.0f}, {34.0f, 30.0f}}, {1.0f, 0.93f, 0.88f, 1.0f}, Shape::Circle);
  dragLoop(hand, gate);
}

}  // namespace

engine::SceneObject& buildTutorialOverlay(UiFactory& ui, const MenuRig& rig) {
  engine::Image& dim = ui.image("Tutorial", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, kDim, Shape::Square);
  // The backdrop takes the touches, so controls behind the overlay do not get them while it is up.
  dim.raycastTarget = true;
  engine::SceneObject& overlay = dim.object();
  auto& tutorial = overlay.addComponent<Tutorial>();
  engine::SceneObject& panel = card(ui, "Card", &overlay, {{0.5f, 0.5f}, {}, {960.0f, 1560.0f}});
  ui.text("Title", &panel, {{0.5f, 0.0f}, {0.0f, 100.0f}, {880.0f, 110.0f}}, "How to play", 88.0f, kGold, true);
  illustration(ui, panel, rig.motion);
  // Rows are placed by their centres, measured from the card's top. The picture ends at 910, this
  // text covers 925 to 1115, and the rows below run to 1315; the button, hung from the bottom of
  // the 1560-unit card, starts at 1362. A taller row has to move the ones after it.
  ui.text("Explain", &panel, {{0.5f, 0.0f}, {0.0f, 1020.0f}, {880.0f, 190.0f}},
          "Drag a blob with your finger\nor the mouse and drop it into\nthe goal of the same colour.", 54.0f, kInk, true);
  ui.text("Right", &panel, {{0.5f, 0.0f}, {0.0f, 1170.0f}, {880.0f, 56.0f}}, "Right colour: +10 points", 44.0f,
          kBlobColours[kGreen]);
  // The escape is the true minus sign, not the hyphen, so the font needs that glyph.
  ui.text("Wrong", &panel, {{0.5f, 0.0f}, {0.0f, 1230.0f}, {880.0f, 56.0f}}, "Wrong colour: \u22122 points", 44.0f,
          kBlobColours[3]);
  ui.text("Coins", &panel, {{0.5f, 0.0f}, {0.0f, 1290.0f}, {880.0f, 50.0f}},
          "Coins come from missions, rewards and videos", 38.0f, kMuted);
  // The callback keeps references to the overlay and its own component, not to locals of this
  // function, so they hold after it returns for as long as the overlay exists. CompletedTutorial()
  // runs while the overlay is still active.
  ui.button(kTutorialDoneButton, &panel, {{0.5f, 1.0f}, {0.0f, -120.0f}, {580.0f, 156.0f}}, "Got it!", kGo,
            [&tutorial, &overlay] {
              tutorial.CompletedTutorial();
              overlay.setActive(false);
            })
      .fontSize = 72.0f;
  overlay.setActive(false);
  return overlay;
}

}  // namespace blobfall
