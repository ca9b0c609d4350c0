// Exact encoded sizes of every record and every oneof member holder, derived from the records'
// field descriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "messages/record.h"
#include "messages/wire/varint.h"

namespace solvard::messages {

template <Record R>
size_t recordSize(const R& record);
template <Holder H>
size_t holderSize(const H& holder);

// The bytes of a key for field `number`.
constexpr size_t keySize(uint32_t number, WireType wire) {
  return sovMessages(makeKey(number, wire));
}

// The bytes of a length-delimited field whose value takes `length` bytes.
constexpr size_t delimitedSize(uint32_t number, size_t length) {
  return keySize(number, kWireBytes) + sovMessages(length) + length;
}

// The bytes one field of kind T adds to its record: nothing when the value is absent. The field
// number is known at compile time, so key sizes are constants.
template <uint32_t number, class T>
size_t fieldSize(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? keySize(number, kWireVarint) + 1 : 0;
  } else if constexpr (std::is_integral_v<T>) {
    return value != 0 ? keySize(number, kWireVarint) + sovMessages(varintValue(value)) : 0;
  } else if constexpr (std::is_same_v<T, Text>) {
    return value.empty() ? 0 : delimitedSize(number, value.size());
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? delimitedSize(number, recordSize(*value)) : 0;
  } else if constexpr (IsVariant<T>::value) {
    return std::visit(
        [](const auto& holder) -> size_t {
          if constexpr (std::is_same_v<std::decay_t<decltype(holder)>, std::monostate>)
            return 0;
          else
            return holderSize(holder);
        },
        value);
  } else {
    using E = typename IsList<T>::Element;
    size_t size = 0;
    if constexpr (std::is_same_v<E, uint64_t>) {
      if (value.empty()) return 0;
      for (uint64_t element : value) size += sovMessages(element);
      return delimitedSize(number, size);
    } else if constexpr (std::is_same_v<E, Text>) {
      for (Text element : value) size += delimitedSize(number, element.size());
    } else {
      // An absent element would be written as an empty record.
      for (const auto* element : value)
        size += delimitedSize(number, element ? recordSize(*element) : 0);
    }
    return size;
  }
}

template <Record R>
size_t recordSize(const R& record) {
  constexpr size_t kCount = std::tuple_size_v<std::decay_t<decltype(FieldsOf<R>)>>;
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (size_t{0} + ... +
            fieldSize<std::get<I>(FieldsOf<R>).number>(std::get<I>(FieldsOf<R>).Get(record)));
  }
  (std::make_index_sequence<kCount>{});
}

// A member's whole field: key, length and value. A record member without a record is 0; a text
// member counts also when its text is empty.
template <Holder H>
size_t holderSize(const H& holder) {
  constexpr auto member = MemberOf<H>;
  const auto& value = member.Get(holder);
  if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
    return delimitedSize(member.number, value.size());
  else
    return value ? delimitedSize(member.number, recordSize(*value)) : 0;
}

// The exact byte count of the record's encoding, without an outer key or length; 0 for an absent
// record.
template <Record R>
int64_t Size(const R* record) {
  return record ? static_cast<int64_t>(recordSize(*record)) : 0;
}

// The byte count of the member's whole field (key, length and value); 0 for an absent holder.
template <Holder H>
int64_t Size(const H* holder) {
  return holder ? static_cast<int64_t>(holderSize(*holder)) : 0;
}

}  // namespace solvard::messages
