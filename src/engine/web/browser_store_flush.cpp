// The data folder in the browser lives in memory (emscripten's IDBFS) and is copied to the
// page's IndexedDB after the writes of a frame: the copy starts once the frame's code has
// returned, so a store transaction and the save file written with it go in one copy. IDBFS
// writes a copy in one IndexedDB transaction, so a tab closed during a copy keeps the
// previous copy whole. One copy runs at a time; writes made while it runs go in the next.
// Until the copy holding a write has finished, the write is not lasting and the store
// counts it as pending (the save notice, the purchases it holds back, "saves_writable").
// A copy that failed (the origin's storage full, IndexedDB closed) is tried again every
// second. The page's scripts and the tests wait on `blobfallSaved()`.

#include <emscripten/emscripten.h>

#include "engine/store/store_flush.h"

namespace engine {

void dataFolderWritten() {
  EM_ASM({
    const saving = Module.blobfallSaving ||
        (Module.blobfallSaving = {dirty: false, queued: false, running: false, failed: false, waiters: []});
    const copy = () => {
      saving.queued = false;
      saving.running = true;
      saving.dirty = false;
      FS.syncfs(false, (error) => {
        saving.running = false;
        if (error) {
          if (!saving.failed) console.warn("Blobfall: the data folder could not be copied to IndexedDB: " + error);
          saving.failed = true;
          saving.dirty = true;
          saving.queued = true;
          setTimeout(copy, 1000);
          return;
        }
        saving.failed = false;
        if (saving.dirty) return copy();
        for (const resolve of saving.waiters.splice(0)) resolve(true);
      });
    };
    saving.dirty = true;
    if (saving.running || saving.queued) return;
    saving.queued = true;
    queueMicrotask(copy);
  });
}

bool dataFolderLasting() {
  return EM_ASM_INT({
    const saving = Module.blobfallSaving;
    return !saving || (!saving.dirty && !saving.running) ? 1 : 0;
  }) != 0;
}

// The browser's file system gives SQLite no shared memory for a write-ahead log.
const char* preferenceJournalMode() { return "DELETE"; }

}  // namespace engine
