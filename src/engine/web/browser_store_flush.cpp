// The data folder in the browser lives in memory (emscripten's IDBFS) and is copied to the
// page's IndexedDB after each commit. One copy runs at a time; writes made while it runs
// are copied by the next one. IDBFS writes a copy in one IndexedDB transaction, so a tab
// closed during a copy keeps the previous copy whole. The page tells its scripts (and the
// tests) when every write so far is in IndexedDB: `blobfallSaved()`.

#include <emscripten/emscripten.h>

#include "engine/store/store_flush.h"

namespace engine {

void dataFolderWritten() {
  EM_ASM({
    const saving = Module.blobfallSaving || (Module.blobfallSaving = {running: false, again: false, waiters: []});
    const copy = () => {
      saving.running = true;
      saving.again = false;
      FS.syncfs(false, (error) => {
        if (error) console.warn("Blobfall: the data folder could not be copied to IndexedDB: " + error);
        if (saving.again) return copy();
        saving.running = false;
        const waiters = saving.waiters.splice(0);
        for (const resolve of waiters) resolve(!error);
      });
    };
    if (saving.running)
      saving.again = true;
    else
      copy();
  });
}

// The browser's file system gives SQLite no shared memory for a write-ahead log.
const char* preferenceJournalMode() { return "DELETE"; }

}  // namespace engine
