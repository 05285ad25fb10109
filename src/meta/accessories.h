#pragma once
// The cosmetics a blob wears: in each slot ("Hat", "Glasses", "Mustache") the one model whose
// item is stored under that slot key is shown, the others hidden; "None", nothing or a name
// of no model shows none. Read again every frame, so a choice shows at once everywhere.
// A blob that tries an item on (the shop's preview) shows that item in its slot instead.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class Accessories : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> WizardHat;
  engine::Handle<engine::SceneObject> GentlemanHat;
  engine::Handle<engine::SceneObject> Avatar;
  engine::Handle<engine::SceneObject> TurkHat;
  engine::Handle<engine::SceneObject> NerdGlasses;
  engine::Handle<engine::SceneObject> _3DGlasses;
  engine::Handle<engine::SceneObject> VRGlasses;
  engine::Handle<engine::SceneObject> PizzaMustache;
  engine::Handle<engine::SceneObject> WisdomMustache;
  /// An item worn in its slot in place of the stored one; empty: none.
  std::string tryOn;

  /// The models in the order of the cosmetics catalogue.
  std::array<engine::Handle<engine::SceneObject>*, 9> models() {
    return {&WizardHat,  &GentlemanHat, &Avatar,        &TurkHat,       &NerdGlasses,
            &_3DGlasses, &VRGlasses,    &PizzaMustache, &WisdomMustache};
  }

  void awake() override { update(); }
  void update() override;
};

}  // namespace blobfall
