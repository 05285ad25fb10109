// One game per data folder in the browser: the page takes the origin's Web Lock
// ("blobfall-data") before it starts the program and holds it while the page lives, so a
// second tab finds it taken. The page says which it was in `Module.blobfallLock`.

#include <emscripten/emscripten.h>

#include "engine/store/data_folder_lock.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::string&) {
  const int held = EM_ASM_INT({ return Module.blobfallLock === "held" ? 1 : Module.blobfallLock === "elsewhere" ? 2 : 0; });
  if (held == 1) {
    state_ = State::Held;
  } else if (held == 2) {
    state_ = State::HeldElsewhere;
  } else {
    reason_ = "this browser has no Web Locks";
  }
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace engine
