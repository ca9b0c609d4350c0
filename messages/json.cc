// The JSON sink, JSON string escaping, and the envelope's JSON entry point.
#include "messages/json.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "messages/records.h"
#include "messages/utf8.h"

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

}  // namespace

void JsonSink::Flush() {
  Hand({buffer_, used_});
  used_ = 0;
}

void JsonSink::AppendPastBuffer(std::string_view bytes) {
  if (bytes.size() >= kBufferSize) {
    Flush();
    Hand(bytes);
    return;
  }
  const size_t room = kBufferSize - used_;
  std::memcpy(buffer_ + used_, bytes.data(), room);
  used_ = kBufferSize;
  Flush();
  bytes.remove_prefix(room);
  std::memcpy(buffer_, bytes.data(), bytes.size());
  used_ = bytes.size();
}

void JsonSink::Hand(std::string_view bytes) {
  if (!bytes.empty()) consumer_(context_, bytes);
}

namespace json_internal {

void AppendToString(void* context, std::string_view bytes) {
  static_cast<std::string*>(context)->append(bytes);
}

}  // namespace json_internal

void AppendJsonString(JsonSink& out, std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin;
  const auto* run = p;  // start of the bytes not yet copied
  auto flush_run = [&] {
    if (p != run) out.Append(std::string_view(reinterpret_cast<const char*>(run), size_t(p - run)));
  };

  out.Append('"');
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
      out.Append(std::string_view(escape.text, escape.size));
      run = ++p;
      continue;
    }
    const Rune rune = DecodeRune(text, static_cast<size_t>(p - begin));
    if (rune.IsValid() && rune.value != 0x2028 && rune.value != 0x2029) {
      p += rune.width;
      continue;
    }
    flush_run();
    out.Append(!rune.IsValid() ? "\\ufffd"sv : rune.value == 0x2028 ? "\\u2028"sv : "\\u2029"sv);
    p += rune.width;
    run = p;
  }
  flush_run();
  out.Append('"');
}

void AppendJsonString(std::string& out, std::string_view text) {
  JsonSink sink(json_internal::AppendToString, &out);
  AppendJsonString(sink, text);
  sink.Flush();
}

void AppendJson(JsonSink& out, const Envelope& envelope) {
  json_internal::AppendObject(out, envelope);
}

void AppendJson(std::string& out, const Envelope& envelope) {
  JsonSink sink(json_internal::AppendToString, &out);
  AppendJson(sink, envelope);
  sink.Flush();
}

}  // namespace solvard::messages
