/*
 * Keeps one list of touches that input events edit during a frame and readers query afterwards.
 * Press, move and release only add, overwrite or flag entries; beginFrame is where lifted ones
 * leave, so a released finger can still be found until then. An id stands in the list at most
 * once, because press reuses the entry it finds. The pointers from active and find point into the
 * list itself, so they hold only until the next press or beginFrame.
 */
#include "engine/input/fingers.h"

#include <algorithm>

namespace engine {

void Fingers::beginFrame() {
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (Finger& f : fingers_) {
    f.down = false;
    // A finger dragged from x 100 to 130 reports a delta of 30 until this line makes both 130;
    // without another move its delta is then 0.
    f.lastScreenPosition = f.screenPosition;
  }
}

void Fingers::press(int id, Vec2 screen) {
  Finger* existing = findMutable(id);
  if (existing && !existing->up) {
    // A press we already know of (a repeated platform event) is only a move.
    existing->screenPosition = screen;
    return;
  }
  Finger finger;
  finger.id = id;
  finger.screenPosition = screen;
  finger.lastScreenPosition = screen;
  finger.startScreenPosition = screen;
  // Tested once at touch-down, so a finger that later slides off the interface still counts as
  // begun over it.
  finger.startedOverGui = overGui(screen);
  finger.down = true;
  // Lifted and pressed again within one frame: the new touch takes the old one's place.
  if (existing)
    *existing = finger;
  else
    fingers_.push_back(finger);
}

void Fingers::move(int id, Vec2 screen) {
  if (Finger* f = findMutable(id); f && !f->up) f->screenPosition = screen;
}

void Fingers::release(int id) {
  if (Finger* f = findMutable(id)) f->up = true;
}

void Fingers::releaseAll() {
  for (Finger& f : fingers_) f.up = true;
}

std::vector<const Finger*> Fingers::active(bool ignoreStartedOverGui) const {
  std::vector<const Finger*> out;
  for (const Finger& f : fingers_)
    if (!f.up && !(ignoreStartedOverGui && f.startedOverGui)) out.push_back(&f);
  return out;
}

namespace {

Vec2 average(const std::vector<const Finger*>& fingers, Vec2 (*of)(const Finger&)) {
  // Avoids dividing by a count of zero below.
  if (fingers.empty()) return {};
  Vec2 sum{};
  for (const Finger* f : fingers) sum += of(*f);
  return sum / static_cast<float>(fingers.size());
}

}  // namespace

Vec2 Fingers::averageScreenDelta(const std::vector<const Finger*>& fingers) {
  return average(fingers, [](const Finger& f) { return f.screenDelta(); });
}

Vec2 Fingers::averageScreenPosition(const std::vector<const Finger*>& fingers) {
  return average(fingers, [](const Finger& f) { return f.screenPosition; });
}

const Finger* Fingers::find(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

Finger* Fingers::findMutable(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace engine
