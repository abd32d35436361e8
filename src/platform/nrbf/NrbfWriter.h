#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace qm::nrbf {

// Writes a serialization stream record by record. The caller decides the objects, their ids and
// their order; the writer encodes them (little-endian integers, length-prefixed UTF-8 strings)
// and remembers which class layouts it has already described, so a class's later instances
// point at its first record's metadata instead of repeating it.
class Writer {
 public:
  void Header(int32_t rootId);
  void Library(int32_t libraryId, std::string_view name);
  // A class record: with member names and types the first time the layout's class appears,
  // referring to that first record afterwards. libraryId 0 marks a class of the system library.
  // The member values follow, in declared order.
  void ClassRecord(int32_t objectId, const ClassLayout& layout, int32_t libraryId);
  // A one-dimensional array of user-class items; the items follow.
  void ClassArray(int32_t objectId, int32_t length, std::string_view itemClass, int32_t libraryId);
  void String(int32_t objectId, std::string_view text);
  void Reference(int32_t objectId);
  // Consecutive null values, in the most compact record for the count; nothing for zero.
  void Nulls(int32_t count);
  void End();

  // Primitive member values, written bare: the class record has already given their types.
  void Boolean(bool value);
  void Int32(int32_t value);
  void Int64(int64_t value);

  std::vector<uint8_t> Take() { return std::move(bytes_); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void LengthPrefixed(std::string_view text);
  void MemberTypes(const ClassLayout& layout);

  std::vector<uint8_t> bytes_;
  // Class name and whether it is a system class, to the object id that described it.
  std::vector<std::pair<std::string, int32_t>> described_;
};

}  // namespace qm::nrbf
