#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace qm::nrbf {

// What a stream may hold before it is refused: every length and count is checked against these
// before anything is allocated for it.
struct Limits {
  size_t maxBytes = 1 << 20;
  size_t maxStringBytes = 64 * 1024;
  int32_t maxMembers = 64;
  int32_t maxArrayLength = 4096;
  size_t maxArrayItems = 1 << 16;  // over all arrays
  size_t maxObjects = 1 << 16;
  int maxNesting = 8;  // class records written inside other records
};

// One member value or array item.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference, Inline };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  uint64_t bits = 0;   // the primitive's value, sign-extended for signed integers
  int32_t target = 0;  // Reference: the object id; Inline: the object's index
};

struct Object {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  int32_t layout = -1;  // classes: index into Graph::layouts
  MemberType itemType;  // arrays
  std::string text;     // strings
  // Class members in layout order, or array items: a stretch of Graph::values.
  uint32_t firstValue = 0;
  uint32_t valueCount = 0;
};

struct DescribedClass {
  ClassLayout layout;
  bool system = false;
  int32_t libraryId = 0;
};

// A parsed stream: its objects by id, without any meaning given to them. Nothing here creates a
// type from a name; the caller checks the names it expects and reads the values it knows.
class Graph {
 public:
  int32_t rootId = 0;
  std::vector<Object> objects;
  std::vector<DescribedClass> classes;
  std::vector<std::pair<int32_t, std::string>> libraries;
  // Every object's values in one store, so reading allocates per stream, not per object.
  std::vector<Value> values;

  std::span<const Value> ValuesOf(const Object& object) const {
    return {values.data() + object.firstValue, object.valueCount};
  }

  const Object* Find(int32_t id) const;
  // The object a value stands for: the referenced or inlined one; nullptr for anything else.
  const Object* Deref(const Value& value) const;
  const Object* Root() const { return Find(rootId); }
  const DescribedClass* ClassOf(const Object& object) const;
  const Value* Member(const Object& object, std::string_view name) const;
  std::string_view LibraryName(int32_t libraryId) const;

  // Used while parsing: ids are collected as met, then sorted once the stream is read.
  void Register(int32_t id, uint32_t index) { byId_.emplace_back(id, index); }
  // False when an id is defined twice.
  bool Index();

 private:
  std::vector<std::pair<int32_t, uint32_t>> byId_;
};

// Parses a whole stream: the header, records up to the message end and nothing after it. On
// bytes it does not accept it returns false with the reason in error and leaves out undefined.
bool Parse(const uint8_t* data, size_t size, Graph& out, std::string& error,
           const Limits& limits = {});

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace qm::nrbf
