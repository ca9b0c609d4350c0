// Tests of the token matcher over the built-in dialects: every match operation, the language
// header, dialect switching, tags, table cells, doc strings and bounds on malformed lines.
#include "parser/matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dialects/dialects_builtin.h"
#include "messages/record.h"

namespace solvard {
namespace {

using MatchFn = MatchResult (Matcher::*)(const Line&);

// Only spaces and tabs count as indentation here. On a blank line the search returns npos, which
// the minimum turns into the text's size, so the trimmed part is empty and not out of range. The
// line views the given text, so the buffer behind it must outlive the line and the tokens whose
// texts view it. The final false says that this is not the end of input.
Line MakeLine(std::string_view text, int64_t number = 1) {
  const size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
  return Line{text, number, text.substr(indent), false};
}

// "-" when the line does not fit; otherwise "<type> <line>:<column> <keyword>/<text>", then the
// items as " [column:text, ...]" when present, then " !" and the error's text when there is one.
std::string Dump(const MatchResult& result) {
  // A fit and an error are independent: an unsupported language header is ok and still carries an
  // error, so it prints its token and then the error.
  if (!result.ok) return "-";
  const Token& token = result.token;
  std::string out = std::string(Name(token.Type)) + " " + std::to_string(token.Location.Line) +
                    ":" + std::to_string(token.Location.Column) + " " + std::string(token.Keyword) +
                    "/" + std::string(token.Text);
  // A row without cells prints no brackets, while one empty cell prints as "[2:]"; the table cases
  // rely on this difference between "|" and "||".
  if (!token.Items.empty()) {
    out += " [";
    for (size_t i = 0; i < token.Items.size(); ++i) {
      if (i > 0) out += ", ";
      out += token.Items[i].String();
    }
    out += "]";
  }
  if (result.err) out += " !" + result.err->Error();
  return out;
}

// Where the matchers of these tests make their texts; it lives as long as the test program.
messages::Arena& TestArena() {
  // Token texts that differ from their line are made here, so they stay readable after the matcher
  // that made them is gone.
  static messages::Arena arena;
  return arena;
}

std::unique_ptr<Matcher> NewMatcher(std::string_view language) {
  auto matcher = std::make_unique<Matcher>(SolvardDialectsBuildin(), language, TestArena());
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

// A new matcher for each case keeps state from leaking between them: a language header that
// switched the dialect or a doc string left open would change what the next line matches.
void RunCases(std::span<const MatchCase> cases) {
  for (const MatchCase& c : cases) {
    const auto matcher = NewMatcher(c.language);
    EXPECT_EQ(Dump(((*matcher).*c.match)(MakeLine(c.text))), c.expected)
        << c.language << " '" << c.text << "'";
  }
}

// The operations share one signature, so the case tables can hold them as plain data and one loop
// can call them through a member pointer.
constexpr MatchFn kFeature = &Matcher::MatchFeatureLine;
constexpr MatchFn kRule = &Matcher::MatchRuleLine;
constexpr MatchFn kBackground = &Matcher::MatchBackgroundLine;
constexpr MatchFn kScenario = &Matcher::MatchScenarioLine;
constexpr MatchFn kExamples = &Matcher::MatchExamplesLine;
constexpr MatchFn kStep = &Matcher::MatchStepLine;
constexpr MatchFn kTags = &Matcher::MatchTagLine;
constexpr MatchFn kComment = &Matcher::MatchComment;
constexpr MatchFn kEmpty = &Matcher::MatchEmpty;
constexpr MatchFn kEof = &Matcher::MatchEOF;
constexpr MatchFn kLanguage = &Matcher::MatchLanguage;
constexpr MatchFn kTable = &Matcher::MatchTableRow;
constexpr MatchFn kDocString = &Matcher::MatchDocStringSeparator;
constexpr MatchFn kOther = &Matcher::MatchOther;

// The colon must follow the keyword directly. Only spaces are cut around the title, so a tab stops
// the trimming: "Feature: \tx \t  " keeps "\tx \t". A tab in the indentation counts as one column,
// which puts the keyword of "\t Feature: x" at column 3. Outline keywords give a ScenarioLine as
// well; the keyword text is what tells the two apart.
TEST(MatcherTest, TitleLines) {
  const MatchCase cases[] = {
      {"en", kFeature, "Feature:", "FeatureLine 1:1 Feature/"},
      {"en", kFeature, "Feature :", "-"},
      {"en", kFeature, "Feature", "-"},
      {"en", kFeature, "feature: x", "-"},
      {"en", kFeature, "Feature:x", "FeatureLine 1:1 Feature/x"},
      {"en", kFeature, "Feature: Hello  \t", "FeatureLine 1:1 Feature/Hello  \t"},
      {"en", kFeature, "Feature: \tx \t  ", "FeatureLine 1:1 Feature/\tx \t"},
      {"en", kFeature, "  Feature:   Spaced out   ", "FeatureLine 1:3 Feature/Spaced out"},
      {"en", kFeature, "\t Feature: x", "FeatureLine 1:3 Feature/x"},
      {"en", kFeature, "Business Need: n", "FeatureLine 1:1 Business Need/n"},
      {"en", kFeature, "Scenario: s", "-"},
      {"en", kRule, "Rule: r", "RuleLine 1:1 Rule/r"},
      {"en", kBackground, "Background:", "BackgroundLine 1:1 Background/"},
      {"en", kExamples, "Examples: e", "ExamplesLine 1:1 Examples/e"},
      {"en", kExamples, "Scenarios: s", "ExamplesLine 1:1 Scenarios/s"},
      {"en", kScenario, "Scenario: s", "ScenarioLine 1:1 Scenario/s"},
      {"en", kScenario, "Example: e", "ScenarioLine 1:1 Example/e"},
      {"en", kScenario, "Scenario Outline: o", "ScenarioLine 1:1 Scenario Outline/o"},
      {"en", kScenario, "Scenario Template: t", "ScenarioLine 1:1 Scenario Template/t"},
      {"en", kScenario, "Examples: x", "-"},
      {"es", kRule, "Rule: r", "-"},
      {"es", kRule, "Regla: r", "RuleLine 1:1 Regla/r"},
      {"de", kRule, "Rule: r", "RuleLine 1:1 Rule/r"},
      {"de", kRule, "Regel: r", "RuleLine 1:1 Regel/r"},
      {"fr", kFeature, "Fonctionnalité: f", "FeatureLine 1:1 Fonctionnalité/f"},
      {"fr", kFeature, "Feature: f", "-"},
      {"em", kFeature, "📚: f", "FeatureLine 1:1 📚/f"},
      {"em", kScenario, "🌱: s", "ScenarioLine 1:1 🌱/s"},
      {"em", kScenario, "📖: o", "ScenarioLine 1:1 📖/o"},
      {"ja", kExamples, "例: e", "ExamplesLine 1:1 例/e"},
  };
  RunCases(cases);
}

// A step keyword includes its own trailing blanks, and these must match byte for byte: "Given\ta"
// fails on the tab, and the Tamil keyword needs both of its spaces. Keywords without a trailing
// blank accept text directly behind them, as in "前提猫", and a space there is trimmed from the text.
// In the Georgian case the soft hyphen belongs to the keyword, so the same word without it does
// not fit.
TEST(MatcherTest, StepLines) {
  const MatchCase cases[] = {
      {"en", kStep, "Given", "-"},
      {"en", kStep, "Given ", "StepLine 1:1 Given /"},
      {"en", kStep, "Givenx", "-"},
      {"en", kStep, "Given\ta", "-"},
      {"en", kStep, "Given  a  cat  ", "StepLine 1:1 Given /a  cat"},
      {"en", kStep, "  Then it works\t ", "StepLine 1:3 Then /it works\t"},
      {"en", kStep, "* x", "StepLine 1:1 * /x"},
      {"en", kStep, "*x", "-"},
      {"en", kStep, "But no", "StepLine 1:1 But /no"},
      {"en", kStep, "given x", "-"},
      {"en-old", kStep, "Tha the cat", "StepLine 1:1 Tha /the cat"},
      {"en-old", kStep, "Þa þe cat", "StepLine 1:1 Þa /þe cat"},
      {"en-old", kStep, "Thurh x", "StepLine 1:1 Thurh /x"},
      {"ht", kStep, "Sipoze ke x", "StepLine 1:1 Sipoze /ke x"},
      {"ht", kStep, "Lè sa a x", "StepLine 1:1 Lè /sa a x"},
      {"sk", kStep, "A tiež x", "StepLine 1:1 A /tiež x"},
      {"uz", kStep, "Агар x", "StepLine 1:1 Агар /x"},
      {"sl", kStep, "* x", "-"},
      {"sl", kStep, "Dano x", "StepLine 1:1 Dano /x"},
      {"ta", kStep, "மேலும் x", "-"},
      {"ta", kStep, "மேலும்  x", "StepLine 1:1 மேலும்  /x"},
      {"ka", kStep, "მაგრამ x", "-"},
      {"ka", kStep, "მაგ\u00ADრამ x", "StepLine 1:1 მაგ\u00ADრამ/x"},
      {"ja", kStep, "前提猫", "StepLine 1:1 前提/猫"},
      {"ja", kStep, "前提 猫", "StepLine 1:1 前提/猫"},
      {"fr", kStep, "Lorsqu'il pleut", "StepLine 1:1 Lorsqu'/il pleut"},
      {"fr", kStep, "Sachant que x", "StepLine 1:1 Sachant que /x"},
      {"fr", kStep, "Sachant qu'il", "StepLine 1:1 Sachant qu'/il"},
      {"fr", kStep, "Sachant x", "StepLine 1:1 Sachant /x"},
      {"ro", kStep, "Dată fiind x", "StepLine 1:1 Dată fiind/x"},
      {"em", kStep, "😐x", "StepLine 1:1 😐/x"},
      {"em", kStep, "* x", "StepLine 1:1 * /x"},
  };
  RunCases(cases);
}

// Each "@" starts a new item that runs to the next "@", so inner blanks and "#" stay in the tag.
// Spaces at its end are cut but a tab stays. A bare "@" gives no item, yet the line still fits.
// Columns count characters, not bytes: in "@ä @b" the second tag is at column 4 although it starts
// at the fifth byte. An invalid byte counts as one column, which puts "@b" behind "@\xFF\xFE " at
// column 5.
TEST(MatcherTest, TagLines) {
  const MatchCase cases[] = {
      {"en", kTags, "@a@b", "TagLine 1:1 / [1:@a, 3:@b]"},
      {"en", kTags, "@a b", "TagLine 1:1 / [1:@a b]"},
      {"en", kTags, "@ a", "TagLine 1:1 / [1:@a]"},
      {"en", kTags, "@a\t@b", "TagLine 1:1 / [1:@a\t, 4:@b]"},
      {"en", kTags, "@", "TagLine 1:1 /"},
      {"en", kTags, "@ @  @", "TagLine 1:1 /"},
      {"en", kTags, "@@a", "TagLine 1:1 / [2:@a]"},
      {"en", kTags, "@ä @b", "TagLine 1:1 / [1:@ä, 4:@b]"},
      {"en", kTags, "  @a @b", "TagLine 1:3 / [3:@a, 6:@b]"},
      {"en", kTags, "\t@a", "TagLine 1:2 / [2:@a]"},
      {"en", kTags, "@a #not a comment", "TagLine 1:1 / [1:@a #not a comment]"},
      {"en", kTags, "@a @b # c", "TagLine 1:1 / [1:@a, 4:@b # c]"},
      {"en", kTags, "@\xFF\xFE @b", "TagLine 1:1 / [1:@\xFF\xFE, 5:@b]"},
      {"en", kTags, "a@b", "-"},
      {"en", kTags, "", "-"},
  };
  RunCases(cases);
}

// An empty line is located behind its blanks, so "  \t" gives column 4. A comment instead keeps
// its whole line, indentation included, and is located at column 1. A language header also fits as
// a comment, so a caller that wants the header must ask for it first. A no-break space does not
// make a line blank.
TEST(MatcherTest, EndEmptyAndCommentLines) {
  const MatchCase cases[] = {
      {"en", kEmpty, "", "Empty 1:1 /"},
      {"en", kEmpty, "  \t", "Empty 1:4 /"},
      {"en", kEmpty, "x", "-"},
      {"en", kEmpty, "\xC2\xA0", "-"},
      {"en", kComment, "# note", "Comment 1:1 /# note"},
      {"en", kComment, "    # note  ", "Comment 1:1 /    # note  "},
      {"en", kComment, "# language: fr", "Comment 1:1 /# language: fr"},
      {"en", kComment, "x # no", "-"},
      {"en", kEof, "", "-"},
  };
  RunCases(cases);
  const auto matcher = NewMatcher("en");
  // The end of input is told by the line's flag and not by its empty text: the same empty text
  // without the flag is refused above.
  EXPECT_EQ(Dump(matcher->MatchEOF(Line{"", 7, "", true})), "EOF 7:1 /");
}

// Blanks between the parts may be spaces, tabs, "\f", "\r" or "\n", but not "\v". A leading "\f"
// is not indentation for MakeLine, so it stays in the trimmed text: the header accepts it at
// column 1 while the comment operation refuses it. Names may hold letters, "-" and "_", but "fr2"
// is no header at all. A well-formed name that the catalogue lacks, such as "EN" in capitals, fits
// and reports an error.
TEST(MatcherTest, LanguageHeaderPattern) {
  const MatchCase cases[] = {
      {"en", kLanguage, "#language:fr", "Language 1:1 /fr"},
      {"en", kLanguage, "# language: fr", "Language 1:1 /fr"},
      {"en", kLanguage, "  #  language  :  fr  ", "Language 1:3 /fr"},
      {"en", kLanguage, "#\tlanguage\t:\ten-GB\t\r",
       "Language 1:1 /en-GB !(1:1): Language not "
       "supported: en-GB"},
      {"en", kLanguage, "# language: fr\f", "Language 1:1 /fr"},
      {"en", kLanguage, "#\rlanguage:\ffr\n", "Language 1:1 /fr"},
      {"en", kLanguage, "# language: fr\v", "-"},
      {"en", kLanguage, "#\vlanguage: fr", "-"},
      {"en", kLanguage, "\f# language: fr", "Language 1:1 /fr"},
      {"en", kComment, "\f# language: fr", "-"},
      {"en", kLanguage, "# Language: fr", "-"},
      {"en", kLanguage, "# language: fr # more", "-"},
      {"en", kLanguage, "# language: fr2", "-"},
      {"en", kLanguage, "# language: fr x", "-"},
      {"en", kLanguage, "# language:", "-"},
      {"en", kLanguage, "# language fr", "-"},
      {"en", kLanguage, "# languages: fr", "-"},
      {"en", kLanguage, "language: fr", "-"},
      {"en", kLanguage, "## language: fr", "-"},
      {"en", kLanguage, "# language: zh-CN", "Language 1:1 /zh-CN"},
      {"en", kLanguage, "# language: a_b-c",
       "Language 1:1 /a_b-c !(1:1): Language not "
       "supported: a_b-c"},
      {"en", kLanguage, "  # language: xx", "Language 1:3 /xx !(1:3): Language not supported: xx"},
      {"en", kLanguage, "# language: EN", "Language 1:1 /EN !(1:1): Language not supported: EN"},
  };
  RunCases(cases);
}

// The header is 195,012 bytes long: three runs of 65,000 spaces and twelve other characters. A
// pattern matcher that recursed for each character could run out of stack on it.
TEST(MatcherTest, LanguageHeaderOnAVeryLongCommentLine) {
  const std::string spaces(65000, ' ');
  const std::string header = "#" + spaces + "language:" + spaces + "fr" + spaces;
  const auto matcher = NewMatcher("en");
  EXPECT_EQ(Dump(matcher->MatchLanguage(MakeLine(header))), "Language 1:1 /fr");
  const std::string not_header = "# " + std::string(65000, 'x');
  EXPECT_EQ(Dump(matcher->MatchLanguage(MakeLine(not_header))), "-");
}

TEST(MatcherTest, LanguageHeaderSwitchesTheDialect) {
  const auto matcher = NewMatcher("en");
  const MatchResult header = matcher->MatchLanguage(MakeLine("# language: fr"));
  // The header's own token still carries the dialect that was in force when the line was read; the
  // new one shows from the next token on.
  EXPECT_EQ(header.token.SolvardDialect, "en");
  EXPECT_FALSE(header.err.has_value());

  EXPECT_EQ(Dump(matcher->MatchFeatureLine(MakeLine("Feature: f", 2))), "-");
  const MatchResult feature = matcher->MatchFeatureLine(MakeLine("Fonctionnalité: f", 2));
  EXPECT_EQ(Dump(feature), "FeatureLine 2:1 Fonctionnalité/f");
  EXPECT_EQ(feature.token.SolvardDialect, "fr");
  EXPECT_EQ(Dump(matcher->MatchStepLine(MakeLine("Soit x", 3))), "StepLine 3:1 Soit /x");
  EXPECT_EQ(matcher->MatchEmpty(MakeLine("", 4)).token.SolvardDialect, "fr");

  // Reset goes back to the default language given at construction, not to the language of the last
  // header.
  matcher->Reset();
  const MatchResult english = matcher->MatchFeatureLine(MakeLine("Feature: f"));
  EXPECT_EQ(Dump(english), "FeatureLine 1:1 Feature/f");
  EXPECT_EQ(english.token.SolvardDialect, "en");
}

// The line still fits as a header, so a caller has to look at the error as well as at ok. The
// message itself holds no position; Error() puts "(3:3): " before it, with the column counted past
// the indentation.
TEST(MatcherTest, UnsupportedLanguageKeepsTheDialectInForce) {
  const auto matcher = NewMatcher("fr");
  const MatchResult header = matcher->MatchLanguage(MakeLine("  # language: xx-YY", 3));
  EXPECT_EQ(Dump(header), "Language 3:3 /xx-YY !(3:3): Language not supported: xx-YY");
  EXPECT_EQ(header.err->msg, "Language not supported: xx-YY");
  EXPECT_EQ(header.token.SolvardDialect, "fr");
  const MatchResult feature = matcher->MatchFeatureLine(MakeLine("Fonctionnalité: f", 4));
  EXPECT_EQ(Dump(feature), "FeatureLine 4:1 Fonctionnalité/f");
  EXPECT_EQ(feature.token.SolvardDialect, "fr");
}

TEST(MatcherTest, DefaultLanguageTagsEveryToken) {
  const auto matcher = NewMatcher("fr");
  EXPECT_EQ(Dump(matcher->MatchFeatureLine(MakeLine("Feature: f"))), "-");
  EXPECT_EQ(matcher->MatchFeatureLine(MakeLine("Fonctionnalité: f")).token.SolvardDialect, "fr");
  EXPECT_EQ(matcher->MatchOther(MakeLine("text")).token.SolvardDialect, "fr");
  EXPECT_EQ(matcher->MatchTableRow(MakeLine("|a|")).token.SolvardDialect, "fr");
}

// A default language that the catalogue lacks is no failure at construction. The keyword
// operations then refuse their lines, even "* x", while tags, table rows and other lines still
// work and carry the unknown name as their dialect. A supported header brings keywords into force,
// and Reset takes them away again.
TEST(MatcherTest, DefaultLanguageOutsideTheCatalogueFitsNoKeyword) {
  const auto matcher = NewMatcher("xx");
  const MatchFn keyword_kinds[] = {kFeature, kRule, kBackground, kScenario, kExamples, kStep};
  for (const std::string_view text :
       {"Feature: f", "Rule: r", "Background:", "Scenario: s", "Examples:", "* x", "Given x"}) {
    for (const MatchFn match : keyword_kinds) {
      EXPECT_EQ(Dump(((*matcher).*match)(MakeLine(text))), "-") << text;
    }
  }
  const MatchResult tags = matcher->MatchTagLine(MakeLine("@a"));
  EXPECT_EQ(Dump(tags), "TagLine 1:1 / [1:@a]");
  EXPECT_EQ(tags.token.SolvardDialect, "xx");
  EXPECT_EQ(Dump(matcher->MatchTableRow(MakeLine("|a|"))), "TableRow 1:1 / [2:a]");
  EXPECT_EQ(Dump(matcher->MatchOther(MakeLine("x"))), "Other 1:1 /x");

  EXPECT_EQ(Dump(matcher->MatchLanguage(MakeLine("# language: en"))), "Language 1:1 /en");
  EXPECT_EQ(Dump(matcher->MatchFeatureLine(MakeLine("Feature: f"))), "FeatureLine 1:1 Feature/f");
  matcher->Reset();
  EXPECT_EQ(Dump(matcher->MatchFeatureLine(MakeLine("Feature: f"))), "-");
}

// A cell exists once its closing bar is reached, so text behind the last bar is dropped and an
// escaped bar closes nothing. Escapes are resolved before trimming, and the column moves on by the
// characters trimmed from the resolved text: in "| \\na|" the cell starts at column 2, a space and
// a newline go, and the column is 4. The next cell counts from the raw line again, so "c" in
// "|a\\|b|c|" is at 7. A blank cell is trimmed whole, which puts "|  |" at column 4.
TEST(MatcherTest, TableRows) {
  const MatchCase cases[] = {
      {"en", kTable, "|", "TableRow 1:1 /"},
      {"en", kTable, "||", "TableRow 1:1 / [2:]"},
      {"en", kTable, "|  |", "TableRow 1:1 / [4:]"},
      {"en", kTable, "|          |", "TableRow 1:1 / [12:]"},
      {"en", kTable, "| a |   |", "TableRow 1:1 / [3:a, 9:]"},
      {"en", kTable, "|\\n|", "TableRow 1:1 / [3:]"},
      {"en", kTable, "| a | b |", "TableRow 1:1 / [3:a, 7:b]"},
      {"en", kTable, "| a | b | dropped", "TableRow 1:1 / [3:a, 7:b]"},
      {"en", kTable, "| a", "TableRow 1:1 /"},
      {"en", kTable, "  | a |", "TableRow 1:3 / [5:a]"},
      {"en", kTable, "\t|a|", "TableRow 1:2 / [3:a]"},
      {"en", kTable, "|a\\|b|c|", "TableRow 1:1 / [2:a|b, 7:c]"},
      {"en", kTable, "|a\\nb|", "TableRow 1:1 / [2:a\nb]"},
      {"en", kTable, "|\\\\|", "TableRow 1:1 / [2:\\]"},
      {"en", kTable, "|\\x|", "TableRow 1:1 / [2:\\x]"},
      {"en", kTable, "|\\ä|b|", "TableRow 1:1 / [2:\\ä, 5:b]"},
      {"en", kTable, "| \\na|", "TableRow 1:1 / [4:a]"},
      {"en", kTable, "|a\\n|", "TableRow 1:1 / [2:a]"},
      {"en", kTable, "|\\|", "TableRow 1:1 /"},
      {"en", kTable, "|a|\\", "TableRow 1:1 / [2:a]"},
      {"en", kTable, "|\ta\xC2\xA0|", "TableRow 1:1 / [3:a]"},
      {"en", kTable, "|\xE3\x80\x80x\xE2\x80\x83\v|", "TableRow 1:1 / [3:x]"},
      {"en", kTable, "| \xC3\xA9 \t|", "TableRow 1:1 / [3:\xC3\xA9]"},
      {"en", kTable, "|x\xE3\x80\x80 y \xC2\xA0 |", "TableRow 1:1 / [2:x\xE3\x80\x80 y]"},
      {"en", kTable, "|\xC2\xA0 \xE2\x80\xA8|", "TableRow 1:1 / [5:]"},
      {"en", kTable, "|a\xC2\x85|", "TableRow 1:1 / [2:a]"},
      {"en", kTable, "|a\xC2\xA9 |", "TableRow 1:1 / [2:a\xC2\xA9]"},
      {"en", kTable, "| a b |", "TableRow 1:1 / [3:a b]"},
      {"en", kTable, "|ä|b|", "TableRow 1:1 / [2:ä, 4:b]"},
      {"en", kTable, "|😀|b|", "TableRow 1:1 / [2:😀, 4:b]"},
      {"en", kTable, "|\xFF|", "TableRow 1:1 / [2:\xEF\xBF\xBD]"},
      {"en", kTable, "|a\xE2\x82|b|", "TableRow 1:1 / [2:a\xEF\xBF\xBD\xEF\xBF\xBD, 6:b]"},
      {"en", kTable, "|\\\xFF|", "TableRow 1:1 / [2:\\\xEF\xBF\xBD]"},
      {"en", kTable, "x|", "-"},
      {"en", kTable, "", "-"},
  };
  RunCases(cases);
}

// One step of a matcher's life: a line (numbered by its position) matched for one kind.
struct LifeStep {
  MatchFn match;
  std::string_view text;
  std::string_view expected;
};

// One matcher runs through all the steps, so a doc string opened by one line shapes the following
// ones. The number grows for refused lines too, which is why the expected positions skip the
// places of the "-" steps.
void RunSteps(Matcher& matcher, std::span<const LifeStep> steps) {
  int64_t number = 0;
  for (const LifeStep& step : steps) {
    ++number;
    EXPECT_EQ(Dump((matcher.*step.match)(MakeLine(step.text, number))), step.expected)
        << "line " << number << " '" << step.text << "'";
  }
}

// While a doc string is open, only its own kind of separator fits; the other kind is content for
// MatchOther. The opener keeps the text behind it untrimmed, as " ruby " shows, but the closer
// drops its text. The closer may also be indented differently from the opener. Once closed, either
// kind can open the next one.
TEST(MatcherTest, DocStringsOfBothKinds) {
  const LifeStep steps[] = {
      {kDocString, "\"\"\"json", "DocStringSeparator 1:1 \"\"\"/json"},
      {kDocString, "```", "-"},
      {kOther, "```", "Other 3:1 /```"},
      {kDocString, "  \"\"\" trailing", "DocStringSeparator 4:3 \"\"\"/"},
      {kDocString, "``` ruby ", "DocStringSeparator 5:1 ```/ ruby "},
      {kDocString, "\"\"\"", "-"},
      {kOther, "\"\"\"", "Other 7:1 /\"\"\""},
      {kDocString, "```", "DocStringSeparator 8:1 ```/"},
      {kDocString, "x\"\"\"", "-"},
      {kDocString, "\"\"", "-"},
  };
  const auto matcher = NewMatcher("en");
  RunSteps(*matcher, steps);
}

// The opener's indentation sets how many leading spaces are removed from content at most. With
// four, six spaces leave two and two spaces leave none, while a tab is kept. Trailing blanks stay.
// After the closing separator nothing is removed any more.
TEST(MatcherTest, DocStringIndentationIsRemovedAsSpaces) {
  const LifeStep steps[] = {
      {kDocString, "    \"\"\"", "DocStringSeparator 1:5 \"\"\"/"},
      {kOther, "      six", "Other 2:1 /  six"},
      {kOther, "  two", "Other 3:1 /two"},
      {kOther, "\ttab", "Other 4:1 /\ttab"},
      {kOther, "    ", "Other 5:1 /"},
      {kOther, "     ", "Other 6:1 / "},
      {kOther, "text  ", "Other 7:1 /text  "},
      {kDocString, "    \"\"\"", "DocStringSeparator 8:5 \"\"\"/"},
      {kOther, "      after", "Other 9:1 /      after"},
  };
  const auto matcher = NewMatcher("en");
  RunSteps(*matcher, steps);

  // An opener indented by one tab counts as one character and removes one space, so three spaces
  // leave two. Tabs in the content stay even though the opener's indentation was a tab itself.
  const LifeStep tab_indented[] = {
      {kDocString, "\t```", "DocStringSeparator 1:2 ```/"},
      {kOther, "   three", "Other 2:1 /  three"},
      {kOther, " one", "Other 3:1 /one"},
      {kOther, "\t\ttabs", "Other 4:1 /\t\ttabs"},
  };
  const auto other = NewMatcher("en");
  RunSteps(*other, tab_indented);
}

TEST(MatcherTest, EscapedSeparatorsInsideDocStrings) {
  const LifeStep steps[] = {
      {kOther, "\\\"\\\"\\\"", "Other 1:1 /\\\"\\\"\\\""},
      {kDocString, "```", "DocStringSeparator 2:1 ```/"},
      {kOther, "\\\"\\\"\\\"", "Other 3:1 /\"\"\""},
      {kOther, "\\`\\`\\`", "Other 4:1 /\\`\\`\\`"},
      {kDocString, "```", "DocStringSeparator 5:1 ```/"},
      {kDocString, "\"\"\"", "DocStringSeparator 6:1 \"\"\"/"},
      {kOther, "a\\\"\\\"\\\"\\\"\\\"\\\"b\\\"\\\"", "Other 7:1 /a\"\"\"\"\"\"b\\\"\\\""},
      {kDocString, "\"\"\"", "DocStringSeparator 8:1 \"\"\"/"},
      {kOther, "  \\\"\\\"\\\"", "Other 9:1 /  \\\"\\\"\\\""},
  };
  const auto matcher = NewMatcher("en");
  RunSteps(*matcher, steps);
}

// Reset must forget the separator, its indentation of two and the unescaping together. The next
// line therefore keeps its four spaces and its backslashes, and a quote separator opens although
// the backtick one was never closed.
TEST(MatcherTest, ResetClosesTheDocString) {
  const auto matcher = NewMatcher("en");
  EXPECT_EQ(Dump(matcher->MatchDocStringSeparator(MakeLine("  ```"))),
            "DocStringSeparator 1:3 ```/");
  matcher->Reset();
  EXPECT_EQ(Dump(matcher->MatchOther(MakeLine("    \\\"\\\"\\\""))), "Other 1:1 /    \\\"\\\"\\\"");
  EXPECT_EQ(Dump(matcher->MatchDocStringSeparator(MakeLine("\"\"\""))),
            "DocStringSeparator 1:1 \"\"\"/");
}

// The whole line is kept with its indentation and reported at column 1. An invalid byte stays as
// it is here, unlike in a table cell, where it is replaced.
TEST(MatcherTest, OtherLinesKeepTheirText) {
  const MatchCase cases[] = {
      {"en", kOther, "  description  ", "Other 1:1 /  description  "},
      {"en", kOther, "", "Other 1:1 /"},
      {"en", kOther, "\t x", "Other 1:1 /\t x"},
      {"en", kOther, "a\xFF", "Other 1:1 /a\xFF"},
  };
  RunCases(cases);
}

// Whether text lies inside line.
bool Within(std::string_view text, std::string_view line) {
  // Text made in the arena lies in another object than the line, and the built-in comparison of
  // such pointers has no specified result. std::less_equal gives a consistent order for them.
  const std::less_equal<const char*> before;
  return before(line.data(), text.data()) &&
         before(text.data() + text.size(), line.data() + line.size());
}

// A cell or tag views the line's bytes unless its text differs from them (an escape, an invalid
// byte, blanks between a tag's "@" and its name), and then is made anew.
TEST(MatcherTest, ItemsViewTheLineUnlessChanged) {
  struct Case {
    MatchFn match;
    std::string_view text;
    std::vector<bool> views;
  };
  // In "|\\n a| b |" the first cell ends up as a plain "a", which the line does contain, but the
  // escape in front still makes it a new text. The tag "@ b" becomes "@b", whose two characters do
  // not stand next to each other in the line.
  const Case cases[] = {
      {kTable, "| a |  b c  |", {true, true}},
      {kTable, "|a\\|b|\\\\|x\\y|", {false, false, false}},
      {kTable, "|\xFF|ok|", {false, true}},
      {kTable, "|\\n a| b |", {false, true}},
      {kTags, "@a @ b @c#d", {true, false, true}},
  };
  for (const Case& c : cases) {
    const std::string line(c.text);
    const auto matcher = NewMatcher("en");
    const MatchResult result = ((*matcher).*c.match)(MakeLine(line));
    std::vector<bool> views;
    for (const LineSpan& span : result.token.Items) views.push_back(Within(span.Text, line));
    EXPECT_EQ(views, c.views) << c.text;
  }
}

// Two escaped quotes are no full separator, so the first line is unchanged and can stay a view;
// three are replaced and need new storage. The opener has no indentation, so the two leading
// spaces remain in both.
TEST(MatcherTest, DocStringLinesViewTheLineUnlessUnescaped) {
  const auto matcher = NewMatcher("en");
  const std::string plain = "  \\\"\\\" two";
  const std::string escaped = "  \\\"\\\"\\\" three";
  ASSERT_TRUE(matcher->MatchDocStringSeparator(MakeLine("\"\"\"")).ok);
  const MatchResult kept = matcher->MatchOther(MakeLine(plain));
  EXPECT_EQ(kept.token.Text, plain);
  EXPECT_TRUE(Within(kept.token.Text, plain));
  const MatchResult made = matcher->MatchOther(MakeLine(escaped));
  EXPECT_EQ(made.token.Text, "  \"\"\" three");
  EXPECT_FALSE(Within(made.token.Text, escaped));
}

// Every operation over lines held in buffers of exactly their size, so that a read past a line's
// end is caught by the address sanitizer.
TEST(MatcherTest, DoesNotReadPastTheLine) {
  // Several of these texts end in the middle of something: an escape, a UTF-8 sequence, a
  // separator, a keyword or a header. A string literal would have a terminating zero behind it
  // that hides a read one byte too far, so the bytes are copied into exact buffers.
  const std::string_view texts[] = {
      "|a|\\", "|a\xE2", "|\xF0\x9F\x98", "|\\", "|\\\xE2\x82", "@\xE2",
      "@a@",   "Given",  "Feature",       "#",   "# language",  "# language:",
      "\"\"",  "``",     "\xC3",          " ",   "*",
  };
  const MatchFn all[] = {kFeature, kRule,  kBackground, kScenario, kExamples,  kStep, kTags,
                         kComment, kEmpty, kLanguage,   kTable,    kDocString, kOther};
  for (const std::string_view text : texts) {
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const Line line = MakeLine(std::string_view(buffer.get(), text.size()));
    const auto matcher = NewMatcher("en");
    // The results are ignored, since what counts here is which bytes are read.
    for (const MatchFn match : all) ((*matcher).*match)(line);
  }
  const auto matcher = NewMatcher("en");
  // Here the byte behind the line is the copied terminating zero and may be read without the
  // sanitizer noticing, so the result is checked instead: a backslash at the line's end must not
  // produce a cell.
  const auto buffer = std::make_unique<char[]>(4);
  std::copy_n("|a\\", 4, buffer.get());
  EXPECT_EQ(Dump(matcher->MatchTableRow(MakeLine(std::string_view(buffer.get(), 3)))),
            "TableRow 1:1 /");
}

// The kinds that each operation makes of a line, by the bit of its kind.
struct KindOperation {
  TokenType kind;
  MatchFn match;
};

// The end of input is left out because MakeLine never sets the flag it depends on.
constexpr KindOperation kKindOperations[] = {
    {TokenTypeEmpty, kEmpty},           {TokenTypeComment, kComment},
    {TokenTypeTagLine, kTags},          {TokenTypeFeatureLine, kFeature},
    {TokenTypeRuleLine, kRule},         {TokenTypeBackgroundLine, kBackground},
    {TokenTypeScenarioLine, kScenario}, {TokenTypeExamplesLine, kExamples},
    {TokenTypeStepLine, kStep},         {TokenTypeDocStringSeparator, kDocString},
    {TokenTypeTableRow, kTable},        {TokenTypeLanguage, kLanguage},
    {TokenTypeOther, kOther},
};

// Lines of every keyword of the dialect, with and without a title colon, and lines of every other
// kind, with the odd starts that a line may have after its indentation.
std::vector<std::string> CandidateLines(const SolvardDialect& dialect) {
  // The lines that start with "\f" or "\r" matter because a language header accepts these bytes
  // before its "#", so a choice by first byte must not rule the header out for them.
  std::vector<std::string> lines = {
      "",
      " ",
      "\t",
      "#",
      "# c",
      "#language:fr",
      "\f#language:fr",
      "\r# language: en",
      "@a @b",
      "@",
      "|",
      "| a | b |",
      "\"\"\"",
      "\"\"\"json",
      "```",
      "``",
      "\"",
      "x",
      "\xFF",
      "\xE5\x89\x8D",
      "* x",
      ":",
      "Given",
      "|\xFF|",
  };
  for (const KeywordMap::Entry& entry : dialect.Keywords.entries()) {
    for (const std::string_view keyword : entry.keywords) {
      lines.push_back(std::string(keyword) + ": x");
      lines.push_back(std::string(keyword) + "x");
      lines.push_back("  " + std::string(keyword) + ":");
    }
  }
  return lines;
}

// Every operation that fits a line finds its kind among the kinds that the line may be, in every
// dialect, with a doc string of either separator open or none.
TEST(MatcherTest, KindsThatMayFitHoldEveryKindThatFits) {
  const std::string_view openers[] = {"", "\"\"\"", "```"};
  for (const SolvardDialect& dialect : kBuiltinDialects) {
    Matcher matcher(SolvardDialectsBuildin(), dialect.Language, TestArena());
    for (const std::string& text : CandidateLines(dialect)) {
      const Line line = MakeLine(text);
      for (const std::string_view opener : openers) {
        for (const KindOperation& operation : kKindOperations) {
          // Matching can change the matcher, by opening or closing a doc string or switching the
          // dialect, so each operation starts from a reset state. The kinds are also taken before
          // the match, while that state still holds.
          matcher.Reset();
          if (!opener.empty()) {
            ASSERT_TRUE(matcher.MatchDocStringSeparator(MakeLine(opener)).ok);
          }
          const TokenKinds kinds = matcher.KindsThatMayFit(line);
          // The check goes one way: a kind that is offered and then does not fit is allowed, but a
          // fitting kind that is missing would lose a token for a caller that skips it.
          if ((matcher.*operation.match)(line).ok) {
            EXPECT_NE(kinds & KindBit(operation.kind), 0u)
                << dialect.Language << " '" << text << "' " << Name(operation.kind) << " after '"
                << opener << "'";
          }
        }
      }
    }
  }
}

TEST(MatcherTest, KindsThatMayFitLeaveOutWhatTheFirstByteRules) {
  // This local name hides the match operation of the same name above; here it is the bit of the
  // other-line kind, which each case below includes.
  constexpr auto kOther = KindBit(TokenTypeOther);
  const struct {
    std::string_view language;
    std::string_view text;
    TokenKinds kinds;
  } cases[] = {
      {"en", "Given x", KindBit(TokenTypeStepLine) | kOther},
      {"en", "  Scenario: s",
       KindBit(TokenTypeScenarioLine) | KindBit(TokenTypeExamplesLine) | kOther},
      {"en", "Feature: f", KindBit(TokenTypeFeatureLine) | kOther},
      {"en", "| a |", KindBit(TokenTypeTableRow) | kOther},
      {"en", "  ", KindBit(TokenTypeEmpty) | kOther},
      {"en", "# language: fr", KindBit(TokenTypeComment) | KindBit(TokenTypeLanguage) | kOther},
      {"en", "@t", KindBit(TokenTypeTagLine) | kOther},
      {"en", "```", KindBit(TokenTypeDocStringSeparator) | kOther},
      {"en", "x", kOther},
      {"fr", "Given x", kOther},
  };
  for (const auto& c : cases) {
    const auto matcher = NewMatcher(c.language);
    EXPECT_EQ(matcher->KindsThatMayFit(MakeLine(c.text)), c.kinds) << c.language << " " << c.text;
  }
  const auto matcher = NewMatcher("en");
  // At the end of input the set is the single EOF bit, without the bit for other lines.
  EXPECT_EQ(matcher->KindsThatMayFit(Line{{}, 2, {}, true}), KindBit(TokenTypeEOF));
}

// A language header brings the new dialect's keywords into the kinds; a reset takes them away.
TEST(MatcherTest, KindsThatMayFitFollowTheDialectInForce) {
  const auto matcher = NewMatcher("en");
  const Line line = MakeLine("Soit x");
  // Only the step bit is looked at, because "S" also begins English title keywords and the set as
  // a whole is not empty before the header.
  EXPECT_EQ(matcher->KindsThatMayFit(line) & KindBit(TokenTypeStepLine), 0u);
  ASSERT_TRUE(matcher->MatchLanguage(MakeLine("# language: fr")).ok);
  EXPECT_NE(matcher->KindsThatMayFit(line) & KindBit(TokenTypeStepLine), 0u);
  matcher->Reset();
  EXPECT_EQ(matcher->KindsThatMayFit(line) & KindBit(TokenTypeStepLine), 0u);
}

}  // namespace
}  // namespace solvard
