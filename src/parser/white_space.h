// Unicode white space of decoded code points, answered inline for the ASCII ones.
#pragma once

#include "messages/utf8.h"

namespace solvard {

// The same answer as IsWhiteSpace; the ASCII white space is tab to carriage return, and space.
inline bool IsWhiteSpaceRune(char32_t value) {
  if (value < 0x80) return value == ' ' || (value >= '\t' && value <= '\r');
  return IsWhiteSpace(value);
}

// Whether the byte is ASCII white space; bytes from 0x80 on are not (they begin or continue a
// longer sequence).
inline bool IsAsciiWhiteSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

}  // namespace solvard
