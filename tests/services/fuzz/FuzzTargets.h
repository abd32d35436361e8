#pragma once

#include <cstddef>
#include <cstdint>

// Inputs from a fuzzer: each must be refused or read without a crash, a hang or a leak, and
// what is read must survive a round trip. A broken promise stops the process.
void FuzzSaveGame(const uint8_t* data, size_t size);
void FuzzAdsConfig(const uint8_t* data, size_t size);
