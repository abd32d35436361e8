/*
 * Feeds arbitrary bytes to the save-game reader and the ad-config parser and checks what comes
 * out. Both targets read the input, write the result, read that again and compare; the first
 * broken rule aborts the process through Require.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/ads/AdsData.h"
#include "services/playgames/SaveGameCodec.h"

namespace {

// Unlike assert, this check stays in builds that define NDEBUG.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

void FuzzSaveGame(const uint8_t* data, size_t size) {
  SAVEDATA record;
  std::string error;
  const bool read =
      SaveGameCodec::DeserializeObject(std::vector<uint8_t>(data, data + size), record, error);
  Require(read == error.empty(), "a refusal carries its reason, a success none");
  if (!read) return;
  const std::vector<uint8_t> written = SaveGameCodec::SerializeObject(record);
  SAVEDATA again;
  Require(SaveGameCodec::DeserializeObject(written, again, error), "what we write reads back");
  // Compares the two written forms, not the input: bytes that are accepted need not be laid out as
  // the writer would lay them out.
  Require(SaveGameCodec::SerializeObject(again) == written, "a round trip changes nothing");
}

void FuzzAdsConfig(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  bool isObject = false;
  const AdsData parsed = AdsData::Parse(body, &isObject);
  // There is no early return for a refused body, since Parse still gives a record and its JSON
  // must read back too.
  const std::string dumped = parsed.ToJson().dump();
  bool again = false;
  const AdsData reparsed = AdsData::Parse(dumped, &again);
  Require(again, "the parsed record's JSON is an object");
  Require(reparsed.counter == parsed.counter && reparsed.native_counter == parsed.native_counter,
          "the counters read back the same");
  const nlohmann::json fields = parsed.ToJson();
  // The counters are numbers, so only string fields are searched.
  for (const auto& [key, value] : fields.items())
    Require(!value.is_string() || value.get<std::string>().find('\\') == std::string::npos,
            "no text keeps a backslash");
  Require(isObject || parsed.ToJson() == AdsData().ToJson(), "a refused body gives the defaults");
}
