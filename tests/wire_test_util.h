// Helpers of the wire codec tests: hexadecimal byte texts, record building in an arena and a
// compact dump of a decode's outcome.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "messages/record.h"
#include "messages/records.h"
#include "messages/text_format.h"
#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"

namespace solvard::messages::wire_test {

// "0A 01 61" -> the three bytes; spaces are ignored.
inline std::string Bytes(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  return out;
}

// The bytes as upper-case hexadecimal pairs separated by spaces.
inline std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", c);
    if (!out.empty()) out += ' ';
    out += pair;
  }
  return out;
}

// A copy of `value` in the arena.
template <class T>
T* New(Arena& arena, const T& value) {
  T* copy = arena.New<T>();
  *copy = value;
  return copy;
}

// A present list holding the elements (an empty initializer gives a present, empty list).
template <class T>
List<T> MakeList(Arena& arena, std::initializer_list<T> elements) {
  List<T> list;
  list.MakePresent();
  for (const T& e : elements) list.Append(arena, e);
  return list;
}

// What decoding `bytes` into a new R gave: the record's text form, then " ! " and the error text
// when there was one.
template <Record R>
std::string Decoded(std::string_view bytes) {
  Arena arena;
  R* record = arena.New<R>();
  std::optional<DecodeError> error = Unmarshal(*record, bytes, arena);
  std::string out = String(*record);
  if (error) out += (out.empty() ? "! " : " ! ") + std::string(error->text());
  return out;
}

// The error text of decoding `bytes` into a new R, or "" when there was none.
template <Record R>
std::string DecodeErrorText(std::string_view bytes) {
  Arena arena;
  R record{};
  std::optional<DecodeError> error = Unmarshal(record, bytes, arena);
  return error ? std::string(error->text()) : std::string();
}

}  // namespace solvard::messages::wire_test
