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
#include <type_traits>
#include <variant>

#include "messages/record.h"
#include "messages/wire/size.h"
#include "messages/wire/varint.h"

namespace solvard::messages {

template <Record R>
size_t writeRecord(const R& record, char* buffer, size_t end);
template <Holder H>
size_t writeHolder(const H& holder, char* buffer, size_t end);

// Writes the key so that it ends at `end`; returns where it starts.
inline size_t writeKey(char* buffer, size_t end, uint32_t number, WireType wire) {
  return encodeVarintMessages(buffer, end, makeKey(number, wire));
}

inline size_t writeText(char* buffer, size_t end, uint32_t number, Text text) {
  size_t i = end - text.size();
  if (!text.empty()) std::memcpy(buffer + i, text.data(), text.size());
  i = encodeVarintMessages(buffer, i, text.size());
  return writeKey(buffer, i, number, kWireBytes);
}

// A sub-record field; an absent record (never in a list, but counted so by the size) is written
// as an empty one.
template <Record R>
size_t writeSubRecord(char* buffer, size_t end, uint32_t number, const R* record) {
  size_t i = record ? writeRecord(*record, buffer, end) : end;
  i = encodeVarintMessages(buffer, i, end - i);
  return writeKey(buffer, i, number, kWireBytes);
}

// Writes one field of kind T ending at `end` and returns where it starts; absent values write
// nothing.
template <class T>
size_t writeField(char* buffer, size_t end, uint32_t number, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value) return end;
    buffer[end - 1] = 1;
    return writeKey(buffer, end - 1, number, kWireVarint);
  } else if constexpr (std::is_integral_v<T>) {
    if (value == 0) return end;
    return writeKey(buffer, encodeVarintMessages(buffer, end, varintValue(value)), number,
                    kWireVarint);
  } else if constexpr (std::is_same_v<T, Text>) {
    return value.empty() ? end : writeText(buffer, end, number, value);
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? writeSubRecord(buffer, end, number, value) : end;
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
      return writeKey(buffer, i, number, kWireBytes);
    } else if constexpr (std::is_same_v<E, Text>) {
      for (size_t k = value.size(); k-- > 0;) i = writeText(buffer, i, number, value[k]);
    } else {
      for (size_t k = value.size(); k-- > 0;) i = writeSubRecord(buffer, i, number, value[k]);
    }
    return i;
  }
}

template <Record R>
size_t writeRecord(const R& record, char* buffer, size_t end) {
  size_t i = end;
  ForEachFieldReverse<R>(
      [&](const auto& field) { i = writeField(buffer, i, field.number, field.Get(record)); });
  return i;
}

template <Holder H>
size_t writeHolder(const H& holder, char* buffer, size_t end) {
  constexpr auto member = MemberOf<H>;
  const auto& value = member.Get(holder);
  if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
    return writeText(buffer, end, member.number, value);
  else
    return value ? writeSubRecord(buffer, end, member.number, value) : end;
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
