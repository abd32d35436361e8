/*
 * Encodes a serialization stream into one growing byte buffer, each record being a type byte
 * followed by its fields. Calls append and nothing already written is patched, so the caller's
 * call order is the stream's order, from the header to the end record. Class and array records
 * only announce what follows: the caller must then write as many values as were declared, since no
 * count is checked here. Besides the buffer, the only state is the list of classes already
 * described.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <algorithm>

namespace qm::nrbf {

void Writer::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  LengthPrefixed(name);
}

void Writer::ClassRecord(int32_t objectId, const ClassLayout& layout, int32_t libraryId) {
  // The prefix keeps a system class and a user class of the same name from sharing one
  // description.
  const std::string key = (libraryId == 0 ? "system:" : "user:") + layout.name;
  auto seen = std::find_if(described_.begin(), described_.end(),
                           [&key](const auto& entry) { return entry.first == key; });
  if (seen != described_.end()) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    // If a class was first written as object 3, its next instance with id 7 is just 7 and then 3.
    Int32(seen->second);
    return;
  }
  described_.emplace_back(key, objectId);
  Record(libraryId == 0 ? RecordType::SystemClassWithMembersAndTypes
                        : RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  LengthPrefixed(layout.name);
  Int32(static_cast<int32_t>(layout.memberNames.size()));
  for (const std::string& member : layout.memberNames) LengthPrefixed(member);
  MemberTypes(layout);
  if (libraryId != 0) Int32(libraryId);
}

void Writer::MemberTypes(const ClassLayout& layout) {
  // Two passes, because the format puts the type bytes of all members ahead of the extra details,
  // which follow in the same member order.
  for (const MemberType& type : layout.memberTypes) Byte(static_cast<uint8_t>(type.binary));
  for (const MemberType& type : layout.memberTypes) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        LengthPrefixed(type.className);
        break;
      case BinaryType::Class:
        LengthPrefixed(type.className);
        Int32(type.libraryId);
        break;
      default:
        break;
    }
  }
}

void Writer::ClassArray(int32_t objectId, int32_t length, std::string_view itemClass,
                        int32_t libraryId) {
  Record(RecordType::BinaryArray);
  Int32(objectId);
  Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(BinaryType::Class));
  LengthPrefixed(itemClass);
  Int32(libraryId);
}

void Writer::String(int32_t objectId, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  LengthPrefixed(text);
}

void Writer::Reference(int32_t objectId) {
  Record(RecordType::MemberReference);
  Int32(objectId);
}

void Writer::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    // Counts from 2 to 255 fit the single count byte; 256 would wrap to 0, so it takes the
    // four-byte form.
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void Writer::End() {
  Record(RecordType::MessageEnd);
}

void Writer::Boolean(bool value) {
  Byte(value ? 1 : 0);
}

void Writer::Int32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
}

void Writer::Int64(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
}

// The length in bytes, seven bits at a time, low bits first, the top bit marking "more".
void Writer::LengthPrefixed(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  // The body runs at least once, so empty text still gets its zero length byte. A length of 300
  // gives AC 02: the low bits 2C with the top bit set, then 300 >> 7 = 2.
  do {
    uint8_t part = length & 0x7F;
    length >>= 7;
    if (length != 0) part |= 0x80;
    Byte(part);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace qm::nrbf
