// The decoder: reads the binary form into a record, merging into what the record holds, its texts
// copied into the arena or viewing the input, or only checks the bytes (see DecodeMode). It skips
// undeclared fields and returns the first failure as a value. One generic loop serves every
// record; what it does with a field comes from the record's field descriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "messages/record.h"
#include "messages/wire/decode_error.h"
#include "messages/wire/skip.h"
#include "messages/wire/varint.h"

namespace solvard::messages {

// How a decoder treats what it reads: kCopy stores it with every text copied into the arena;
// kView stores it with every text viewing the input, which must then stay unchanged while the
// records are used; kCheck only finds the outcome a full decode would have (the same first
// failure, the same oneof member set, with its holder left empty), allocating nothing, so bytes
// that are only checked cost no memory.
enum class DecodeMode { kCopy, kView, kCheck };

// The record type a sub-record field or a list of records holds.
template <class T>
struct NestedRecord {
  using type = std::remove_pointer_t<T>;
};
template <class E>
struct NestedRecord<List<E>> {
  using type = std::remove_pointer_t<E>;
};

// Decodes the bytes of one record and of everything nested in it, keeping the nesting level and
// the first failure. Every length is checked against the bytes actually present before anything
// is allocated or copied. Internally each step answers true to go on, or false once it has stored
// its failure.
template <DecodeMode Mode>
class WireDecoder {
  static constexpr bool kBuild = Mode != DecodeMode::kCheck;

 public:
  explicit WireDecoder(Arena& arena) : arena_(arena) {}

  // Decodes `bytes` into `record`, the first nesting level.
  template <Record R>
  std::optional<DecodeError> decode(R& record, std::string_view bytes) {
    if (!decodeNested(record, bytes)) return std::move(error_);
    return std::nullopt;
  }

  // The bytes of the last oneof member of the first level that was complete.
  std::string_view lastMemberBytes() const { return last_member_bytes_; }

 private:
  // The state of one record's loop: its bytes, the position, and the wire type of the field met
  // last.
  struct Cursor {
    std::string_view bytes;
    size_t position = 0;
    uint32_t wire = 0;
  };

  [[gnu::cold]] bool fail(DecodeError error) {
    error_ = std::move(error);
    return false;
  }

  [[gnu::always_inline]] bool readVarintAt(Cursor& cursor, uint64_t& value) {
    VarintRead read = readVarint(cursor.bytes.data(), cursor.bytes.size(), cursor.position, value);
    return read == VarintRead::kOk || fail(varintError(read));
  }

  // Whether one more level may be opened; checked before a nested record is made.
  bool checkDepth() { return depth_ < kMaxNestingDepth || fail(ErrNestingDepthMessages); }

  // Decodes `bytes` into `record` one nesting level deeper; checkDepth() has passed.
  template <Record R>
  bool decodeNested(R& record, std::string_view bytes) {
    ++depth_;
    const bool ok = decodeRecord(record, bytes);
    --depth_;
    return ok;
  }

  template <Record R>
  bool decodeRecord(R& record, std::string_view bytes) {
    Cursor cursor{bytes};
    while (cursor.position < bytes.size()) {
      const size_t start = cursor.position;
      uint64_t key;
      if (!readVarintAt(cursor, key)) return false;
      cursor.wire = static_cast<uint32_t>(key & 7);
      if (cursor.wire == kWireEndGroup) return fail(endGroupError(ErrorName<R>()));
      const auto number = static_cast<int32_t>(static_cast<uint32_t>(key >> 3));
      if (number <= 0) return fail(illegalTagError(ErrorName<R>(), number, cursor.wire));
      bool ok = true;
      if (!decodeDeclared(record, static_cast<uint32_t>(number), cursor, ok))
        ok = skipUndeclared(cursor, start);
      if (!ok) return false;
    }
    return true;
  }

  // Decodes the field `number` when R declares it (as a field or as a oneof member) and answers
  // whether it does; `ok` tells whether the declared field decoded.
  template <Record R>
  bool decodeDeclared(R& record, uint32_t number, Cursor& cursor, bool& ok) {
    return std::apply(
        [&](const auto&... field) {
          return (decodeIfNumbered(field, field.Get(record), number, cursor, ok) || ...);
        },
        FieldsOf<R>);
  }

  template <class F, class T>
  bool decodeIfNumbered([[maybe_unused]] const F& field, T& value, uint32_t number, Cursor& cursor,
                        bool& ok) {
    if constexpr (IsVariant<T>::value) {
      bool found = false;
      ForEachMember<T>([&]<class H>(std::in_place_type_t<H>, const auto& member) {
        if (found || member.number != number) return;
        found = true;
        ok = cursor.wire == kWireBytes ? decodeMember<H>(value, cursor)
                                       : fail(wrongWireTypeError(member.name, cursor.wire));
      });
      return found;
    } else {
      if (field.number != number) return false;
      ok = decodeField(field, value, cursor);
      return true;
    }
  }

  template <class F, class T>
  bool decodeField(const F& field, T& value, Cursor& cursor) {
    if constexpr (std::is_same_v<T, List<uint64_t>>) {
      if (cursor.wire == kWireVarint) return appendVarint(value, cursor);
      if (cursor.wire == kWireBytes) return appendPackedRun(value, cursor);
      return fail(wrongWireTypeError(field.name, cursor.wire));
    } else if constexpr (std::is_integral_v<T>) {
      if (cursor.wire != kWireVarint) return fail(wrongWireTypeError(field.name, cursor.wire));
      return decodeNumber(value, cursor);
    } else {
      if (cursor.wire != kWireBytes) return fail(wrongWireTypeError(field.name, cursor.wire));
      std::string_view bytes;
      return readDelimited(cursor, bytes) && decodeDelimited(value, bytes);
    }
  }

  // A varint field: numbers keep the bits read even when the varint fails (32-bit kinds their
  // low 32 bits); a flag changes only with a complete varint.
  template <class T>
  bool decodeNumber(T& value, Cursor& cursor) {
    uint64_t raw;
    VarintRead read = readVarint(cursor.bytes.data(), cursor.bytes.size(), cursor.position, raw);
    if constexpr (std::is_same_v<T, bool>) {
      if (read == VarintRead::kOk) value = raw != 0;
    } else {
      value = static_cast<T>(raw);
    }
    return read == VarintRead::kOk || fail(varintError(read));
  }

  // Reads a length and takes that many bytes from the cursor. A length that is negative as a
  // signed 64-bit number, or whose end leaves that range, is ErrInvalidLengthMessages; one that
  // reaches past the bytes present is ErrUnexpectedEOF.
  [[gnu::always_inline]] bool readDelimited(Cursor& cursor, std::string_view& bytes) {
    uint64_t raw;
    if (!readVarintAt(cursor, raw)) return false;
    // The bytes present number fewer than 2^63, so a length within them is valid.
    if (raw > cursor.bytes.size() - cursor.position) [[unlikely]]
      return failLength(raw, cursor.position);
    bytes = {cursor.bytes.data() + cursor.position, static_cast<size_t>(raw)};
    cursor.position += raw;
    return true;
  }

  // The failure of a length that reaches past the bytes present.
  [[gnu::cold]] bool failLength(uint64_t raw, size_t position) {
    const auto length = static_cast<int64_t>(raw);
    if (length < 0 || length > std::numeric_limits<int64_t>::max() - static_cast<int64_t>(position))
      return fail(ErrInvalidLengthMessages);
    return fail(ErrUnexpectedEOF);
  }

  template <class T>
  bool decodeDelimited(T& value, std::string_view bytes) {
    if constexpr (!kBuild && (std::is_same_v<T, Text> || std::is_same_v<T, List<Text>>)) {
      return true;
    } else if constexpr (!kBuild) {
      // Checking needs the record's type, not its storage: a scratch record on the stack.
      typename NestedRecord<T>::type scratch{};
      return checkDepth() && decodeNested(scratch, bytes);
    } else if constexpr (std::is_same_v<T, Text>) {
      value = keepText(bytes);
    } else if constexpr (std::is_pointer_v<T>) {
      // A repeated occurrence merges into the record already there.
      if (!checkDepth()) return false;
      if (!value) value = arena_.New<std::remove_pointer_t<T>>();
      return decodeNested(*value, bytes);
    } else if constexpr (std::is_same_v<T, List<Text>>) {
      value.Append(arena_, keepText(bytes));
    } else {
      if (!checkDepth()) return false;
      auto* element = arena_.New<std::remove_pointer_t<typename IsList<T>::Element>>();
      value.Append(arena_, element);
      return decodeNested(*element, bytes);
    }
    return true;
  }

  // A decoded text: a copy in the arena, or a view of the input.
  Text keepText(std::string_view bytes) {
    if constexpr (Mode == DecodeMode::kView)
      return bytes;
    else
      return arena_.Copy(bytes);
  }

  // A oneof member replaces whatever member was set, but only once its value is complete.
  template <Holder H, class Variant>
  bool decodeMember(Variant& oneof, Cursor& cursor) {
    constexpr auto member = MemberOf<H>;
    using T = typename std::decay_t<decltype(member)>::Type;
    std::string_view bytes;
    if (!readDelimited(cursor, bytes)) return false;
    H holder{};
    if constexpr (!kBuild) {
      if constexpr (!std::is_same_v<T, Text>) {
        std::remove_pointer_t<T> scratch{};
        if (!checkDepth() || !decodeNested(scratch, bytes)) return false;
      }
      if (depth_ == 1) last_member_bytes_ = bytes;
    } else if constexpr (std::is_same_v<T, Text>) {
      holder.*member.member = keepText(bytes);
    } else {
      if (!checkDepth()) return false;
      auto* record = arena_.New<std::remove_pointer_t<T>>();
      if (!decodeNested(*record, bytes)) return false;
      holder.*member.member = record;
    }
    oneof.template emplace<H>(holder);
    return true;
  }

  bool appendVarint(List<uint64_t>& list, Cursor& cursor) {
    uint64_t value;
    if (!readVarintAt(cursor, value)) return false;
    if constexpr (kBuild) list.Append(arena_, value);
    return true;
  }

  // A packed run: an empty list first reserves one element per final byte in the run (so the
  // reservation never exceeds the run's length); every element must end within the run.
  bool appendPackedRun(List<uint64_t>& list, Cursor& cursor) {
    std::string_view run;
    if (!readDelimited(cursor, run)) return false;
    if (kBuild && list.empty()) {
      size_t finals = 0;
      for (char byte : run) finals += static_cast<uint8_t>(byte) < 0x80;
      if (finals != 0) list.Reserve(arena_, finals);
    }
    Cursor elements{run};
    while (elements.position < run.size())
      if (!appendVarint(list, elements)) return false;
    return true;
  }

  bool skipUndeclared(Cursor& cursor, size_t start) {
    int64_t size;
    if (auto error = skipMessages(cursor.bytes.substr(start), depth_, size))
      return fail(std::move(*error));
    if (size > std::numeric_limits<int64_t>::max() - static_cast<int64_t>(start))
      return fail(ErrInvalidLengthMessages);
    if (static_cast<uint64_t>(size) > cursor.bytes.size() - start) return fail(ErrUnexpectedEOF);
    cursor.position = start + static_cast<size_t>(size);
    return true;
  }

  Arena& arena_;
  int depth_ = 0;
  std::optional<DecodeError> error_;
  std::string_view last_member_bytes_;
};

// Decodes `bytes` into `record` as it stands (nothing is cleared first): numbers, flags and texts
// take the last value, sub-records merge, lists grow and a oneof takes the last complete member.
// Texts are copied into `arena`, which must be the arena that owns `record`. On a failure the
// record keeps what was decoded before it.
template <Record R>
std::optional<DecodeError> Unmarshal(R& record, std::string_view bytes, Arena& arena) {
  return WireDecoder<DecodeMode::kCopy>(arena).decode(record, bytes);
}

// Decodes like Unmarshal, but every decoded text views `bytes` instead of being copied, so the
// bytes must stay unchanged as long as the records are used.
template <Record R>
std::optional<DecodeError> UnmarshalView(R& record, std::string_view bytes, Arena& arena) {
  return WireDecoder<DecodeMode::kView>(arena).decode(record, bytes);
}

// The outcome that decoding `bytes` into a fresh record would have, found without storing
// anything: the first failure, and in `probe` which oneof member would be set (its holder left
// empty). `member_bytes` receives the bytes of that member when one is set.
template <Record R>
std::optional<DecodeError> CheckUnmarshal(R& probe, std::string_view bytes,
                                          std::string_view& member_bytes) {
  Arena unused;
  WireDecoder<DecodeMode::kCheck> checker(unused);
  std::optional<DecodeError> error = checker.decode(probe, bytes);
  member_bytes = checker.lastMemberBytes();
  return error;
}

}  // namespace solvard::messages
