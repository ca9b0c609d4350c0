// JSON string escaping with in-place UTF-8 validation, and the envelope's JSON entry point.
#include "json.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "records.h"

namespace solvard::messages {
namespace {

using namespace std::string_view_literals;

// Bytes handled eight at a time while no byte of the word needs attention.
constexpr size_t kWordSize = sizeof(uint64_t);
// A word is loaded with its first byte lowest, so the lowest flagged byte is the first in the text.
static_assert(std::endian::native == std::endian::little, "word scanning assumes little endian");
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Flags the zero bytes of word with their high bit. Nonzero exactly when some byte is zero (as long
// as no byte has its high bit set, which the caller flags separately); borrows only run upwards, so
// the lowest flag is exact while flags above it may be spurious.
constexpr uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// Flags the bytes of word that are not ASCII copied unchanged: bytes at or above 0x80, below 0x20,
// and `"`, `\`, `<`, `>`, `&`. Zero when all eight bytes are plain; otherwise the lowest flag marks
// the first byte that needs attention. Setting bit 1 folds `<` (3C) onto `>` (3E), and setting
// bit 2 folds `"` (22) onto `&` (26); no other byte folds onto those.
uint64_t AttentionMask(uint64_t word) {
  uint64_t attention = word & kHighBits;
  attention |= (word - kOnes * 0x20) & ~word & kHighBits;
  attention |= ZeroBytes(word ^ (kOnes * '\\'));
  attention |= ZeroBytes((word | (kOnes * 0x02)) ^ (kOnes * '>'));
  attention |= ZeroBytes((word | (kOnes * 0x04)) ^ (kOnes * '&'));
  return attention;
}

// The escape written for an ASCII byte; empty for a byte copied unchanged.
struct AsciiEscape {
  char text[6];
  uint8_t size;
};

constexpr char kHexDigits[] = "0123456789abcdef";

constexpr AsciiEscape ShortEscape(char c) { return AsciiEscape{{'\\', c}, 2}; }

constexpr AsciiEscape UnicodeEscape(unsigned char byte) {
  return AsciiEscape{{'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]}, 6};
}

constexpr std::array<AsciiEscape, 128> MakeAsciiEscapes() {
  std::array<AsciiEscape, 128> escapes{};
  for (unsigned byte = 0; byte < 0x20; ++byte) escapes[byte] = UnicodeEscape(byte);
  escapes['\n'] = ShortEscape('n');
  escapes['\r'] = ShortEscape('r');
  escapes['\t'] = ShortEscape('t');
  escapes['"'] = ShortEscape('"');
  escapes['\\'] = ShortEscape('\\');
  escapes['<'] = UnicodeEscape('<');
  escapes['>'] = UnicodeEscape('>');
  escapes['&'] = UnicodeEscape('&');
  return escapes;
}

constexpr std::array<AsciiEscape, 128> kAsciiEscapes = MakeAsciiEscapes();

bool IsPlainByte(unsigned char byte) { return byte < 0x80 && kAsciiEscapes[byte].size == 0; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at p (whose byte is at or above 0x80), or 0
// when none starts there: a continuation byte, a lead byte C0, C1 or F5-FF, a sequence cut short,
// an overlong form, a surrogate or a value above U+10FFFF.
size_t ValidSequenceSize(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = p[0];
  size_t size;
  // The range the second byte must fall in; it excludes overlong forms, surrogates and values
  // above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<size_t>(end - p) < size) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < size; ++i)
    if (!IsContinuation(p[i])) return 0;
  return size;
}

// Whether the valid sequence of the given size at p is U+2028 or U+2029 (E2 80 A8 / E2 80 A9).
bool IsLineOrParagraphSeparator(const unsigned char* p, size_t size) {
  return size == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  const auto* run = p;  // start of the bytes not yet copied
  auto flush_run = [&] { out.append(reinterpret_cast<const char*>(run), p - run); };

  out.push_back('"');
  while (p != end) {
    if (static_cast<size_t>(end - p) >= kWordSize) {
      uint64_t word;
      std::memcpy(&word, p, kWordSize);
      const uint64_t attention = AttentionMask(word);
      if (attention == 0) {
        p += kWordSize;
        continue;
      }
      p += std::countr_zero(attention) / CHAR_BIT;
    } else if (IsPlainByte(*p)) {
      ++p;
      continue;
    }

    if (*p < 0x80) {
      flush_run();
      const AsciiEscape& escape = kAsciiEscapes[*p];
      out.append(escape.text, escape.size);
      run = ++p;
      continue;
    }
    const size_t size = ValidSequenceSize(p, end);
    if (size != 0 && !IsLineOrParagraphSeparator(p, size)) {
      p += size;
      continue;
    }
    flush_run();
    if (size == 0) {
      out.append("\\ufffd"sv);
      ++p;
    } else {
      out.append(p[2] == 0xA8 ? "\\u2028"sv : "\\u2029"sv);
      p += size;
    }
    run = p;
  }
  flush_run();
  out.push_back('"');
}

void AppendJson(std::string& out, const Envelope& envelope) {
  json_internal::AppendObject(out, envelope);
}

}  // namespace solvard::messages
