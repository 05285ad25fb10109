#include "engine/store/store_flush.h"

namespace engine {

// The write was flushed where it was made (fsync of the file and its folder).
void dataFolderWritten() {}

bool dataFolderLasting() { return true; }

const char* preferenceJournalMode() { return "WAL"; }

}  // namespace engine
