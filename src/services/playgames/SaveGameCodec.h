#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/playgames/SAVEDATA.h"

// The saved game's bytes: SAVEDATA in the .NET remoting binary format, laid out as the phone
// build's runtime serialiser lays out these classes, so a save from either side restores on the
// other.
namespace SaveGameCodec {

inline constexpr const char* kAssembly =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> SerializeObject(const SAVEDATA& record);

// Reads exactly the classes above and nothing else; false with the reason on any other bytes,
// and then out is left as it was.
bool DeserializeObject(const std::vector<uint8_t>& bytes, SAVEDATA& out, std::string& error);

}  // namespace SaveGameCodec
