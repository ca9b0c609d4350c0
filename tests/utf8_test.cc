// Tests of UTF-8 decoding, encoding, code-point counting and the White_Space set.
#include "messages/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace solvard {
namespace {

// One decoding case: the input bytes, the code point expected at their start and the number of
// bytes it takes up. Rows that fail expect the replacement character with width 1, so a caller
// stepping by width goes on at the very next byte instead of passing over a whole bad sequence.
struct DecodeCase {
  std::string_view bytes;
  char32_t value;
  size_t width;
};

TEST(Utf8Test, DecodesFirstRune) {
  const DecodeCase cases[] = {
      {"a", 'a', 1},
      {"\xC3\xA4", 0xE4, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\x80", REPLACEMENT_CHARACTER, 1},              // stray continuation byte
      {"\xC0\x80", REPLACEMENT_CHARACTER, 1},          // overlong
      {"\xC1\xBF", REPLACEMENT_CHARACTER, 1},          // overlong
      {"\xE0\x9F\xBF", REPLACEMENT_CHARACTER, 1},      // overlong
      {"\xED\xA0\x80", REPLACEMENT_CHARACTER, 1},      // surrogate
      {"\xF0\x8F\xBF\xBF", REPLACEMENT_CHARACTER, 1},  // overlong
      {"\xF4\x90\x80\x80", REPLACEMENT_CHARACTER, 1},  // above U+10FFFF
      {"\xF5\x80\x80\x80", REPLACEMENT_CHARACTER, 1},
      {"\xFF", REPLACEMENT_CHARACTER, 1},
      {"\xC3", REPLACEMENT_CHARACTER, 1},          // cut short
      {"\xE2\x82", REPLACEMENT_CHARACTER, 1},      // cut short
      {"\xF0\x9F\x98", REPLACEMENT_CHARACTER, 1},  // cut short
      {"\xE2\x82\x41", REPLACEMENT_CHARACTER, 1},  // bad third byte
      {"\xC3\x41", REPLACEMENT_CHARACTER, 1},
  };
  for (const DecodeCase& c : cases) {
    const Rune rune = DecodeRune(c.bytes, 0);
    EXPECT_EQ(rune.value, c.value) << testing::PrintToString(c.bytes);
    EXPECT_EQ(rune.width, c.width) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8Test, DecodingStopsAtTheEndOfAView) {
  // The two-byte view still has AC behind it in memory. A decoder that read past the view's end
  // would find a whole sequence there and answer 3 instead of 1.
  const std::string_view whole = "\xE2\x82\xAC";
  EXPECT_EQ(DecodeRune(whole.substr(0, 2), 0).width, 1u);
  EXPECT_EQ(DecodeRune(whole, 0).width, 3u);
}

TEST(Utf8Test, CountsRunes) {
  EXPECT_EQ(RuneCount(""), 0);
  EXPECT_EQ(RuneCount("abc"), 3);
  EXPECT_EQ(RuneCount("@\xC3\xA4 "), 3);
  EXPECT_EQ(RuneCount("\xF0\x9F\x98\x80x"), 2);
  // A sequence cut short counts byte by byte: E2 fails with width 1, then 82 fails as a stray
  // continuation byte, which makes 2.
  EXPECT_EQ(RuneCount("\xE2\x82"), 2);
  EXPECT_EQ(RuneCount("\xFF\xFE"), 2);
}

TEST(Utf8Test, EncodesRunes) {
  // The values sit where the encoded length changes: 0x7FF is the last two-byte value, 0x800 the
  // first of three bytes, 0x10000 the first of four and 0x10FFFF the last code point.
  for (const char32_t value : {char32_t(0x41), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFD),
                               char32_t(0x10000), char32_t(0x10FFFF)}) {
    std::string out;
    AppendRune(out, value);
    const Rune back = DecodeRune(out, 0);
    EXPECT_EQ(back.value, value);
    // For 0xFFFD the value alone proves nothing, because a failed decode returns it too. The width
    // tells them apart: 3 for the encoded character, 1 for a failure.
    EXPECT_EQ(back.width, out.size());
  }
  std::string out;
  AppendRune(out, REPLACEMENT_CHARACTER);
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(Utf8Test, WhiteSpaceSet) {
  const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                            0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (const char32_t value : white) EXPECT_TRUE(IsWhiteSpace(value)) << uint32_t(value);
  // Several of these are direct neighbours of white code points, such as 0x08 and 0x0E around 0x09
  // to 0x0D, so a range that is off by one shows up here.
  const char32_t other[] = {0x00,   0x08,   0x0E,   0x1F,   'a',    0x84,   0xAD,
                            0x180E, 0x200B, 0x2027, 0x202A, 0x2060, 0xFEFF, REPLACEMENT_CHARACTER};
  for (const char32_t value : other) EXPECT_FALSE(IsWhiteSpace(value)) << uint32_t(value);
}

// The inline answer for ASCII and the one beyond agree with the set, code point by code point.
TEST(Utf8Test, WhiteSpaceSetAcrossTheLowerPlanes) {
  const char32_t white[] = {0x09, 0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                            0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t value = 0; value < 0x3100; ++value) {
    const bool listed = std::find(std::begin(white), std::end(white), value) != std::end(white) ||
                        (value >= 0x2000 && value <= 0x200A);
    EXPECT_EQ(IsWhiteSpace(value), listed) << uint32_t(value);
  }
}

TEST(Utf8Test, BytesAreWhiteOnlyAsAsciiWhiteSpace) {
  for (int value = 0; value < 256; ++value) {
    // The bound matters for 0x85 and 0xA0: they are white as code points, but as single bytes they
    // can be the tail of a longer sequence and must answer false.
    const bool white = value < 0x80 && IsWhiteSpace(char32_t(value));
    EXPECT_EQ(IsAsciiWhiteSpace(static_cast<char>(value)), white) << value;
  }
}

}  // namespace
}  // namespace solvard
