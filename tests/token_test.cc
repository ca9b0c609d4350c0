// Tests of token and rule kind names, the token-to-rule mapping, text forms and parse error texts.
#include "parser/token.h"

#include <gtest/gtest.h>

#include "parser/parse_error.h"

namespace solvard {
namespace {

TEST(TokenTypeTest, Names) {
  const std::string_view names[] = {
      "",
      "EOF",
      "Empty",
      "Comment",
      "TagLine",
      "FeatureLine",
      "RuleLine",
      "BackgroundLine",
      "ScenarioLine",
      "ExamplesLine",
      "StepLine",
      "DocStringSeparator",
      "TableRow",
      "Language",
      "Other",
  };
  for (int64_t value = 0; value < 15; ++value) {
    EXPECT_EQ(Name(static_cast<TokenType>(value)), names[value]) << value;
  }
  EXPECT_EQ(Name(static_cast<TokenType>(15)), "");
  EXPECT_EQ(Name(static_cast<TokenType>(-1)), "");
}

TEST(RuleTypeTest, Names) {
  const std::string_view names[] = {
      "",
      "#EOF",
      "#Empty",
      "#Comment",
      "#TagLine",
      "#FeatureLine",
      "#RuleLine",
      "#BackgroundLine",
      "#ScenarioLine",
      "#ExamplesLine",
      "#StepLine",
      "#DocStringSeparator",
      "#TableRow",
      "#Language",
      "#Other",
      "SolvardDocument",
      "Feature",
      "FeatureHeader",
      "Rule",
      "RuleHeader",
      "Background",
      "ScenarioDefinition",
      "Scenario",
      "ExamplesDefinition",
      "Examples",
      "ExamplesTable",
      "Step",
      "StepArg",
      "DataTable",
      "DocString",
      "Tags",
      "DescriptionHelper",
      "Description",
  };
  for (int64_t value = 0; value < 33; ++value) {
    EXPECT_EQ(Name(static_cast<RuleType>(value)), names[value]) << value;
  }
  EXPECT_EQ(Name(RuleTypeDescription), "Description");
  EXPECT_EQ(Name(static_cast<RuleType>(33)), "");
  EXPECT_EQ(Name(static_cast<RuleType>(-1)), "");
}

TEST(RuleTypeTest, TokenRulesAreTheTokenNamesBehindAHash) {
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
  const ParseError atEnd{"unexpected end of file, expected: #TagLine", TokenLocation{2, 0}};
  EXPECT_EQ(atEnd.Error(), "(2:0): unexpected end of file, expected: #TagLine");
  const ParseError readError{"line scanner: token too long", TokenLocation{}, false};
  EXPECT_EQ(readError.Error(), "line scanner: token too long");

  EXPECT_EQ(ParseErrors{}.Error(), "Parser errors:");
  EXPECT_EQ(ParseErrors{{located}}.Error(), "Parser errors:\n(1:3): expected: #EOF, got 'hello'");
  EXPECT_EQ((ParseErrors{{located, readError}}).Error(),
            "Parser errors:\n(1:3): expected: #EOF, got 'hello'\nline scanner: token too long");
}

}  // namespace
}  // namespace solvard
