#include "play/star_manager.h"

#include "engine/core/scene_object.h"

namespace blobfall {

void StarManager::light(engine::Handle<engine::SceneObject>& lit, engine::Handle<engine::SceneObject>& unlit,
                        bool& counted) {
  if (lit) lit->setActive(true);
  if (unlit) unlit->setActive(false);
  // A star reached again after a drop below its threshold stays one star.
  if (counted) return;
  counted = true;
  ++activeAmount_;
}

void StarManager::ActivateStar1() { light(star1, star1De, counted_[0]); }
void StarManager::ActivateStar2() { light(star2, star2De, counted_[1]); }
void StarManager::ActivateStar3() { light(star3, star3De, counted_[2]); }

}  // namespace blobfall
