#pragma once

namespace qm::web {

// In a page the data folder is an IndexedDB mount, loaded before main starts. Files are written
// to memory first; a flush copies what changed into IndexedDB, which keeps it across a reload or
// a closed tab. The page's start-up script (app/web/page_runtime.js) watches the writes.

// Files in the data folder changed since the last flush began.
bool StorageChanged();
// Begins copying the changed files into IndexedDB; the page wakes (qm_wake) once they are in.
// Nothing may write the folder until then.
void BeginStorageFlush();
bool StorageFlushing();

}  // namespace qm::web
