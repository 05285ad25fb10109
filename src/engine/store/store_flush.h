#pragma once
// Where the data folder's writes become lasting. A desktop's file system keeps a write once
// it is flushed; the browser's keeps the folder in memory and copies it to IndexedDB, so it
// is told each time something was committed there.

namespace engine {

/// A store transaction committed or a save file was replaced in the data folder. Never
/// blocks; main thread only.
void dataFolderWritten();

/// Whether every write reported so far has become lasting. Always on a desktop, where a
/// write is flushed before it is reported; in the browser once the copy to IndexedDB that
/// holds it has finished. Until then the store counts its writes as pending.
bool dataFolderLasting();

/// The SQLite journal mode of the preference store ("WAL" where the file system gives
/// SQLite shared memory, a rollback journal where it does not).
const char* preferenceJournalMode();

}  // namespace engine
