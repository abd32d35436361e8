#pragma once

#include <cstddef>
#include <cstdint>

// The app's outside inputs, one fuzz entry each: the input must be read or refused without a
// crash, a hang or a leak, and what is read must keep its bounds. A broken promise stops the
// process. Each sets up what it needs on first use.
void FuzzStoredRecords(const uint8_t* data, size_t size);  // the stored JSON records
void FuzzStoreValues(const uint8_t* data, size_t size);    // the preference store's values at load
void FuzzTemplate(const uint8_t* data, size_t size);       // a template or scene file
void FuzzPicture(const uint8_t* data, size_t size);        // a picture file's bytes
void FuzzDriverLines(const uint8_t* data, size_t size);    // lines sent to the automation driver
// For a process that goes on after fuzzing: stops the app run FuzzDriverLines keeps between
// inputs (its World and store) and removes the targets' scratch data folder. The next input sets
// up afresh.
void EndFuzzing();
