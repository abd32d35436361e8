// libFuzzer entry: the ad configuration's parsing.
#include "services/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAdsConfig(data, size);
  return 0;
}
