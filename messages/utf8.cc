// UTF-8 decoding and encoding by the rules of RFC 3629, and the Unicode White_Space set.
#include "messages/utf8.h"

namespace solvard {

namespace {

// The width of 1 makes a caller step over just the offending byte and try again at the next one.
constexpr Rune INVALID_RUNE{REPLACEMENT_CHARACTER, 1};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range a multi-byte sequence's second byte must lie in, which rules out overlong forms,
// surrogates and values above U+10FFFF.
struct SecondByteRange {
  unsigned char low;
  unsigned char high;
};

// After 0xE0 a second byte below 0xA0 would encode a value under 0x800, and after 0xF0 one below
// 0x90 a value under 0x10000, both overlong. After 0xED, 0xA0 and up would give surrogates; after
// 0xF4, 0x90 and up would pass U+10FFFF.
SecondByteRange secondByteRange(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {0x80, 0xBF};
  }
}

// The total length of the sequence a lead byte announces, or 0 when it leads no valid sequence.
size_t sequenceLength(unsigned char lead) {
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Rune decodeMultiByteRune(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const size_t length = sequenceLength(lead);
  // This check comes before any further read, so every text[pos + k] below stays inside the text.
  if (length == 0 || text.size() - pos < length) return INVALID_RUNE;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  const SecondByteRange range = secondByteRange(lead);
  if (second < range.low || second > range.high) return INVALID_RUNE;
  // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F,
  // giving 0x2, then 0x82, then 0x20AC.
  char32_t value = lead & (0xFF >> (length + 1));
  value = (value << 6) | (second & 0x3F);
  for (size_t k = 2; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[pos + k]);
    // A late failure still yields width 1, so E2 82 41 decodes as two invalid bytes followed by
    // 'A'.
    if (!isContinuation(byte)) return INVALID_RUNE;
    value = (value << 6) | (byte & 0x3F);
  }
  return Rune{value, length};
}

int64_t RuneCount(std::string_view text) {
  int64_t count = 0;
  // Each decoded width is at least 1, so the loop ends on malformed text too.
  for (size_t pos = 0; pos < text.size(); pos += DecodeRune(text, pos).width) ++count;
  return count;
}

// The value's size picks the shortest form, and nothing here rejects surrogates or values that are
// too large. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendRune(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

// ASCII white space answers false here, so callers with values below 0x80 need IsWhiteSpace.
bool IsNonAsciiWhiteSpace(char32_t value) {
  switch (value) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return value >= 0x2000 && value <= 0x200A;
  }
}

}  // namespace solvard
