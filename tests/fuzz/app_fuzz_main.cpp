// libFuzzer entry for one of the app's fuzz targets, chosen when it is built (QM_FUZZ_TARGET).
#include "fuzz/AppFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QM_FUZZ_TARGET(data, size);
  return 0;
}
