// The record model shared by all message types: arena ownership, texts, lists, oneofs and the
// compile-time field descriptions from which size, encoding, decoding, JSON and text form are
// derived generically.
//
// Ownership
// - Every record of one source (or of one decoded frame) is allocated in one Arena and lives until
//   the arena is released. Records are trivially destructible aggregates: no record destructor ever
//   runs, so arbitrarily deep trees (StepMatchArgument_Group holds its own kind) cost nothing to
//   free and cannot overflow the stack when freed.
// - A reference to a record is a plain pointer; null means absent. A record may have several
//   parents (a data table's location is its first row's; pickles refer to the document's
//   locations); sharing is free because the arena owns everything.
// - A text is a Text (std::string_view). Its bytes live in the same arena, or in storage that
//   outlives the arena's records (string literals, the source text of the parse that made them).
//   Decoding either copies every text into the arena (Unmarshal), or lets each text view the
//   decoded bytes (UnmarshalView), which must then stay unchanged while the records are used.
// - A repeated field is a List<T>: an arena-backed array with a presence flag, so that "no list"
//   and "an empty list" stay apart.
// - A oneof is a std::variant of std::monostate (unset) and one holder struct per member. A holder
//   has a single field named like the member's code name; a set member whose record is null is
//   set but writes nothing in the binary form. Inside a holder the member's record type is
//   written qualified, since the field takes its name: `messages::Source* Source = nullptr;`, with
//   `static constexpr auto Member() { return Field(&Envelope_Source::Source, 1, "source"); }`.
// - Getters are free functions on a possibly-null pointer (`GetUri(const Source*)`), so that they
//   work on an absent record; Reset(record) drops every field to its zero value.
//
// Describing a record
//   struct Location {
//     static constexpr std::string_view kFullName = "io.tamberon.messages.Location";
//     static constexpr int kPath[] = {3};
//     uint32_t line = 0;
//     uint32_t column = 0;
//     static constexpr auto Fields() {
//       return std::tuple{Field(&Location::line, 1, "line"),
//                         Field(&Location::column, 2, "column")};
//     }
//   };
// Fields() lists every field in ascending number. A oneof appears once, as Field(&R::oneof, 0,
// "name"); its members are described by the holders' own Member() functions, in member order.
// Algorithms fold over FieldsOf<R> with ForEachField and over a oneof's alternatives with
// ForEachMember; nothing is looked up at run time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace solvard::messages {

using Text = std::string_view;

// Owns every record, list and text of one source or one decoded frame: a bump allocator over a
// chain of blocks, all freed at once.
class Arena {
 public:
  // The first block; later blocks grow geometrically, so small sources stay small.
  static constexpr size_t kInitialBlockSize = 4096;

  Arena() = default;
  // An arena whose first block is the caller's buffer, which must outlive it: Release keeps that
  // block for what comes next, so an arena released after each of many small uses allocates
  // nothing for them.
  explicit Arena(std::span<std::byte> first_block) : first_block_(first_block) { StartOver(); }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() { FreeBlocks(); }

  // A new record (or any trivially destructible value) with every field at its zero value.
  template <class T>
  T* New() {
    static_assert(std::is_trivially_destructible_v<T>, "arena values are never destroyed");
    return new (Allocate(sizeof(T), alignof(T))) T{};
  }

  // A copy of the bytes, owned by the arena.
  Text Copy(std::string_view bytes) {
    if (bytes.empty()) return {};
    char* copy = static_cast<char*>(Allocate(bytes.size(), 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    return {copy, bytes.size()};
  }

  // `bytes` of storage aligned to `alignment` (a power of two).
  void* Allocate(size_t bytes, size_t alignment) {
    const uintptr_t at = AlignUp(reinterpret_cast<uintptr_t>(next_), alignment);
    if (next_ != nullptr && at + bytes <= reinterpret_cast<uintptr_t>(end_)) [[likely]] {
      next_ = reinterpret_cast<std::byte*>(at + bytes);
      return reinterpret_cast<void*>(at);
    }
    return AllocateInNewBlock(bytes, alignment);
  }

  // Frees everything at once; every record made by this arena is gone afterwards.
  void Release() {
    FreeBlocks();
    StartOver();
  }

 private:
  // The start of each block of the chain, in front of its storage.
  struct BlockHeader {
    BlockHeader* previous;
  };

  static uintptr_t AlignUp(uintptr_t address, size_t alignment) {
    return (address + alignment - 1) & ~uintptr_t{alignment - 1};
  }
  // The size of the block after one of `size` bytes: half as large again.
  static size_t GrownSize(size_t size) { return size + size / 2; }

  // Allocates from the front of the first block again, the next new block half as large again.
  void StartOver() {
    next_ = first_block_.data();
    end_ = first_block_.data() + first_block_.size();
    next_block_size_ = GrownSize(std::max(first_block_.size(), kInitialBlockSize));
  }

  [[gnu::noinline]] void* AllocateInNewBlock(size_t bytes, size_t alignment) {
    const size_t needed = sizeof(BlockHeader) + bytes + alignment;
    const size_t size = std::max(needed, next_block_size_);
    auto* block = static_cast<BlockHeader*>(::operator new(size));
    block->previous = last_block_;
    last_block_ = block;
    next_block_size_ = GrownSize(next_block_size_);
    next_ = reinterpret_cast<std::byte*>(block + 1);
    end_ = reinterpret_cast<std::byte*>(block) + size;
    return Allocate(bytes, alignment);
  }

  void FreeBlocks() {
    while (last_block_ != nullptr) {
      BlockHeader* previous = last_block_->previous;
      ::operator delete(last_block_);
      last_block_ = previous;
    }
  }

  std::span<std::byte> first_block_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  size_t next_block_size_ = kInitialBlockSize;
  BlockHeader* last_block_ = nullptr;
};

// A repeated field: absent (no list), or present with zero or more elements. Elements are plain
// values (record pointers, texts, numbers); storage grows geometrically inside an arena.
template <class T>
class List {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  bool present() const { return present_; }
  // Makes the list present, keeping its elements (an empty list stays empty).
  void MakePresent() { present_ = true; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  // Appends one element and makes the list present.
  void Append(Arena& arena, const T& value) {
    if (size_ == capacity_) Grow(arena, NextCapacity());
    data_[size_++] = value;
    present_ = true;
  }

  // Ensures room for n more elements without growing again.
  void Reserve(Arena& arena, size_t n) {
    if (capacity_ - size_ < n) {
      if (n > kMaxSize - size_) throw std::bad_alloc();
      Grow(arena, size_ + n);
    }
  }

 private:
  static constexpr size_t kFirstCapacity = 4;
  // Counts are held in 31 bits, which keeps a list to 16 bytes beside the millions a large tree
  // holds. No input reaches the bound: a source or frame (at most 2147483647 bytes) holds fewer
  // elements of one list than bytes.
  static constexpr size_t kMaxSize = (size_t{1} << 31) - 1;

  size_t NextCapacity() const {
    if (size_ == kMaxSize) throw std::bad_alloc();
    if (capacity_ == 0) return kFirstCapacity;
    return capacity_ > kMaxSize / 2 ? kMaxSize : static_cast<size_t>(capacity_) * 2;
  }

  void Grow(Arena& arena, size_t capacity) {
    T* data = static_cast<T*>(arena.Allocate(capacity * sizeof(T), alignof(T)));
    if (size_ != 0) std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(T));
    data_ = data;
    capacity_ = static_cast<uint32_t>(capacity);
  }

  T* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ : 31 = 0;
  uint32_t present_ : 1 = 0;
};

static_assert(sizeof(List<const void*>) == 16, "a large tree holds millions of lists");

// One named value of a schema enumeration.
struct EnumValue {
  int32_t number;
  std::string_view name;
};

// A schema enumeration: its registered name, its values in ascending number and its path.
struct EnumType {
  std::string_view full_name;
  std::span<const EnumValue> values;
  std::span<const int> path;

  // The value's name, or empty when the number has none.
  std::string_view NameOf(int32_t number) const {
    for (const EnumValue& v : values)
      if (v.number == number) return v.name;
    return {};
  }
  // The value's name, or the number in decimal when it has none.
  std::string String(int32_t number) const {
    std::string_view name = NameOf(number);
    return name.empty() ? std::to_string(number) : std::string(name);
  }
};

// The wire-relevant kind of a field, deduced from its member type (an int32 field that names an
// enumeration is kEnum).
enum class Kind : uint8_t {
  kInt32,
  kInt64,
  kUint32,
  kUint64,
  kBool,
  kEnum,
  kString,
  kMessage,
  kStringList,
  kMessageList,
  kPackedUint64List,
  kOneof,
};

template <class T>
struct IsVariant : std::false_type {};
template <class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<List<E>> : std::true_type {
  using Element = E;
};

template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return Kind::kInt32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return Kind::kInt64;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return Kind::kUint32;
  else if constexpr (std::is_same_v<T, uint64_t>)
    return Kind::kUint64;
  else if constexpr (std::is_same_v<T, bool>)
    return Kind::kBool;
  else if constexpr (std::is_same_v<T, Text>)
    return Kind::kString;
  else if constexpr (std::is_pointer_v<T>)
    return Kind::kMessage;
  else if constexpr (IsVariant<T>::value)
    return Kind::kOneof;
  else if constexpr (IsList<T>::value) {
    using E = typename IsList<T>::Element;
    if constexpr (std::is_same_v<E, Text>)
      return Kind::kStringList;
    else if constexpr (std::is_same_v<E, uint64_t>)
      return Kind::kPackedUint64List;
    else {
      static_assert(std::is_pointer_v<E>, "a list holds texts, uint64 values or record pointers");
      return Kind::kMessageList;
    }
  } else {
    static_assert(sizeof(T) == 0, "not a field type of the record model");
  }
}

// The description of one field of record R (or of a holder's single field), held as member
// pointer plus schema facts. The JSON name is the schema name unless given.
template <class R, class T>
struct Field {
  using Record = R;
  using Type = T;

  T R::*member;
  uint32_t number;
  std::string_view name;
  std::string_view json_name;
  Kind kind;
  const EnumType* enum_type;

  constexpr Field(T R::*m, uint32_t num, std::string_view schema_name, std::string_view json = {})
      : member(m),
        number(num),
        name(schema_name),
        json_name(json.empty() ? schema_name : json),
        kind(KindOf<T>()),
        enum_type(nullptr) {}

  // An int32 field that holds a value of the given enumeration.
  constexpr Field(T R::*m, uint32_t num, std::string_view schema_name, const EnumType& type,
                  std::string_view json = {})
      : Field(m, num, schema_name, json) {
    static_assert(std::is_same_v<T, int32_t>, "enumeration fields hold an int32");
    kind = Kind::kEnum;
    enum_type = &type;
  }

  const T& Get(const R& record) const { return record.*member; }
  T& Get(R& record) const { return record.*member; }
};

// The name a field carries in getters and decode errors: the first letter raised and every
// underscore before a lower-case letter dropped, that letter raised ("content_type" ->
// "ContentType").
inline std::string CodeName(std::string_view schema_name) {
  std::string out;
  out.reserve(schema_name.size());
  bool raise = true;
  for (size_t i = 0; i < schema_name.size(); ++i) {
    char c = schema_name[i];
    if (c == '_' && i + 1 < schema_name.size() && schema_name[i + 1] >= 'a' &&
        schema_name[i + 1] <= 'z') {
      raise = true;
      continue;
    }
    out += raise && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    raise = false;
  }
  return out;
}

// A type is a record when it describes its fields and names itself.
template <class R>
concept Record = requires {
  R::Fields();
  { R::kFullName } -> std::convertible_to<std::string_view>;
};

// A holder of one oneof member: it describes its single field with Member().
template <class H>
concept Holder = requires {
  H::Member();
};

template <Record R>
inline constexpr auto FieldsOf = R::Fields();

template <Holder H>
inline constexpr auto MemberOf = H::Member();

// The record's name in decode errors: the last component of its schema name.
template <Record R>
constexpr std::string_view ErrorName() {
  std::string_view full = R::kFullName;
  return full.substr(full.rfind('.') + 1);
}

// Calls f(field) for each field of R in ascending field number.
template <Record R, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, FieldsOf<R>);
}

// Calls f(std::in_place_type<H>, MemberOf<H>) for each holder H of a oneof variant, in member
// order.
template <class Variant, class F>
constexpr void ForEachMember(F&& f) {
  [&]<class... H>(std::type_identity<std::variant<std::monostate, H...>>) {
    (f(std::in_place_type<H>, MemberOf<H>), ...);
  }(std::type_identity<Variant>{});
}

// Calls f(holder, MemberOf<H>) for the member that is set; does nothing when the oneof is unset.
template <class Variant, class F>
constexpr void VisitSetMember(Variant& oneof, F&& f) {
  std::visit(
      [&](auto& holder) {
        using H = std::decay_t<decltype(holder)>;
        if constexpr (!std::is_same_v<H, std::monostate>) f(holder, MemberOf<H>);
      },
      oneof);
}

// Drops every field of a record back to its zero value (lists become absent, oneofs unset).
// Shared sub-records are untouched; they live on for their other parents.
template <Record R>
void Reset(R& record) {
  record = R{};
}

}  // namespace solvard::messages
