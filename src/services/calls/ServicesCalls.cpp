#include "services/calls/ServicesCalls.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/state/StoredRecords.h"
#include "engine/driver/CallRegistry.h"
#include "platform/Base64.h"
#include "services/ads/AdsData.h"
#include "services/playgames/SaveGameCodec.h"

QM_JSON_RECORD(SAVEDATA, myInfo, data)

namespace {

using qm::Json;

const Json& Arg(const Json& args, size_t index) {
  if (!args.is_array() || index >= args.size())
    throw std::invalid_argument("argument " + std::to_string(index) + " is missing");
  return args[index];
}

std::string TextArg(const Json& args, size_t index) {
  const Json& value = Arg(args, index);
  if (!value.is_string())
    throw std::invalid_argument("argument " + std::to_string(index) + " must be a text");
  return value.get<std::string>();
}

// A configuration object given as JSON, or as its text.
Json ObjectArg(const Json& args, size_t index) {
  const Json& value = Arg(args, index);
  if (!value.is_string()) return value;
  return Json::parse(value.get<std::string>(), nullptr, false);
}

}  // namespace

void RegisterServicesCalls() {
  auto& registry = qm::CallRegistry::Instance();

  // [object or its text, key, default text] -> the value as text
  registry.Register("AdmobAdManagar.STRING_ParseAndGetValue", [](const Json& args) {
    return Json(STRING_ParseAndGetValue(ObjectArg(args, 0), TextArg(args, 1), TextArg(args, 2)));
  });
  // [object or its text, key, default number] -> the value as a 32-bit integer
  registry.Register("AdmobAdManagar.INT_ParseAndGetValue", [](const Json& args) {
    const Json& fallback = Arg(args, 2);
    if (!fallback.is_number_integer()) throw std::invalid_argument("argument 2 must be a number");
    return Json(INT_ParseAndGetValue(ObjectArg(args, 0), TextArg(args, 1), fallback.get<int>()));
  });
  // [SAVEDATA as JSON] -> the saved game's bytes in base64
  registry.Register("GoogleLeaderboard.SerializeObject", [](const Json& args) {
    const Json& record = Arg(args, 0);
    if (!record.is_object()) throw std::invalid_argument("argument 0 must be a SAVEDATA object");
    SAVEDATA data;
    qm::FromJsonText(record.dump(), data);
    return Json(qm::Base64Encode(SaveGameCodec::SerializeObject(data)));
  });
  // [base64] -> {"ok": true, "record": SAVEDATA} or {"ok": false, "error": reason}
  registry.Register("GoogleLeaderboard.DeserializeObject", [](const Json& args) {
    const auto bytes = qm::Base64Decode(TextArg(args, 0));
    if (!bytes) return Json{{"ok", false}, {"error", "not base64"}};
    SAVEDATA data;
    std::string error;
    if (!SaveGameCodec::DeserializeObject(*bytes, data, error))
      return Json{{"ok", false}, {"error", error}};
    return Json{{"ok", true}, {"record", Json::parse(qm::ToJsonText(data))}};
  });
}
