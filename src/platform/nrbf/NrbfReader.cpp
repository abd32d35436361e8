/*
 * Reads a .NET binary serialization stream into a flat Graph of objects, classes, libraries and
 * values, and looks objects up in it. Parse checks the size, then runs a Parser that walks the
 * records once, recursing into those written inside members and array items. Malformed input or a
 * passed limit throws Refused, which Parse turns into an error text and false. References stay
 * plain ids during the walk, since they may point forward; Graph::Index then sorts the ids, and
 * Find and Deref depend on that order.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace qm::nrbf {

namespace {

// Carries a refusal from any depth of the recursion straight up to Parse.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why) {
  throw Refused(why);
}

class Parser {
 public:
  Parser(const uint8_t* data, size_t size, Graph& graph, const Limits& limits)
      : data_(data), size_(size), graph_(graph), limits_(limits) {}

  void Stream() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Refuse("no serialization header");
    graph_.rootId = I32();
    I32();  // header id, unused outside remoting calls
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0) Refuse("unsupported format version");
    for (;;) {
      const auto type = static_cast<RecordType>(U8());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        Library();
        continue;
      }
      // The returned index is not needed here: the object is already registered in the graph under
      // its id.
      ObjectRecord(type, 0);
    }
    if (pos_ != size_) Refuse("bytes after the message end");
    // Sorts the id table, so it has to come before the root is looked up.
    if (!graph_.Index()) Refuse("an object id is defined twice");
    if (!graph_.Root()) Refuse("the root object is missing");
  }

 private:
  // --- bytes -------------------------------------------------------------------------------
  void Need(size_t count) {
    // pos_ never passes size_, so the subtraction cannot wrap, while pos_ + count could for a huge
    // count.
    if (size_ - pos_ < count) Refuse("the stream ends early");
  }
  uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  uint64_t Unsigned(int bytes) {
    Need(static_cast<size_t>(bytes));
    uint64_t value = 0;
    const uint8_t* at = data_ + pos_;
    // Little-endian: the last byte is taken first and ends up highest, so 01 02 00 00 gives 0x0201
    // = 513.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    pos_ += static_cast<size_t>(bytes);
    return value;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }

  std::string Text() {
    uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, and a set top bit means another byte
    // follows. AC 02 gives 0x2C + (2 << 7) = 300.
    for (int part = 0;; ++part) {
      if (part == 5) Refuse("a string length runs past five bytes");
      const uint8_t byte = U8();
      length |= static_cast<uint32_t>(byte & 0x7F) << (7 * part);
      if (!(byte & 0x80)) break;
    }
    // Both checks come before the string is built, so a false length cannot cause a large
    // allocation.
    if (length > limits_.maxStringBytes) Refuse("a string is longer than allowed");
    Need(length);
    std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    if (!IsValidUtf8(text)) Refuse("a string is not UTF-8");
    return text;
  }

  // --- records -----------------------------------------------------------------------------
  void Library() {
    const int32_t id = I32();
    std::string name = Text();
    for (const auto& [known, _] : graph_.libraries)
      if (known == id) Refuse("a library id is defined twice");
    // This limit also keeps the linear scan above short.
    if (graph_.libraries.size() >= static_cast<size_t>(limits_.maxMembers))
      Refuse("too many libraries");
    graph_.libraries.emplace_back(id, std::move(name));
  }

  void RequireLibrary(int32_t id) {
    // LibraryName returns an empty view for an unknown id, so a library with an empty name is
    // refused as well.
    if (graph_.LibraryName(id).empty()) Refuse("a class names an undefined library");
  }

  // Returns an index and not a reference, because nested records append to objects and may move
  // them. A duplicate id passes here and is refused by Graph::Index after the walk.
  uint32_t NewObject(Object::Kind kind, int32_t id) {
    if (graph_.objects.size() >= limits_.maxObjects) Refuse("too many objects");
    const auto index = static_cast<uint32_t>(graph_.objects.size());
    graph_.Register(id, index);
    Object& object = graph_.objects.emplace_back();
    object.kind = kind;
    object.id = id;
    return index;
  }

  // Reads the body of a record whose type byte is already consumed, and returns the object's index
  // in graph_.objects. The depth check bounds the recursion and with it the call stack.
  uint32_t ObjectRecord(RecordType type, int depth) {
    if (depth > limits_.maxNesting) Refuse("records nest too deeply");
    switch (type) {
      case RecordType::ClassWithId:
        return ClassWithId(depth);
      case RecordType::SystemClassWithMembersAndTypes:
        return DescribedClassRecord(true, depth);
      case RecordType::ClassWithMembersAndTypes:
        return DescribedClassRecord(false, depth);
      case RecordType::BinaryObjectString: {
        const int32_t id = I32();
        std::string text = Text();
        const uint32_t index = NewObject(Object::Kind::String, id);
        graph_.objects[index].text = std::move(text);
        return index;
      }
      case RecordType::BinaryArray:
        return Array(depth);
      default:
        Refuse("unsupported record kind " + std::to_string(static_cast<int>(type)));
    }
  }

  uint32_t DescribedClassRecord(bool system, int depth) {
    const int32_t id = I32();
    DescribedClass described;
    described.system = system;
    described.layout.name = Text();
    const int32_t count = I32();
    if (count < 0 || count > limits_.maxMembers) Refuse("a class has too many members");
    for (int32_t i = 0; i < count; ++i) described.layout.memberNames.push_back(Text());
    // The stream holds all names, then all kinds, then the extra data of each kind, hence three
    // passes over the members.
    described.layout.memberTypes.resize(static_cast<size_t>(count));
    for (MemberType& type : described.layout.memberTypes) {
      const uint8_t binary = U8();
      // Checked before the cast, so that the enum holds only kinds the reader knows.
      if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Refuse("unknown member kind");
      type.binary = static_cast<BinaryType>(binary);
    }
    for (MemberType& type : described.layout.memberTypes) AdditionalInfo(type);
    if (!system) {
      described.libraryId = I32();
      RequireLibrary(described.libraryId);
    }
    const auto classIndex = static_cast<int32_t>(graph_.classes.size());
    graph_.classes.push_back(std::move(described));
    const uint32_t index = NewObject(Object::Kind::Class, id);
    graph_.objects[index].layout = classIndex;
    // Class and describer are stored before the members are read, so a record nested in them can
    // already refer to this class.
    describers_.insert_or_assign(id, classIndex);
    Members(index, depth);
    return index;
  }

  // Reads an object that reuses the class of an earlier record. metadataId is the object id of
  // that record; describers_ turns it into an index into graph_.classes.
  uint32_t ClassWithId(int depth) {
    const int32_t id = I32();
    const int32_t metadataId = I32();
    const auto described = describers_.find(metadataId);
    if (described == describers_.end())
      Refuse("a class record refers to metadata that was not given");
    const int32_t layout = described->second;
    const uint32_t index = NewObject(Object::Kind::Class, id);
    graph_.objects[index].layout = layout;
    Members(index, depth);
    return index;
  }

  // Reads what a kind needs beyond its code: a primitive code, a class name, or a class name with
  // its library. The other kinds have nothing more in the stream, so reading a byte for them would
  // shift everything after it.
  void AdditionalInfo(MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = PrimitiveKind(U8());
        break;
      case BinaryType::SystemClass:
        type.className = Text();
        break;
      case BinaryType::Class:
        type.className = Text();
        type.libraryId = I32();
        RequireLibrary(type.libraryId);
        break;
      default:
        break;
    }
  }

  static PrimitiveType PrimitiveKind(uint8_t code) {
    // Codes 1 to 16 pass except 4, so 0, 4 and 17 are refused.
    const bool known = (code >= 1 && code <= 16 && code != 4);
    if (!known) Refuse("unknown primitive kind");
    return static_cast<PrimitiveType>(code);
  }

  void Members(uint32_t index, int depth) {
    // The layout is found by index each time: reading members may add classes and move them.
    const int32_t layout = graph_.objects[index].layout;
    const size_t count = graph_.classes[layout].layout.memberTypes.size();
    // The slots are taken first: members written inside this record add their own after them.
    const auto first = static_cast<uint32_t>(graph_.values.size());
    // With 10 values present, a class of three members takes slots 10 to 12, and an object nested
    // in it starts at 13. Each object's values thus stay contiguous.
    graph_.values.resize(first + count);
    for (size_t i = 0; i < count; ++i) {
      const MemberType& type = graph_.classes[layout].layout.memberTypes[i];
      // Kind and primitive are passed by value, since a nested class may move the layout that type
      // refers to.
      const Value value = MemberValue(type.binary, type.primitive, depth);
      // Stored in a separate step: the nested read may have moved graph_.values, so the slot is
      // looked up only now.
      graph_.values[first + i] = value;
    }
    graph_.objects[index].firstValue = first;
    graph_.objects[index].valueCount = static_cast<uint32_t>(count);
  }

  // A primitive member is bare data, as its type is known from the class. The others start with a
  // record type byte, and library records may stand before the one that holds the value.
  Value MemberValue(BinaryType binary, PrimitiveType primitive, int depth) {
    if (binary == BinaryType::Primitive) return Primitive(primitive);
    auto record = static_cast<RecordType>(U8());
    while (record == RecordType::BinaryLibrary) {
      Library();
      record = static_cast<RecordType>(U8());
    }
    return RecordValue(record, depth);
  }

  Value RecordValue(RecordType record, int depth) {
    Value value;
    switch (record) {
      case RecordType::ObjectNull:
        return value;
      case RecordType::MemberReference:
        value.kind = Value::Kind::Reference;
        // Kept as an id, because the object may come later in the stream. An id that never appears
        // is not refused here; Deref returns null for it.
        value.target = I32();
        if (value.target <= 0) Refuse("a reference to an id that is not positive");
        return value;
      case RecordType::MemberPrimitiveTyped:
        return Primitive(PrimitiveKind(U8()));
      default:
        value.kind = Value::Kind::Inline;
        // For an inline value the target is an index into graph_.objects, not an id as in a
        // reference.
        value.target = static_cast<int32_t>(ObjectRecord(record, depth + 1));
        return value;
    }
  }

  // Packs the supported fixed-size types into 64 bits. Signed integers are sign-extended, so a
  // reader can cast the bits to int64_t whatever the stored width was.
  Value Primitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    switch (type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
        value.bits = U8();
        break;
      case PrimitiveType::SByte:
        // The byte FF becomes -1 and so sets all 64 bits; without the signed casts it would read
        // as 255.
        value.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(U8())));
        break;
      case PrimitiveType::Int16:
        value.bits = static_cast<uint64_t>(
            static_cast<int64_t>(static_cast<int16_t>(static_cast<uint16_t>(Unsigned(2)))));
        break;
      case PrimitiveType::UInt16:
        value.bits = Unsigned(2);
        break;
      case PrimitiveType::Int32:
        value.bits = static_cast<uint64_t>(static_cast<int64_t>(I32()));
        break;
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        // A Single keeps its raw four bytes in the low half; they are not converted to a double.
        value.bits = Unsigned(4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        value.bits = Unsigned(8);
        break;
      case PrimitiveType::Char:
        value.bits = Utf8Char();
        break;
      case PrimitiveType::Decimal:
        Text();  // kept as text by the format; nothing here reads decimals
        break;
      default:
        Refuse("unsupported primitive kind");
    }
    return value;
  }

  uint64_t Utf8Char() {
    const uint8_t lead = U8();
    // The lead byte gives the number of bytes to follow: 41 none, C3 one, E2 two, F0 three. A
    // stray 80 also asks for one and then fails the UTF-8 check.
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    std::string character(1, static_cast<char>(lead));
    for (int i = 0; i < extra; ++i) character.push_back(static_cast<char>(U8()));
    if (!IsValidUtf8(character)) Refuse("a character is not UTF-8");
    uint64_t bits = 0;
    // Packs the encoded bytes, not the code point: C3 A9 becomes 0xC3A9, not 0xE9.
    for (unsigned char byte : character) bits = (bits << 8) | byte;
    return bits;
  }

  uint32_t Array(int depth) {
    const int32_t id = I32();
    const auto shape = static_cast<BinaryArrayType>(U8());
    if (shape != BinaryArrayType::Single) Refuse("only one-dimensional arrays are read");
    if (I32() != 1) Refuse("an array's rank is not one");
    const int32_t length = I32();
    if (length < 0 || length > limits_.maxArrayLength) Refuse("an array is longer than allowed");
    // Counted over the whole stream, because a run of nulls lets an array of a few bytes claim
    // many slots, and many such arrays would add up.
    itemsSeen_ += static_cast<size_t>(length);
    if (itemsSeen_ > limits_.maxArrayItems) Refuse("too many array items");
    MemberType itemType;
    const uint8_t binary = U8();
    if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Refuse("unknown item kind");
    itemType.binary = static_cast<BinaryType>(binary);
    AdditionalInfo(itemType);
    const uint32_t index = NewObject(Object::Kind::Array, id);
    graph_.objects[index].itemType = itemType;
    const auto first = static_cast<uint32_t>(graph_.values.size());
    graph_.values.resize(first + static_cast<size_t>(length));  // null until filled
    graph_.objects[index].firstValue = first;
    graph_.objects[index].valueCount = static_cast<uint32_t>(length);
    int64_t filled = 0;
    while (filled < length) {
      if (itemType.binary == BinaryType::Primitive) {
        const Value value = Primitive(itemType.primitive);
        graph_.values[first + filled++] = value;
        continue;
      }
      auto record = static_cast<RecordType>(U8());
      if (record == RecordType::ObjectNullMultiple256 || record == RecordType::ObjectNullMultiple) {
        const int64_t nulls = record == RecordType::ObjectNullMultiple256 ? U8() : I32();
        // With 4 of 10 slots filled, a run of 6 is accepted and 7 is refused. The slots are null
        // already, so a run only moves the position on.
        if (nulls <= 0 || nulls > length - filled) Refuse("null items run past the array's end");
        filled += nulls;
        continue;
      }
      while (record == RecordType::BinaryLibrary) {
        Library();
        record = static_cast<RecordType>(U8());
      }
      const Value value = RecordValue(record, depth);
      graph_.values[first + filled++] = value;
    }
    return index;
  }

  const uint8_t* data_;
  size_t size_;
  // Next byte to read. Need is called before each advance, which keeps this at or below size_.
  size_t pos_ = 0;
  size_t itemsSeen_ = 0;
  // The ids of the records that described a class, with the class: looked up by every record
  // that refers to one, so a map (a stream may describe tens of thousands).
  std::unordered_map<int32_t, int32_t> describers_;
  Graph& graph_;
  const Limits& limits_;
};

}  // namespace

bool Graph::Index() {
  // Sorts the pairs of id and object index by id, which brings equal ids next to each other for
  // the duplicate check.
  std::sort(byId_.begin(), byId_.end());
  return std::adjacent_find(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) {
           return a.first == b.first;
         }) == byId_.end();
}

const Object* Graph::Find(int32_t id) const {
  // Bisects, so Index must have run. Index 0 is the lowest possible, so the search lands on the
  // first pair with this id.
  auto it = std::lower_bound(byId_.begin(), byId_.end(), std::pair<int32_t, uint32_t>(id, 0));
  return it == byId_.end() || it->first != id ? nullptr : &objects[it->second];
}

// Gives null for nulls and primitives, and for a reference whose id no object has.
const Object* Graph::Deref(const Value& value) const {
  if (value.kind == Value::Kind::Reference) return Find(value.target);
  if (value.kind == Value::Kind::Inline) return &objects[static_cast<size_t>(value.target)];
  return nullptr;
}

const DescribedClass* Graph::ClassOf(const Object& object) const {
  if (object.kind != Object::Kind::Class || object.layout < 0) return nullptr;
  return &classes[static_cast<size_t>(object.layout)];
}

const Value* Graph::Member(const Object& object, std::string_view name) const {
  const DescribedClass* described = ClassOf(object);
  if (!described) return nullptr;
  const auto& names = described->layout.memberNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &values[object.firstValue + i];
  return nullptr;
}

std::string_view Graph::LibraryName(int32_t libraryId) const {
  for (const auto& [id, name] : libraries)
    if (id == libraryId) return name;
  return {};
}

bool Parse(const uint8_t* data, size_t size, Graph& out, std::string& error, const Limits& limits) {
  // Whatever the graph held before is dropped, even if parsing fails. After a refusal it may hold
  // the part read so far, so callers must go by the result.
  out = Graph{};
  if (size == 0) {
    error = "the stream is empty";
    return false;
  }
  if (size > limits.maxBytes) {
    error = "the stream is larger than allowed";
    return false;
  }
  // Every object takes at least five bytes of the stream.
  out.objects.reserve(std::min(size / 5, limits.maxObjects));
  // Only a first guess to save regrowth, capped by the limit: 1000 bytes reserve 516 values.
  out.values.reserve(std::min(size / 2 + 16, limits.maxArrayItems));
  try {
    Parser(data, size, out, limits).Stream();
    return true;
  } catch (const Refused& refused) {
    error = refused.what();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  }
  return false;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t code = 0;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the character's last byte. A three-byte lead at index 1 of a
    // 3-byte text needs index 3 and is refused.
    if (i + static_cast<size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 decodes to 0,
    // below the 0x800 a three-byte form must reach, and ED A0 80 decodes to the surrogate D800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace qm::nrbf
