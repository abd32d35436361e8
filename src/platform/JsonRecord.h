#pragma once

// JSON form of plain records: public fields by name in declared order, enumerations as their
// integers, booleans as true/false, 64-bit integers as plain numbers. Reading is forgiving: a
// missing member, or one of the wrong kind, leaves the field at its default.
//
//   struct QuestVo { int id = 0; std::string Name; QuestType questType = QuestType::None; };
//   QM_JSON_RECORD(QuestVo, id, Name, questType)   // at namespace scope, in QuestVo's namespace
//
// Records may hold other records, vectors of them and shared pointers to them (written as the
// record, or null).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

using OrderedJson = nlohmann::ordered_json;

namespace json_record {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Overloaded (found by argument-dependent lookup) to true for every QM_JSON_RECORD type.
constexpr bool QmJsonIsRecord(const void*) {
  return false;
}

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename J, typename T>
void WriteValue(J& j, const T& value) {
  if constexpr (std::is_enum_v<T>) {
    j = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (IsSharedPtr<T>::value) {
    // Shared records (one object referenced from several lists) are written as their content.
    if (value) {
      WriteValue(j, *value);
    } else {
      j = nullptr;
    }
  } else if constexpr (IsVector<T>::value) {
    j = J::array();
    for (const auto& item : value) WriteValue(j.emplace_back(), item);
  } else {
    j = value;
  }
}

template <typename Integer, typename J>
bool ReadInteger(const J& j, Integer& out) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    auto number = j.template get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) return false;
    out = static_cast<Integer>(number);
    return true;
  }
  auto number = j.template get<int64_t>();
  if constexpr (std::is_unsigned_v<Integer>) {
    if (number < 0 || static_cast<uint64_t>(number) > std::numeric_limits<Integer>::max())
      return false;
  } else {
    if (number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max())
      return false;
  }
  out = static_cast<Integer>(number);
  return true;
}

// Reads `j` into `out` when it has the right kind and range; otherwise leaves `out` alone and
// returns false.
template <typename J, typename T>
bool ReadValue(const J& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.template get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!ReadInteger(j, number)) return false;
    out = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    out = j.template get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.template get<std::string>();
    return true;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    auto item = std::make_shared<typename T::element_type>();
    if (!ReadValue(j, *item)) return false;
    out = std::move(item);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T items;
    items.reserve(j.size());
    for (const auto& element : j) {
      typename T::value_type item{};
      if (!ReadValue(element, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else {
    // A record, or any other type nlohmann knows; a record reads only from an object.
    if (!j.is_object() && QmJsonIsRecord(static_cast<const T*>(nullptr))) return false;
    try {
      T value = out;
      j.get_to(value);
      out = std::move(value);
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
}

template <typename J, typename T>
void ReadMember(const J& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it != j.end()) ReadValue(*it, field);
}

}  // namespace json_record

// The record as compact JSON text.
template <typename T>
std::string ToJsonText(const T& record) {
  OrderedJson j;
  to_json(j, record);
  return j.dump();
}

// Fills `out` from JSON text; members that are missing or of the wrong kind keep the values `out`
// already had. False, with `out` untouched, when the text is not JSON or not an object.
template <typename T>
bool FromJsonText(std::string_view text, T& out) {
  OrderedJson j = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  from_json(j, out);
  return true;
}

}  // namespace qm

#define QM_JSON_RECORD_PARENS ()
#define QM_JSON_RECORD_EXPAND(...) \
  QM_JSON_RECORD_EXPAND3(QM_JSON_RECORD_EXPAND3(QM_JSON_RECORD_EXPAND3(__VA_ARGS__)))
#define QM_JSON_RECORD_EXPAND3(...) \
  QM_JSON_RECORD_EXPAND2(QM_JSON_RECORD_EXPAND2(QM_JSON_RECORD_EXPAND2(__VA_ARGS__)))
#define QM_JSON_RECORD_EXPAND2(...) \
  QM_JSON_RECORD_EXPAND1(QM_JSON_RECORD_EXPAND1(QM_JSON_RECORD_EXPAND1(__VA_ARGS__)))
#define QM_JSON_RECORD_EXPAND1(...) __VA_ARGS__
#define QM_JSON_RECORD_FOR_EACH(macro, ...) \
  __VA_OPT__(QM_JSON_RECORD_EXPAND(QM_JSON_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QM_JSON_RECORD_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(QM_JSON_RECORD_FOR_EACH_AGAIN QM_JSON_RECORD_PARENS(macro, __VA_ARGS__))
#define QM_JSON_RECORD_FOR_EACH_AGAIN() QM_JSON_RECORD_FOR_EACH_STEP

#define QM_JSON_RECORD_WRITE(field) ::qm::json_record::WriteValue(j[#field], record.field);
#define QM_JSON_RECORD_READ(field) ::qm::json_record::ReadMember(j, #field, record.field);

// Defines to_json/from_json for Type over the listed fields, written in the order given.
#define QM_JSON_RECORD(Type, ...)                               \
  [[maybe_unused]] constexpr bool QmJsonIsRecord(const Type*) { \
    return true;                                                \
  }                                                             \
  template <typename BasicJsonType>                             \
  void to_json(BasicJsonType& j, const Type& record) {          \
    j = BasicJsonType::object();                                \
    QM_JSON_RECORD_FOR_EACH(QM_JSON_RECORD_WRITE, __VA_ARGS__)  \
  }                                                             \
  template <typename BasicJsonType>                             \
  void from_json(const BasicJsonType& j, Type& record) {        \
    if (!j.is_object()) return;                                 \
    QM_JSON_RECORD_FOR_EACH(QM_JSON_RECORD_READ, __VA_ARGS__)   \
  }
