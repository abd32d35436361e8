// libFuzzer entry: the saved-game reader.
#include "services/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSaveGame(data, size);
  return 0;
}
