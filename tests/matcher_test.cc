// Tests of the token matcher over the built-in dialects: every match operation, the language
// header, dialect switching, tags, table cells, doc strings and bounds on malformed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "parser/token_matcher.h"

namespace solvard {
namespace {

using MatchFn = MatchResult (Matcher::*)(const Line&);

Line makeLine(std::string_view text, int64_t number = 1) {
  const size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
  return Line{text, number, text.substr(indent), false};
}

// "-" when the line does not fit; otherwise "<type> <line>:<column> <keyword>/<text>", then the
// items as " [column:text, ...]" when present, then " !" and the error's text when there is one.
std::string dump(const MatchResult& result) {
  if (!result.ok) return "-";
  const Token& token = result.token;
  std::string out = std::string(Name(token.Type)) + " " + std::to_string(token.Location.Line) +
                    ":" + std::to_string(token.Location.Column) + " " + std::string(token.Keyword) +
                    "/" + token.Text;
  if (token.Items) {
    out += " [";
    for (size_t i = 0; i < token.Items->size(); ++i) {
      if (i > 0) out += ", ";
      out += (*token.Items)[i].String();
    }
    out += "]";
  }
  if (result.err) out += " !" + result.err->Error();
  return out;
}

std::unique_ptr<Matcher> newMatcher(std::string_view language) {
  auto matcher = NewLanguageMatcher(SolvardDialectsBuildin(), language);
  matcher->Reset();
  return matcher;
}

// One line matched for one kind by a fresh matcher of the given default language.
struct MatchCase {
  std::string_view language;
  MatchFn match;
  std::string_view text;
  std::string_view expected;
};

void runCases(std::span<const MatchCase> cases) {
  for (const MatchCase& c : cases) {
    const auto matcher = newMatcher(c.language);
    EXPECT_EQ(dump(((*matcher).*c.match)(makeLine(c.text))), c.expected)
        << c.language << " '" << c.text << "'";
  }
}

constexpr MatchFn Feature = &Matcher::MatchFeatureLine;
constexpr MatchFn Rule = &Matcher::MatchRuleLine;
constexpr MatchFn Background = &Matcher::MatchBackgroundLine;
constexpr MatchFn Scenario = &Matcher::MatchScenarioLine;
constexpr MatchFn Examples = &Matcher::MatchExamplesLine;
constexpr MatchFn Step = &Matcher::MatchStepLine;
constexpr MatchFn Tags = &Matcher::MatchTagLine;
constexpr MatchFn Comment = &Matcher::MatchComment;
constexpr MatchFn Empty = &Matcher::MatchEmpty;
constexpr MatchFn Eof = &Matcher::MatchEOF;
constexpr MatchFn Language = &Matcher::MatchLanguage;
constexpr MatchFn Table = &Matcher::MatchTableRow;
constexpr MatchFn DocString = &Matcher::MatchDocStringSeparator;
constexpr MatchFn Other = &Matcher::MatchOther;

TEST(MatcherTest, TitleLines) {
  const MatchCase cases[] = {
      {"en", Feature, "Feature:", "FeatureLine 1:1 Feature/"},
      {"en", Feature, "Feature :", "-"},
      {"en", Feature, "Feature", "-"},
      {"en", Feature, "feature: x", "-"},
      {"en", Feature, "Feature:x", "FeatureLine 1:1 Feature/x"},
      {"en", Feature, "Feature: Hello  \t", "FeatureLine 1:1 Feature/Hello  \t"},
      {"en", Feature, "Feature: \tx \t  ", "FeatureLine 1:1 Feature/\tx \t"},
      {"en", Feature, "  Feature:   Spaced out   ", "FeatureLine 1:3 Feature/Spaced out"},
      {"en", Feature, "\t Feature: x", "FeatureLine 1:3 Feature/x"},
      {"en", Feature, "Business Need: n", "FeatureLine 1:1 Business Need/n"},
      {"en", Feature, "Scenario: s", "-"},
      {"en", Rule, "Rule: r", "RuleLine 1:1 Rule/r"},
      {"en", Background, "Background:", "BackgroundLine 1:1 Background/"},
      {"en", Examples, "Examples: e", "ExamplesLine 1:1 Examples/e"},
      {"en", Examples, "Scenarios: s", "ExamplesLine 1:1 Scenarios/s"},
      {"en", Scenario, "Scenario: s", "ScenarioLine 1:1 Scenario/s"},
      {"en", Scenario, "Example: e", "ScenarioLine 1:1 Example/e"},
      {"en", Scenario, "Scenario Outline: o", "ScenarioLine 1:1 Scenario Outline/o"},
      {"en", Scenario, "Scenario Template: t", "ScenarioLine 1:1 Scenario Template/t"},
      {"en", Scenario, "Examples: x", "-"},
      {"es", Rule, "Rule: r", "-"},
      {"es", Rule, "Regla: r", "RuleLine 1:1 Regla/r"},
      {"de", Rule, "Rule: r", "RuleLine 1:1 Rule/r"},
      {"de", Rule, "Regel: r", "RuleLine 1:1 Regel/r"},
      {"fr", Feature, "Fonctionnalité: f", "FeatureLine 1:1 Fonctionnalité/f"},
      {"fr", Feature, "Feature: f", "-"},
      {"em", Feature, "📚: f", "FeatureLine 1:1 📚/f"},
      {"em", Scenario, "🌱: s", "ScenarioLine 1:1 🌱/s"},
      {"em", Scenario, "📖: o", "ScenarioLine 1:1 📖/o"},
      {"ja", Examples, "例: e", "ExamplesLine 1:1 例/e"},
  };
  runCases(cases);
}

TEST(MatcherTest, StepLines) {
  const MatchCase cases[] = {
      {"en", Step, "Given", "-"},
      {"en", Step, "Given ", "StepLine 1:1 Given /"},
      {"en", Step, "Givenx", "-"},
      {"en", Step, "Given\ta", "-"},
      {"en", Step, "Given  a  cat  ", "StepLine 1:1 Given /a  cat"},
      {"en", Step, "  Then it works\t ", "StepLine 1:3 Then /it works\t"},
      {"en", Step, "* x", "StepLine 1:1 * /x"},
      {"en", Step, "*x", "-"},
      {"en", Step, "But no", "StepLine 1:1 But /no"},
      {"en", Step, "given x", "-"},
      {"en-old", Step, "Tha the cat", "StepLine 1:1 Tha /the cat"},
      {"en-old", Step, "Þa þe cat", "StepLine 1:1 Þa /þe cat"},
      {"en-old", Step, "Thurh x", "StepLine 1:1 Thurh /x"},
      {"ht", Step, "Sipoze ke x", "StepLine 1:1 Sipoze /ke x"},
      {"ht", Step, "Lè sa a x", "StepLine 1:1 Lè /sa a x"},
      {"sk", Step, "A tiež x", "StepLine 1:1 A /tiež x"},
      {"uz", Step, "Агар x", "StepLine 1:1 Агар /x"},
      {"sl", Step, "* x", "-"},
      {"sl", Step, "Dano x", "StepLine 1:1 Dano /x"},
      {"ta", Step, "மேலும் x", "-"},
      {"ta", Step, "மேலும்  x", "StepLine 1:1 மேலும்  /x"},
      {"ka", Step, "მაგრამ x", "-"},
      {"ka", Step, "მაგ\u00ADრამ x", "StepLine 1:1 მაგ\u00ADრამ/x"},
      {"ja", Step, "前提猫", "StepLine 1:1 前提/猫"},
      {"ja", Step, "前提 猫", "StepLine 1:1 前提/猫"},
      {"fr", Step, "Lorsqu'il pleut", "StepLine 1:1 Lorsqu'/il pleut"},
      {"fr", Step, "Sachant que x", "StepLine 1:1 Sachant que /x"},
      {"fr", Step, "Sachant qu'il", "StepLine 1:1 Sachant qu'/il"},
      {"fr", Step, "Sachant x", "StepLine 1:1 Sachant /x"},
      {"ro", Step, "Dată fiind x", "StepLine 1:1 Dată fiind/x"},
      {"em", Step, "😐x", "StepLine 1:1 😐/x"},
      {"em", Step, "* x", "StepLine 1:1 * /x"},
  };
  runCases(cases);
}

TEST(MatcherTest, TagLines) {
  const MatchCase cases[] = {
      {"en", Tags, "@a@b", "TagLine 1:1 / [1:@a, 3:@b]"},
      {"en", Tags, "@a b", "TagLine 1:1 / [1:@a b]"},
      {"en", Tags, "@ a", "TagLine 1:1 / [1:@a]"},
      {"en", Tags, "@a\t@b", "TagLine 1:1 / [1:@a\t, 4:@b]"},
      {"en", Tags, "@", "TagLine 1:1 /"},
      {"en", Tags, "@ @  @", "TagLine 1:1 /"},
      {"en", Tags, "@@a", "TagLine 1:1 / [2:@a]"},
      {"en", Tags, "@ä @b", "TagLine 1:1 / [1:@ä, 4:@b]"},
      {"en", Tags, "  @a @b", "TagLine 1:3 / [3:@a, 6:@b]"},
      {"en", Tags, "\t@a", "TagLine 1:2 / [2:@a]"},
      {"en", Tags, "@a #not a comment", "TagLine 1:1 / [1:@a #not a comment]"},
      {"en", Tags, "@a @b # c", "TagLine 1:1 / [1:@a, 4:@b # c]"},
      {"en", Tags, "@\xFF\xFE @b", "TagLine 1:1 / [1:@\xFF\xFE, 5:@b]"},
      {"en", Tags, "a@b", "-"},
      {"en", Tags, "", "-"},
  };
  runCases(cases);
}

TEST(MatcherTest, EndEmptyAndCommentLines) {
  const MatchCase cases[] = {
      {"en", Empty, "", "Empty 1:1 /"},
      {"en", Empty, "  \t", "Empty 1:4 /"},
      {"en", Empty, "x", "-"},
      {"en", Empty, "\xC2\xA0", "-"},
      {"en", Comment, "# note", "Comment 1:1 /# note"},
      {"en", Comment, "    # note  ", "Comment 1:1 /    # note  "},
      {"en", Comment, "# language: fr", "Comment 1:1 /# language: fr"},
      {"en", Comment, "x # no", "-"},
      {"en", Eof, "", "-"},
  };
  runCases(cases);
  const auto matcher = newMatcher("en");
  EXPECT_EQ(dump(matcher->MatchEOF(Line{"", 7, "", true})), "EOF 7:1 /");
}

TEST(MatcherTest, LanguageHeaderPattern) {
  const MatchCase cases[] = {
      {"en", Language, "#language:fr", "Language 1:1 /fr"},
      {"en", Language, "# language: fr", "Language 1:1 /fr"},
      {"en", Language, "  #  language  :  fr  ", "Language 1:3 /fr"},
      {"en", Language, "#\tlanguage\t:\ten-GB\t\r",
       "Language 1:1 /en-GB !(1:1): Language not "
       "supported: en-GB"},
      {"en", Language, "# language: fr\f", "Language 1:1 /fr"},
      {"en", Language, "#\rlanguage:\ffr\n", "Language 1:1 /fr"},
      {"en", Language, "# language: fr\v", "-"},
      {"en", Language, "#\vlanguage: fr", "-"},
      {"en", Language, "\f# language: fr", "Language 1:1 /fr"},
      {"en", Comment, "\f# language: fr", "-"},
      {"en", Language, "# Language: fr", "-"},
      {"en", Language, "# language: fr # more", "-"},
      {"en", Language, "# language: fr2", "-"},
      {"en", Language, "# language: fr x", "-"},
      {"en", Language, "# language:", "-"},
      {"en", Language, "# language fr", "-"},
      {"en", Language, "# languages: fr", "-"},
      {"en", Language, "language: fr", "-"},
      {"en", Language, "## language: fr", "-"},
      {"en", Language, "# language: zh-CN", "Language 1:1 /zh-CN"},
      {"en", Language, "# language: a_b-c",
       "Language 1:1 /a_b-c !(1:1): Language not "
       "supported: a_b-c"},
      {"en", Language, "  # language: xx", "Language 1:3 /xx !(1:3): Language not supported: xx"},
      {"en", Language, "# language: EN", "Language 1:1 /EN !(1:1): Language not supported: EN"},
  };
  runCases(cases);
}

TEST(MatcherTest, LanguageHeaderOnAVeryLongCommentLine) {
  const std::string spaces(65000, ' ');
  const std::string header = "#" + spaces + "language:" + spaces + "fr" + spaces;
  const auto matcher = newMatcher("en");
  EXPECT_EQ(dump(matcher->MatchLanguage(makeLine(header))), "Language 1:1 /fr");
  const std::string notHeader = "# " + std::string(65000, 'x');
  EXPECT_EQ(dump(matcher->MatchLanguage(makeLine(notHeader))), "-");
}

TEST(MatcherTest, LanguageHeaderSwitchesTheDialect) {
  const auto matcher = newMatcher("en");
  const MatchResult header = matcher->MatchLanguage(makeLine("# language: fr"));
  EXPECT_EQ(header.token.SolvardDialect, "en");
  EXPECT_FALSE(header.err.has_value());

  EXPECT_EQ(dump(matcher->MatchFeatureLine(makeLine("Feature: f", 2))), "-");
  const MatchResult feature = matcher->MatchFeatureLine(makeLine("Fonctionnalité: f", 2));
  EXPECT_EQ(dump(feature), "FeatureLine 2:1 Fonctionnalité/f");
  EXPECT_EQ(feature.token.SolvardDialect, "fr");
  EXPECT_EQ(dump(matcher->MatchStepLine(makeLine("Soit x", 3))), "StepLine 3:1 Soit /x");
  EXPECT_EQ(matcher->MatchEmpty(makeLine("", 4)).token.SolvardDialect, "fr");

  matcher->Reset();
  const MatchResult english = matcher->MatchFeatureLine(makeLine("Feature: f"));
  EXPECT_EQ(dump(english), "FeatureLine 1:1 Feature/f");
  EXPECT_EQ(english.token.SolvardDialect, "en");
}

TEST(MatcherTest, UnsupportedLanguageKeepsTheDialectInForce) {
  const auto matcher = newMatcher("fr");
  const MatchResult header = matcher->MatchLanguage(makeLine("  # language: xx-YY", 3));
  EXPECT_EQ(dump(header), "Language 3:3 /xx-YY !(3:3): Language not supported: xx-YY");
  EXPECT_EQ(header.err->msg, "Language not supported: xx-YY");
  EXPECT_EQ(header.token.SolvardDialect, "fr");
  const MatchResult feature = matcher->MatchFeatureLine(makeLine("Fonctionnalité: f", 4));
  EXPECT_EQ(dump(feature), "FeatureLine 4:1 Fonctionnalité/f");
  EXPECT_EQ(feature.token.SolvardDialect, "fr");
}

TEST(MatcherTest, DefaultLanguageTagsEveryToken) {
  const auto matcher = newMatcher("fr");
  EXPECT_EQ(dump(matcher->MatchFeatureLine(makeLine("Feature: f"))), "-");
  EXPECT_EQ(matcher->MatchFeatureLine(makeLine("Fonctionnalité: f")).token.SolvardDialect, "fr");
  EXPECT_EQ(matcher->MatchOther(makeLine("text")).token.SolvardDialect, "fr");
  EXPECT_EQ(matcher->MatchTableRow(makeLine("|a|")).token.SolvardDialect, "fr");
}

TEST(MatcherTest, DefaultLanguageOutsideTheCatalogueFitsNoKeyword) {
  const auto matcher = newMatcher("xx");
  const MatchFn keywordKinds[] = {Feature, Rule, Background, Scenario, Examples, Step};
  for (const std::string_view text :
       {"Feature: f", "Rule: r", "Background:", "Scenario: s", "Examples:", "* x", "Given x"}) {
    for (const MatchFn match : keywordKinds) {
      EXPECT_EQ(dump(((*matcher).*match)(makeLine(text))), "-") << text;
    }
  }
  const MatchResult tags = matcher->MatchTagLine(makeLine("@a"));
  EXPECT_EQ(dump(tags), "TagLine 1:1 / [1:@a]");
  EXPECT_EQ(tags.token.SolvardDialect, "xx");
  EXPECT_EQ(dump(matcher->MatchTableRow(makeLine("|a|"))), "TableRow 1:1 / [2:a]");
  EXPECT_EQ(dump(matcher->MatchOther(makeLine("x"))), "Other 1:1 /x");

  EXPECT_EQ(dump(matcher->MatchLanguage(makeLine("# language: en"))), "Language 1:1 /en");
  EXPECT_EQ(dump(matcher->MatchFeatureLine(makeLine("Feature: f"))), "FeatureLine 1:1 Feature/f");
  matcher->Reset();
  EXPECT_EQ(dump(matcher->MatchFeatureLine(makeLine("Feature: f"))), "-");
}

TEST(MatcherTest, TableRows) {
  const MatchCase cases[] = {
      {"en", Table, "|", "TableRow 1:1 /"},
      {"en", Table, "||", "TableRow 1:1 / [2:]"},
      {"en", Table, "|  |", "TableRow 1:1 / [4:]"},
      {"en", Table, "|          |", "TableRow 1:1 / [12:]"},
      {"en", Table, "| a |   |", "TableRow 1:1 / [3:a, 9:]"},
      {"en", Table, "|\\n|", "TableRow 1:1 / [3:]"},
      {"en", Table, "| a | b |", "TableRow 1:1 / [3:a, 7:b]"},
      {"en", Table, "| a | b | dropped", "TableRow 1:1 / [3:a, 7:b]"},
      {"en", Table, "| a", "TableRow 1:1 /"},
      {"en", Table, "  | a |", "TableRow 1:3 / [5:a]"},
      {"en", Table, "\t|a|", "TableRow 1:2 / [3:a]"},
      {"en", Table, "|a\\|b|c|", "TableRow 1:1 / [2:a|b, 7:c]"},
      {"en", Table, "|a\\nb|", "TableRow 1:1 / [2:a\nb]"},
      {"en", Table, "|\\\\|", "TableRow 1:1 / [2:\\]"},
      {"en", Table, "|\\x|", "TableRow 1:1 / [2:\\x]"},
      {"en", Table, "|\\ä|b|", "TableRow 1:1 / [2:\\ä, 5:b]"},
      {"en", Table, "| \\na|", "TableRow 1:1 / [4:a]"},
      {"en", Table, "|a\\n|", "TableRow 1:1 / [2:a]"},
      {"en", Table, "|\\|", "TableRow 1:1 /"},
      {"en", Table, "|a|\\", "TableRow 1:1 / [2:a]"},
      {"en", Table, "|\ta\xC2\xA0|", "TableRow 1:1 / [3:a]"},
      {"en", Table, "|\xE3\x80\x80x\xE2\x80\x83\v|", "TableRow 1:1 / [3:x]"},
      {"en", Table, "| a b |", "TableRow 1:1 / [3:a b]"},
      {"en", Table, "|ä|b|", "TableRow 1:1 / [2:ä, 4:b]"},
      {"en", Table, "|😀|b|", "TableRow 1:1 / [2:😀, 4:b]"},
      {"en", Table, "|\xFF|", "TableRow 1:1 / [2:\xEF\xBF\xBD]"},
      {"en", Table, "|a\xE2\x82|b|", "TableRow 1:1 / [2:a\xEF\xBF\xBD\xEF\xBF\xBD, 6:b]"},
      {"en", Table, "|\\\xFF|", "TableRow 1:1 / [2:\\\xEF\xBF\xBD]"},
      {"en", Table, "x|", "-"},
      {"en", Table, "", "-"},
  };
  runCases(cases);
}

// One step of a matcher's life: a line (numbered by its position) matched for one kind.
struct LifeStep {
  MatchFn match;
  std::string_view text;
  std::string_view expected;
};

void runSteps(Matcher& matcher, std::span<const LifeStep> steps) {
  int64_t number = 0;
  for (const LifeStep& step : steps) {
    ++number;
    EXPECT_EQ(dump((matcher.*step.match)(makeLine(step.text, number))), step.expected)
        << "line " << number << " '" << step.text << "'";
  }
}

TEST(MatcherTest, DocStringsOfBothKinds) {
  const LifeStep steps[] = {
      {DocString, "\"\"\"json", "DocStringSeparator 1:1 \"\"\"/json"},
      {DocString, "```", "-"},
      {Other, "```", "Other 3:1 /```"},
      {DocString, "  \"\"\" trailing", "DocStringSeparator 4:3 \"\"\"/"},
      {DocString, "``` ruby ", "DocStringSeparator 5:1 ```/ ruby "},
      {DocString, "\"\"\"", "-"},
      {Other, "\"\"\"", "Other 7:1 /\"\"\""},
      {DocString, "```", "DocStringSeparator 8:1 ```/"},
      {DocString, "x\"\"\"", "-"},
      {DocString, "\"\"", "-"},
  };
  const auto matcher = newMatcher("en");
  runSteps(*matcher, steps);
}

TEST(MatcherTest, DocStringIndentationIsRemovedAsSpaces) {
  const LifeStep steps[] = {
      {DocString, "    \"\"\"", "DocStringSeparator 1:5 \"\"\"/"},
      {Other, "      six", "Other 2:1 /  six"},
      {Other, "  two", "Other 3:1 /two"},
      {Other, "\ttab", "Other 4:1 /\ttab"},
      {Other, "    ", "Other 5:1 /"},
      {Other, "     ", "Other 6:1 / "},
      {Other, "text  ", "Other 7:1 /text  "},
      {DocString, "    \"\"\"", "DocStringSeparator 8:5 \"\"\"/"},
      {Other, "      after", "Other 9:1 /      after"},
  };
  const auto matcher = newMatcher("en");
  runSteps(*matcher, steps);

  const LifeStep tabIndented[] = {
      {DocString, "\t```", "DocStringSeparator 1:2 ```/"},
      {Other, "   three", "Other 2:1 /  three"},
      {Other, " one", "Other 3:1 /one"},
      {Other, "\t\ttabs", "Other 4:1 /\t\ttabs"},
  };
  const auto other = newMatcher("en");
  runSteps(*other, tabIndented);
}

TEST(MatcherTest, EscapedSeparatorsInsideDocStrings) {
  const LifeStep steps[] = {
      {Other, "\\\"\\\"\\\"", "Other 1:1 /\\\"\\\"\\\""},
      {DocString, "```", "DocStringSeparator 2:1 ```/"},
      {Other, "\\\"\\\"\\\"", "Other 3:1 /\"\"\""},
      {Other, "\\`\\`\\`", "Other 4:1 /\\`\\`\\`"},
      {DocString, "```", "DocStringSeparator 5:1 ```/"},
      {DocString, "\"\"\"", "DocStringSeparator 6:1 \"\"\"/"},
      {Other, "a\\\"\\\"\\\"\\\"\\\"\\\"b\\\"\\\"", "Other 7:1 /a\"\"\"\"\"\"b\\\"\\\""},
      {DocString, "\"\"\"", "DocStringSeparator 8:1 \"\"\"/"},
      {Other, "  \\\"\\\"\\\"", "Other 9:1 /  \\\"\\\"\\\""},
  };
  const auto matcher = newMatcher("en");
  runSteps(*matcher, steps);
}

TEST(MatcherTest, ResetClosesTheDocString) {
  const auto matcher = newMatcher("en");
  EXPECT_EQ(dump(matcher->MatchDocStringSeparator(makeLine("  ```"))),
            "DocStringSeparator 1:3 ```/");
  matcher->Reset();
  EXPECT_EQ(dump(matcher->MatchOther(makeLine("    \\\"\\\"\\\""))), "Other 1:1 /    \\\"\\\"\\\"");
  EXPECT_EQ(dump(matcher->MatchDocStringSeparator(makeLine("\"\"\""))),
            "DocStringSeparator 1:1 \"\"\"/");
}

TEST(MatcherTest, OtherLinesKeepTheirText) {
  const MatchCase cases[] = {
      {"en", Other, "  description  ", "Other 1:1 /  description  "},
      {"en", Other, "", "Other 1:1 /"},
      {"en", Other, "\t x", "Other 1:1 /\t x"},
      {"en", Other, "a\xFF", "Other 1:1 /a\xFF"},
  };
  runCases(cases);
}

// Every operation over lines held in buffers of exactly their size, so that a read past a line's
// end is caught by the address sanitizer.
TEST(MatcherTest, DoesNotReadPastTheLine) {
  const std::string_view texts[] = {
      "|a|\\", "|a\xE2", "|\xF0\x9F\x98", "|\\", "|\\\xE2\x82", "@\xE2",
      "@a@",   "Given",  "Feature",       "#",   "# language",  "# language:",
      "\"\"",  "``",     "\xC3",          " ",   "*",
  };
  const MatchFn all[] = {Feature, Rule,  Background, Scenario, Examples,  Step, Tags,
                         Comment, Empty, Language,   Table,    DocString, Other};
  for (const std::string_view text : texts) {
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const Line line = makeLine(std::string_view(buffer.get(), text.size()));
    const auto matcher = newMatcher("en");
    for (const MatchFn match : all) ((*matcher).*match)(line);
  }
  const auto matcher = newMatcher("en");
  const auto buffer = std::make_unique<char[]>(4);
  std::copy_n("|a\\", 4, buffer.get());
  EXPECT_EQ(dump(matcher->MatchTableRow(makeLine(std::string_view(buffer.get(), 3)))),
            "TableRow 1:1 /");
}

}  // namespace
}  // namespace solvard
