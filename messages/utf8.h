// UTF-8 decoding, encoding and code-point counting, and the Unicode White_Space set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace solvard {

// The code point that stands for a byte that starts no valid UTF-8 sequence.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// One decoded code point and the number of bytes it took (1 to 4).
struct Rune {
  char32_t value = 0;
  size_t width = 0;

  // Whether the bytes formed a valid sequence (an encoded U+FFFD itself takes three bytes).
  bool IsValid() const { return value != REPLACEMENT_CHARACTER || width != 1; }
};

Rune decodeMultiByteRune(std::string_view text, size_t pos);

// Decodes the code point that starts at byte pos (which must be before the end of text). A byte
// that starts no valid sequence (a stray continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF or a sequence cut short by the end of text) decodes as U+FFFD of width 1.
inline Rune DecodeRune(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return Rune{lead, 1};
  return decodeMultiByteRune(text, pos);
}

// The number of code points in text, each byte of an invalid sequence counting as one.
int64_t RuneCount(std::string_view text);

// Appends the UTF-8 form of a valid code point (not a surrogate, at most U+10FFFF).
void AppendRune(std::string& out, char32_t value);

// Whether the byte is ASCII white space: tab to carriage return, and space. Bytes from 0x80 on are
// not; they begin or continue a longer sequence.
inline bool IsAsciiWhiteSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// Whether a code point from U+0080 on has the White_Space property; IsWhiteSpace takes any.
bool IsNonAsciiWhiteSpace(char32_t value);

// Whether the code point has the Unicode White_Space property; ASCII is answered inline.
inline bool IsWhiteSpace(char32_t value) {
  if (value < 0x80) return IsAsciiWhiteSpace(static_cast<char>(value));
  return IsNonAsciiWhiteSpace(value);
}

}  // namespace solvard
