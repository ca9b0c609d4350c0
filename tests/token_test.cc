// Tests of token and rule kind names, the token-to-rule mapping, text forms and parse error texts.
#include "parser/token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "parser/parse_error.h"

namespace solvard {
namespace {

// Every kind in range has a name of its own: a name shared by two kinds, or a missing one, would
// confuse the expected lists of parse errors and the rules the builder files under.
TEST(KindNamesTest, EveryKindHasANameOfItsOwn) {
  std::set<std::string_view> token_names;
  for (int64_t value = TokenTypeEOF; value <= TokenTypeOther; ++value) {
    const std::string_view name = Name(static_cast<TokenType>(value));
    EXPECT_FALSE(name.empty()) << value;
    EXPECT_FALSE(name.starts_with('#')) << value;
    EXPECT_TRUE(token_names.insert(name).second) << name;
  }
  std::set<std::string_view> rule_names;
  for (int64_t value = RuleTypeEOF; value <= RuleTypeDescription; ++value) {
    const std::string_view name = Name(static_cast<RuleType>(value));
    EXPECT_FALSE(name.empty()) << value;
    EXPECT_EQ(name.starts_with('#'), value <= RuleTypeOther) << name;
    EXPECT_TRUE(rule_names.insert(name).second) << name;
  }
}

TEST(KindNamesTest, ValuesOutOfRangeHaveNoName) {
  for (const int64_t value : {int64_t{0}, int64_t{-1}, int64_t{15}, INT64_MIN, INT64_MAX})
    EXPECT_EQ(Name(static_cast<TokenType>(value)), "") << value;
  for (const int64_t value : {int64_t{0}, int64_t{-1}, int64_t{33}, INT64_MIN, INT64_MAX})
    EXPECT_EQ(Name(static_cast<RuleType>(value)), "") << value;
}

// Names at both ends of each list and the rules that no state starts, so that a list out of
// step with its kinds shows.
TEST(KindNamesTest, SpotChecks) {
  EXPECT_EQ(Name(TokenTypeEOF), "EOF");
  EXPECT_EQ(Name(TokenTypeDocStringSeparator), "DocStringSeparator");
  EXPECT_EQ(Name(TokenTypeOther), "Other");
  EXPECT_EQ(Name(RuleTypeEOF), "#EOF");
  EXPECT_EQ(Name(RuleTypeTableRow), "#TableRow");
  EXPECT_EQ(Name(RuleTypeSolvardDocument), "SolvardDocument");
  EXPECT_EQ(Name(RuleTypeStepArg), "StepArg");
  EXPECT_EQ(Name(RuleTypeDescriptionHelper), "DescriptionHelper");
  EXPECT_EQ(Name(RuleTypeDescription), "Description");
}

TEST(KindNamesTest, TokenRulesAreTheTokenNamesBehindAHash) {
  for (int64_t value = 1; value <= 14; ++value) {
    const auto type = static_cast<TokenType>(value);
    EXPECT_EQ(ToRuleType(type), static_cast<RuleType>(value));
    EXPECT_EQ(Name(ToRuleType(type)), "#" + std::string(Name(type)));
  }
  EXPECT_EQ(ToRuleType(TokenTypeOther), RuleTypeOther);
  EXPECT_EQ(ToRuleType(TokenTypeNone), RuleTypeNone);
  EXPECT_EQ(ToRuleType(static_cast<TokenType>(15)), RuleTypeNone);
  EXPECT_EQ(ToRuleType(static_cast<TokenType>(-3)), RuleTypeNone);
}

TEST(RuleTypeTest, IsEOF) {
  EXPECT_TRUE(IsEOF(RuleTypeEOF));
  EXPECT_FALSE(IsEOF(RuleTypeNone));
  EXPECT_FALSE(IsEOF(RuleTypeSolvardDocument));
}

TEST(TokenTest, TextForms) {
  Token step;
  step.Type = TokenTypeStepLine;
  step.Keyword = "Given ";
  step.Text = "a cat";
  EXPECT_EQ(step.String(), "10: Given /a cat");
  EXPECT_FALSE(step.IsEOF());

  Token eof;
  eof.Type = TokenTypeEOF;
  EXPECT_EQ(eof.String(), "1: /");
  EXPECT_TRUE(eof.IsEOF());

  EXPECT_EQ(Token().String(), "0: /");
  EXPECT_EQ((LineSpan{12, "@tag"}).String(), "12:@tag");
  EXPECT_EQ((LineSpan{3, ""}).String(), "3:");
}

TEST(ParseErrorTest, Texts) {
  const ParseError located{"expected: #EOF, got 'hello'", TokenLocation{1, 3}};
  EXPECT_EQ(located.Error(), "(1:3): expected: #EOF, got 'hello'");
  const ParseError at_end{"unexpected end of file, expected: #TagLine", TokenLocation{2, 0}};
  EXPECT_EQ(at_end.Error(), "(2:0): unexpected end of file, expected: #TagLine");
  const ParseError read_error{"line scanner: token too long", TokenLocation{}, false};
  EXPECT_EQ(read_error.Error(), "line scanner: token too long");

  EXPECT_EQ(ParseErrors{}.Error(), "Parser errors:");
  EXPECT_EQ(ParseErrors{{located}}.Error(), "Parser errors:\n(1:3): expected: #EOF, got 'hello'");
  EXPECT_EQ((ParseErrors{{located, read_error}}).Error(),
            "Parser errors:\n(1:3): expected: #EOF, got 'hello'\nline scanner: token too long");
}

}  // namespace
}  // namespace solvard
