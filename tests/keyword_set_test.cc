// Tests of the keyword set: list order decides between keywords that both fit, repeats keep their
// first place, and the first-byte refusal never refuses a text that a keyword begins.
#include "parser/keyword_set.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace solvard {
namespace {

constexpr std::array<std::string_view, 4> kGiven = {"* ", "Given ", "G", "Sipoze "};
constexpr std::array<std::string_view, 3> kWhen = {"* ", "Sipoze ke ", "When "};

// The keyword found, "-" for none.
std::string Found(const std::string_view* keyword) {
  return keyword ? std::string(*keyword) : std::string("-");
}

// "Given " stands before "G", so "Given x" yields the longer keyword while "Gx" falls through to
// "G". For "Sipoze ke x" the first list's "Sipoze " beats the longer "Sipoze ke " of the second
// list: position decides, not length. "Whe" is cut short of "When " and finds nothing.
TEST(KeywordSetTest, FindsTheFirstKeywordInListOrder) {
  KeywordSet set;
  set.Assign({kGiven, kWhen});
  const struct {
    std::string_view text;
    std::string_view prefix;
  } cases[] = {
      {"* x", "* "},       {"Given x", "Given "}, {"Gx", "G"}, {"Sipoze ke x", "Sipoze "},
      {"When x", "When "}, {"Whe", "-"},          {"*", "-"},  {"", "-"},
      {"x", "-"},          {"given x", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(set.FindPrefix(c.text)), c.prefix) << c.text;
}

// "Scenario Outline: o" passes over "Scenario", which begins the text but has a space behind it
// instead of the colon, and goes on to "Scenario Outline". A keyword that ends the text has no
// suffix and is refused.
TEST(KeywordSetTest, FindsAKeywordOnlyWithTheSuffixDirectlyBehindIt) {
  constexpr std::array<std::string_view, 2> kScenario = {"Scenario", "Example"};
  constexpr std::array<std::string_view, 2> kOutline = {"Scenario Outline", "Scenario"};
  KeywordSet set;
  set.Assign({kScenario, kOutline});
  const struct {
    std::string_view text;
    std::string_view keyword;
  } cases[] = {
      {"Scenario: s", "Scenario"},
      {"Scenario Outline: o", "Scenario Outline"},
      {"Example:", "Example"},
      {"Example", "-"},
      {"Example :", "-"},
      {"Scenario Outline", "-"},
      {":", "-"},
      {"", "-"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Found(set.FindPrefixBefore(c.text, ':')), c.keyword) << c.text;
}

TEST(KeywordSetTest, FoundKeywordsViewTheListsText) {
  KeywordSet set;
  set.Assign({kGiven, kWhen});
  const std::string_view* keyword = set.FindPrefix("Given x");
  ASSERT_NE(keyword, nullptr);
  // Comparing addresses instead of characters shows that no copy was made, so the characters
  // behind an assigned list must outlive the use of a found keyword.
  EXPECT_EQ(keyword->data(), kGiven[1].data());
}

// Every byte that begins a keyword may begin a text; the others may not.
TEST(KeywordSetTest, MayBeginExactlyTheFirstBytesOfItsKeywords) {
  constexpr std::array<std::string_view, 3> kWords = {"\xE5\x89\x8D", "Given ", "\x7F"};
  KeywordSet set;
  set.Assign({kWords});
  // The counter is an int because a char could not reach 256 and end the loop.
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const bool begins = byte == '\xE5' || byte == 'G' || byte == '\x7F';
    EXPECT_EQ(set.MayBegin(byte), begins) << value;
  }
}

TEST(KeywordSetTest, AnEmptyKeywordFitsEveryText) {
  constexpr std::array<std::string_view, 2> kWords = {"Given ", ""};
  KeywordSet set;
  set.Assign({kWords});
  EXPECT_TRUE(set.MayBegin('x'));
  EXPECT_EQ(Found(set.FindPrefix("x")), "");
  EXPECT_EQ(Found(set.FindPrefix("")), "");
  EXPECT_EQ(Found(set.FindPrefix("Given ")), "Given ");
  // The colon directly follows the zero characters of the empty keyword, so that keyword fits here
  // too.
  EXPECT_EQ(Found(set.FindPrefixBefore(":", ':')), "");
}

TEST(KeywordSetTest, AssignAndClearDropTheKeywordsBefore) {
  KeywordSet set;
  set.Assign({kGiven});
  set.Assign({kWhen});
  EXPECT_EQ(Found(set.FindPrefix("Given x")), "-");
  // The first-byte answers are replaced together with the keywords; a leftover 'G' would let
  // through texts that no keyword can begin.
  EXPECT_FALSE(set.MayBegin('G'));
  EXPECT_EQ(Found(set.FindPrefix("When x")), "When ");
  set.Clear();
  EXPECT_EQ(Found(set.FindPrefix("When x")), "-");
  EXPECT_FALSE(set.MayBegin('W'));
}

}  // namespace
}  // namespace solvard
