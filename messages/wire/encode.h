// The encoder: writes records and oneof member holders back to front into a buffer of exactly
// their size, in one pass, fields in descending number so that they come out ascending.
//
// A sub-record writes itself first and its length (the count it wrote) and key are put in front
// of it, so no size is ever computed while writing; a oneof member is written the same way at the
// end of what remains. Encoding cannot fail.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "messages/record.h"
#include "messages/wire/size.h"
#include "messages/wire/varint.h"

namespace solvard::messages {

template <Record R>
size_t writeRecord(const R& record, char* buffer, size_t end);
template <Holder H>
size_t writeHolder(const H& holder, char* buffer, size_t end);

// Writes the key so that it ends at `end`; returns where it starts. Field numbers are known at
// compile time, so each key is one or two constant bytes.
template <uint32_t kNumber, WireType kWire>
size_t writeKey(char* buffer, size_t end) {
  constexpr uint64_t kKey = makeKey(kNumber, kWire);
  static_assert(kKey < 0x4000, "keys of the schema take one or two bytes");
  if constexpr (kKey < 0x80) {
    buffer[end - 1] = static_cast<char>(kKey);
    return end - 1;
  } else {
    buffer[end - 2] = static_cast<char>(kKey | 0x80);
    buffer[end - 1] = static_cast<char>(kKey >> 7);
    return end - 2;
  }
}

template <uint32_t kNumber>
size_t writeText(char* buffer, size_t end, Text text) {
  size_t i = end - text.size();
  if (!text.empty()) std::memcpy(buffer + i, text.data(), text.size());
  i = encodeVarintMessages(buffer, i, text.size());
  return writeKey<kNumber, kWireBytes>(buffer, i);
}

// A sub-record field; an absent record (never in a list, but counted so by the size) is written
// as an empty one.
template <uint32_t kNumber, Record R>
size_t writeSubRecord(char* buffer, size_t end, const R* record) {
  size_t i = record ? writeRecord(*record, buffer, end) : end;
  i = encodeVarintMessages(buffer, i, end - i);
  return writeKey<kNumber, kWireBytes>(buffer, i);
}

// Writes one field of kind T ending at `end` and returns where it starts; absent values write
// nothing.
template <uint32_t kNumber, class T>
size_t writeField(char* buffer, size_t end, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value) return end;
    buffer[end - 1] = 1;
    return writeKey<kNumber, kWireVarint>(buffer, end - 1);
  } else if constexpr (std::is_integral_v<T>) {
    if (value == 0) return end;
    return writeKey<kNumber, kWireVarint>(buffer,
                                          encodeVarintMessages(buffer, end, varintValue(value)));
  } else if constexpr (std::is_same_v<T, Text>) {
    return value.empty() ? end : writeText<kNumber>(buffer, end, value);
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? writeSubRecord<kNumber>(buffer, end, value) : end;
  } else if constexpr (IsVariant<T>::value) {
    return std::visit(
        [&](const auto& holder) -> size_t {
          if constexpr (std::is_same_v<std::decay_t<decltype(holder)>, std::monostate>)
            return end;
          else
            return writeHolder(holder, buffer, end);
        },
        value);
  } else {
    using E = typename IsList<T>::Element;
    size_t i = end;
    if constexpr (std::is_same_v<E, uint64_t>) {
      // The packed run: elements back to front, then the run's length and key.
      if (value.empty()) return end;
      for (size_t k = value.size(); k-- > 0;) i = encodeVarintMessages(buffer, i, value[k]);
      i = encodeVarintMessages(buffer, i, end - i);
      return writeKey<kNumber, kWireBytes>(buffer, i);
    } else if constexpr (std::is_same_v<E, Text>) {
      for (size_t k = value.size(); k-- > 0;) i = writeText<kNumber>(buffer, i, value[k]);
    } else {
      for (size_t k = value.size(); k-- > 0;) i = writeSubRecord<kNumber>(buffer, i, value[k]);
    }
    return i;
  }
}

template <Record R>
size_t writeRecord(const R& record, char* buffer, size_t end) {
  constexpr size_t kCount = std::tuple_size_v<std::decay_t<decltype(FieldsOf<R>)>>;
  size_t i = end;
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((i = writeField<std::get<kCount - 1 - I>(FieldsOf<R>).number>(
          buffer, i, std::get<kCount - 1 - I>(FieldsOf<R>).Get(record))),
     ...);
  }
  (std::make_index_sequence<kCount>{});
  return i;
}

template <Holder H>
size_t writeHolder(const H& holder, char* buffer, size_t end) {
  constexpr auto member = MemberOf<H>;
  const auto& value = member.Get(holder);
  if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
    return writeText<member.number>(buffer, end, value);
  else
    return value ? writeSubRecord<member.number>(buffer, end, value) : end;
}

// Writes the record so that its encoding ends at the end of `buffer` and returns the count
// written, which is Size(&record). The buffer must hold at least that many bytes.
template <Record R>
size_t MarshalToSizedBuffer(const R& record, std::span<char> buffer) {
  return buffer.size() - writeRecord(record, buffer.data(), buffer.size());
}

// Writes the member's whole field so that it ends at the end of `buffer`; returns the count.
template <Holder H>
size_t MarshalToSizedBuffer(const H& holder, std::span<char> buffer) {
  return buffer.size() - writeHolder(holder, buffer.data(), buffer.size());
}

// Writes the record's encoding into the first Size(&record) bytes of `buffer`, which must hold at
// least that many, and returns that count.
template <Record R>
size_t MarshalTo(const R& record, std::span<char> buffer) {
  return MarshalToSizedBuffer(record, buffer.first(recordSize(record)));
}

// Writes the member's whole field into the first Size(&holder) bytes of `buffer`.
template <Holder H>
size_t MarshalTo(const H& holder, std::span<char> buffer) {
  return MarshalToSizedBuffer(holder, buffer.first(holderSize(holder)));
}

// The record's encoding in a new buffer of exactly its size.
template <Record R>
std::string Marshal(const R& record) {
  std::string bytes(recordSize(record), '\0');
  MarshalToSizedBuffer(record, bytes);
  return bytes;
}

}  // namespace solvard::messages
