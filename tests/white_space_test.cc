// Tests of the inline white-space tests: the same answers as the full White_Space set.
#include "parser/white_space.h"

#include <gtest/gtest.h>

namespace solvard {
namespace {

TEST(WhiteSpaceTest, RunesAnswerAsTheFullSet) {
  for (char32_t value = 0; value < 0x3100; ++value)
    EXPECT_EQ(IsWhiteSpaceRune(value), IsWhiteSpace(value)) << uint32_t(value);
  for (const char32_t value : {char32_t{0xFEFF}, char32_t{0x10FFFF}, REPLACEMENT_CHARACTER})
    EXPECT_EQ(IsWhiteSpaceRune(value), IsWhiteSpace(value)) << uint32_t(value);
}

TEST(WhiteSpaceTest, BytesAreWhiteOnlyAsAsciiWhiteSpace) {
  for (int value = 0; value < 256; ++value) {
    const bool white = value < 0x80 && IsWhiteSpace(char32_t(value));
    EXPECT_EQ(IsAsciiWhiteSpace(static_cast<char>(value)), white) << value;
  }
}

}  // namespace
}  // namespace solvard
