// Tests of the parser: what the builder is told for each kind of source, the errors and their
// order, the examples lookahead, read errors, and the consistency of the grammar table.
#include "parser/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dialects/dialect.h"
#include "parser/parser_states.h"
#include "parser/token_matcher.h"
#include "text/scanner.h"

namespace solvard {
namespace {

// Logs every call as a word: "reset", "+Rule" for a start, "-Rule" for an end and the token kind's
// name for a build. Keeps its own stack of open rules to notice an end that does not name the
// innermost open rule, and can answer an error when a data table ends.
class recordingBuilder final : public Builder {
 public:
  std::optional<ParseError> Build(Token token) override {
    events.emplace_back(Name(token.Type));
    return std::nullopt;
  }
  std::optional<ParseError> EndRule(RuleType type) override {
    events.push_back("-" + std::string(Name(type)));
    if (open_.empty() || open_.back() != type) misnamedEnds.emplace_back(Name(type));
    const RuleType ended = open_.empty() ? RuleTypeNone : open_.back();
    if (!open_.empty()) open_.pop_back();
    if (ended == RuleTypeDataTable) return dataTableError;
    return std::nullopt;
  }
  void Reset() override {
    events.push_back("reset");
    open_.clear();
  }
  std::optional<ParseError> StartRule(RuleType type) override {
    events.push_back("+" + std::string(Name(type)));
    open_.push_back(type);
    return std::nullopt;
  }

  std::vector<std::string> events;
  std::vector<std::string> misnamedEnds;
  std::optional<ParseError> dataTableError;

 private:
  std::vector<RuleType> open_;
};

// Passes the lines of another scanner on and counts the calls.
class countingScanner final : public Scanner {
 public:
  explicit countingScanner(std::string_view text) : inner_(NewScanner(text)) {}
  ScanResult Scan() override {
    ++calls;
    return inner_->Scan();
  }
  int calls = 0;

 private:
  std::unique_ptr<Scanner> inner_;
};

std::string join(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += separator;
    out += word;
  }
  return out;
}

struct parseRun {
  std::string events;  // every builder call, space-separated
  std::string errors;  // every error's text, one per line
  std::vector<std::string> misnamedEnds;
  int scans = 0;
};

parseRun runParse(std::string_view source, recordingBuilder& builder,
                  bool stopAtFirstError = false) {
  std::unique_ptr<Parser> parser = NewParser(builder);
  parser->StopAtFirstError(stopAtFirstError);
  countingScanner scanner(source);
  std::unique_ptr<Matcher> matcher = NewLanguageMatcher(SolvardDialectsBuildin(), "en");
  std::optional<ParseErrors> errors = parser->Parse(scanner, *matcher);
  parseRun run{join(builder.events, " "), "", builder.misnamedEnds, scanner.calls};
  if (errors) {
    EXPECT_FALSE(errors->errors.empty()) << "an error list is never empty";
    std::vector<std::string> texts;
    for (const ParseError& err : errors->errors) texts.push_back(err.Error());
    run.errors = join(texts, "\n");
  }
  return run;
}

parseRun runParse(std::string_view source) {
  recordingBuilder builder;
  return runParse(source, builder);
}

// The builder calls between the document's start and its end, for a parse that reaches the end
// state: the words in between "reset +SolvardDocument" and "-SolvardDocument".
std::string innerEvents(const parseRun& run) {
  constexpr std::string_view kHead = "reset +SolvardDocument ";
  constexpr std::string_view kTail = " -SolvardDocument";
  std::string_view events = run.events;
  if (!events.starts_with(kHead) || !events.ends_with(kTail)) return "unframed: " + run.events;
  events.remove_prefix(kHead.size());
  events.remove_suffix(kTail.size());
  return std::string(events);
}

TEST(ParserDriver, EmptySourceEndsAtOnce) {
  const parseRun run = runParse("");
  EXPECT_EQ(run.events, "reset +SolvardDocument EOF -SolvardDocument");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.scans, 1);
}

TEST(ParserDriver, ReportsEndsThenStartsThenTheToken) {
  const parseRun run = runParse("Feature: F\n  Scenario: S\n    Given x\n");
  EXPECT_EQ(run.events,
            "reset +SolvardDocument"
            " +Feature +FeatureHeader FeatureLine"
            " -FeatureHeader +ScenarioDefinition +Scenario ScenarioLine"
            " +Step StepLine"
            " -Step -Scenario -ScenarioDefinition -Feature EOF"
            " -SolvardDocument");
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(run.misnamedEnds.empty());
  EXPECT_EQ(run.scans, 4) << "nothing is read after the end-of-input line";
}

TEST(ParserDriver, DropsALineThatFitsNoTestAndGoesOn) {
  const parseRun run = runParse("hello");
  EXPECT_EQ(run.events, "reset +SolvardDocument EOF -SolvardDocument");
  EXPECT_EQ(run.errors,
            "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
            "'hello'");

  EXPECT_EQ(runParse("  hello\n").errors,
            "(1:3): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
            "'  hello'");
}

TEST(ParserDriver, UnsupportedLanguageHeaderStillTakesTheTransition) {
  const parseRun run = runParse("# language: xx-none\nFeature: F\n");
  EXPECT_EQ(innerEvents(run),
            "+Feature +FeatureHeader Language FeatureLine -FeatureHeader -Feature EOF");
  EXPECT_EQ(run.errors, "(1:1): Language not supported: xx-none");
}

TEST(ParserDriver, ErrorsKeepTheOrderFound) {
  const parseRun run = runParse("hello\n# language: xx\nworld\n");
  EXPECT_EQ(run.errors,
            "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
            "'hello'\n"
            "(2:1): Language not supported: xx\n"
            "(3:1): expected: #TagLine, #FeatureLine, #Comment, #Empty, got 'world'\n"
            "(4:0): unexpected end of file, expected: #TagLine, #FeatureLine, #Comment, #Empty");
}

TEST(ParserDriver, EachParseStartsAfresh) {
  recordingBuilder builder;
  std::unique_ptr<Parser> parser = NewParser(builder);
  std::unique_ptr<Matcher> matcher = NewLanguageMatcher(SolvardDialectsBuildin(), "en");
  std::unique_ptr<Scanner> first = NewScanner("hello\n");
  ASSERT_TRUE(parser->Parse(*first, *matcher).has_value());
  builder.events.clear();
  std::unique_ptr<Scanner> second = NewScanner("Feature: F\n");
  EXPECT_FALSE(parser->Parse(*second, *matcher).has_value());
  EXPECT_EQ(
      join(builder.events, " "),
      "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader -Feature EOF "
      "-SolvardDocument");
}

TEST(ParserDriver, StopAtFirstErrorEndsAfterTheFirstStateError) {
  recordingBuilder builder;
  const parseRun run = runParse("Feature: F\nBackground:\n# c\nhello\nworld\n", builder, true);
  EXPECT_EQ(run.errors,
            "(4:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, "
            "#Empty, got 'hello'");
  EXPECT_EQ(run.scans, 4);
  EXPECT_TRUE(run.events.ends_with("Comment -SolvardDocument")) << run.events;
}

TEST(ParserDriver, BuilderErrorsNeverStopTheParse) {
  recordingBuilder builder;
  builder.dataTableError = ParseError{"inconsistent cell count within the table", {4, 1}};
  const parseRun run = runParse(
      "Feature: F\nBackground:\nGiven a\n| a |\n| b | c |\nThen b\nhello\nworld\n", builder, true);
  EXPECT_EQ(run.errors,
            "(4:1): inconsistent cell count within the table\n"
            "(7:1): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, "
            "#ScenarioLine, #RuleLine, #Comment, #Empty, got 'hello'");
}

// A table's error is found when the table ends, so it follows the error of a line dropped inside
// the table, and the error of a read error that ends the parse inside it.
TEST(ParserDriver, TableErrorFollowsTheErrorsFoundInsideTheTable) {
  recordingBuilder builder;
  builder.dataTableError = ParseError{"inconsistent cell count within the table", {6, 1}};
  const parseRun run =
      runParse("Feature: F\nScenario: S\nGiven a\n| a |\nhello\n| b | c |\nThen b\n", builder);
  EXPECT_EQ(run.errors,
            "(5:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
            "#RuleLine, #Comment, #Empty, got 'hello'\n"
            "(6:1): inconsistent cell count within the table");

  const std::string tooLong(MAX_LINE_SIZE, 'x');
  recordingBuilder cut;
  cut.dataTableError = ParseError{"inconsistent cell count within the table", {5, 1}};
  const parseRun ended =
      runParse("Feature: F\nScenario: S\nGiven a\n| a |\n| b | c |\n" + tooLong + "\n", cut);
  EXPECT_EQ(ended.errors,
            std::string(LINE_TOO_LONG_ERROR) + "\n(5:1): inconsistent cell count within the table");
}

TEST(ParserDriver, ReadErrorEndsTheParseAtOnce) {
  const std::string tooLong(MAX_LINE_SIZE, 'x');
  const parseRun run = runParse("Feature: F\n\n" + tooLong + "\nScenario: S\n");
  EXPECT_EQ(run.events,
            "reset +SolvardDocument +Feature +FeatureHeader FeatureLine Empty -SolvardDocument");
  EXPECT_EQ(run.errors, LINE_TOO_LONG_ERROR) << "a read error has no position";
  EXPECT_EQ(run.scans, 3) << "nothing is read after the bad line";
}

TEST(ParserLookahead, ExamplesLineAfterTheTagsOpensAnExamplesBlock) {
  const parseRun run = runParse("Feature: F\nScenario: S\n@a\n\n# c\n@b\nExamples: E\n");
  EXPECT_EQ(
      innerEvents(run),
      "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
      "ScenarioLine +ExamplesDefinition +Tags TagLine Empty Comment TagLine -Tags +Examples "
      "ExamplesLine -Examples -ExamplesDefinition -Scenario -ScenarioDefinition -Feature EOF");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.scans, 8) << "lines read ahead are handed on, not read again";
}

TEST(ParserLookahead, AnyOtherLineAfterTheTagsOpensAScenario) {
  const parseRun run = runParse("Feature: F\nScenario: S\n@a\n\n# c\n@b\nScenario: T\n");
  EXPECT_EQ(innerEvents(run),
            "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
            "ScenarioLine -Scenario -ScenarioDefinition +ScenarioDefinition +Tags TagLine Empty "
            "Comment TagLine -Tags +Scenario ScenarioLine -Scenario -ScenarioDefinition -Feature "
            "EOF");
  EXPECT_EQ(run.errors, "");
}

TEST(ParserLookahead, EndOfInputAfterTheTagsLeavesTheDocumentOpen) {
  const parseRun run = runParse("Feature: F\nScenario: S\n@a\n\n");
  EXPECT_EQ(run.events,
            "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
            "+ScenarioDefinition +Scenario ScenarioLine -Scenario -ScenarioDefinition "
            "+ScenarioDefinition +Tags TagLine Empty -SolvardDocument");
  EXPECT_EQ(run.errors,
            "(5:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty");
  EXPECT_EQ(run.misnamedEnds, std::vector<std::string>{"SolvardDocument"})
      << "the final end only closes the innermost open rule";
}

TEST(ParserLookahead, ReadErrorWhileLookingAheadAnswersNoAndEndsTheParse) {
  const std::string tooLong(MAX_LINE_SIZE, 'x');
  const parseRun run = runParse("Feature: F\nScenario: S\n@a\n# c\n" + tooLong + "\nExamples:\n");
  EXPECT_EQ(run.events,
            "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
            "+ScenarioDefinition +Scenario ScenarioLine -Scenario -ScenarioDefinition "
            "+ScenarioDefinition +Tags TagLine Comment -SolvardDocument");
  EXPECT_EQ(run.errors, LINE_TOO_LONG_ERROR);
  EXPECT_EQ(run.scans, 5);
}

// Passes every question on to the English matcher and logs it as the kind and the line number.
class loggingMatcher final : public Matcher {
 public:
  loggingMatcher() : inner_(NewLanguageMatcher(SolvardDialectsBuildin(), "en")) {}

  MatchResult MatchEOF(const Line& line) override { return log("EOF", line, &Matcher::MatchEOF); }
  MatchResult MatchEmpty(const Line& line) override {
    return log("Empty", line, &Matcher::MatchEmpty);
  }
  MatchResult MatchComment(const Line& line) override {
    return log("Comment", line, &Matcher::MatchComment);
  }
  MatchResult MatchTagLine(const Line& line) override {
    return log("TagLine", line, &Matcher::MatchTagLine);
  }
  MatchResult MatchFeatureLine(const Line& line) override {
    return log("FeatureLine", line, &Matcher::MatchFeatureLine);
  }
  MatchResult MatchRuleLine(const Line& line) override {
    return log("RuleLine", line, &Matcher::MatchRuleLine);
  }
  MatchResult MatchBackgroundLine(const Line& line) override {
    return log("BackgroundLine", line, &Matcher::MatchBackgroundLine);
  }
  MatchResult MatchScenarioLine(const Line& line) override {
    return log("ScenarioLine", line, &Matcher::MatchScenarioLine);
  }
  MatchResult MatchExamplesLine(const Line& line) override {
    return log("ExamplesLine", line, &Matcher::MatchExamplesLine);
  }
  MatchResult MatchStepLine(const Line& line) override {
    return log("StepLine", line, &Matcher::MatchStepLine);
  }
  MatchResult MatchDocStringSeparator(const Line& line) override {
    return log("DocStringSeparator", line, &Matcher::MatchDocStringSeparator);
  }
  MatchResult MatchTableRow(const Line& line) override {
    return log("TableRow", line, &Matcher::MatchTableRow);
  }
  MatchResult MatchLanguage(const Line& line) override {
    return log("Language", line, &Matcher::MatchLanguage);
  }
  MatchResult MatchOther(const Line& line) override {
    return log("Other", line, &Matcher::MatchOther);
  }
  void Reset() override { inner_->Reset(); }

  std::vector<std::string> calls;

 private:
  MatchResult log(std::string_view kind, const Line& line,
                  MatchResult (Matcher::*operation)(const Line&)) {
    calls.push_back(std::string(kind) + "@" + std::to_string(line.LineNumber));
    return (inner_.get()->*operation)(line);
  }

  std::unique_ptr<Matcher> inner_;
};

// The lookahead is asked only once the line has proved a tag line (not for the examples line 6);
// when it answers no, the tag line is asked about again. The end-of-input line reaches the matcher
// through MatchEOF only.
TEST(ParserLookahead, AsksTheMatcherInTheStatesOrder) {
  recordingBuilder builder;
  loggingMatcher matcher;
  std::unique_ptr<Parser> parser = NewParser(builder);
  std::unique_ptr<Scanner> scanner =
      NewScanner("Feature: F\nScenario: S\n@a\n# c\nScenario: T\nExamples: E\n| a |\n");
  EXPECT_FALSE(parser->Parse(*scanner, matcher).has_value());
  EXPECT_EQ(join(matcher.calls, " "),
            "EOF@1 Language@1 TagLine@1 FeatureLine@1 "
            "EOF@2 Empty@2 Comment@2 BackgroundLine@2 TagLine@2 ScenarioLine@2 "
            "EOF@3 Empty@3 Comment@3 StepLine@3 TagLine@3 "
            "ExamplesLine@4 Empty@4 Comment@4 ExamplesLine@5 Empty@5 Comment@5 TagLine@5 "
            "TagLine@3 "
            "TagLine@4 ScenarioLine@4 Comment@4 "
            "TagLine@5 ScenarioLine@5 "
            "EOF@6 Empty@6 Comment@6 StepLine@6 TagLine@6 TagLine@6 ExamplesLine@6 "
            "EOF@7 Empty@7 Comment@7 TableRow@7 "
            "EOF@8");
}

TEST(ParserLookahead, TagsAfterABackgroundNeverLookAhead) {
  const parseRun run = runParse("Feature: F\nBackground:\nGiven a\n@t\nExamples:\n");
  EXPECT_EQ(run.errors,
            "(5:1): expected: #TagLine, #ScenarioLine, #Comment, #Empty, got 'Examples:'\n"
            "(6:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty");
}

// Sources that reach the end state, with the builder calls between the document's start and end.
struct pathCase {
  const char* name;
  const char* source;
  const char* events;
};

const pathCase kPaths[] = {
    {"comments and empty lines only", "# a\n\n# b\n", "Comment Empty Comment EOF"},
    {"language header and feature tags", "# c\n\n# language: en\n@a\n\n@b\nFeature: F\n",
     "Comment Empty +Feature +FeatureHeader Language +Tags TagLine Empty TagLine -Tags FeatureLine "
     "-FeatureHeader -Feature EOF"},
    {"tags without a language header", "@a\nFeature: F\n",
     "+Feature +FeatureHeader +Tags TagLine -Tags FeatureLine -FeatureHeader -Feature EOF"},
    {"a header after the feature line is a comment", "Feature: F\n# language: fr\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine Comment -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine -Scenario -ScenarioDefinition -Feature EOF"},
    {"a second feature line is description", "Feature: F\nFeature: G\n",
     "+Feature +FeatureHeader FeatureLine +Description Other -Description -FeatureHeader -Feature "
     "EOF"},
    {"feature description, comment and background",
     "Feature: F\n\n  some text\n\n# note\n\nBackground:\n",
     "+Feature +FeatureHeader FeatureLine Empty +Description Other Other -Description Comment "
     "Empty -FeatureHeader +Background BackgroundLine -Background -Feature EOF"},
    {"feature description ends at a rule line", "Feature: F\n  text\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine +Description Other -Description -FeatureHeader +Rule "
     "+RuleHeader RuleLine -RuleHeader -Rule -Feature EOF"},
    {"background with description, table and doc string",
     "Feature: F\nBackground: B\n  about it\n# c\nGiven a\n  | x |\n# c\n  | y |\nWhen b\n"
     "  \"\"\"\n  Given not a step\n  \"\"\"\n\nThen c\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Background BackgroundLine +Description "
     "Other -Description Comment +Step StepLine +DataTable TableRow Comment TableRow -DataTable "
     "-Step +Step StepLine +DocString DocStringSeparator Other DocStringSeparator Empty "
     "-DocString -Step +Step StepLine -Step -Background +ScenarioDefinition +Scenario "
     "ScenarioLine -Scenario -ScenarioDefinition -Feature EOF"},
    {"background step then tags", "Feature: F\nBackground:\nGiven a\n@t\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Background BackgroundLine +Step "
     "StepLine -Step -Background +ScenarioDefinition +Tags TagLine -Tags +Scenario ScenarioLine "
     "-Scenario -ScenarioDefinition -Feature EOF"},
    {"background table then rule", "Feature: F\nBackground:\nGiven a\n| x |\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Background BackgroundLine +Step "
     "StepLine +DataTable TableRow -DataTable -Step -Background +Rule +RuleHeader RuleLine "
     "-RuleHeader -Rule -Feature EOF"},
    {"background doc string then rule",
     "Feature: F\nBackground:\nGiven a\n```\n```\n# c\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Background BackgroundLine +Step "
     "StepLine +DocString DocStringSeparator DocStringSeparator Comment -DocString -Step "
     "-Background +Rule +RuleHeader RuleLine -RuleHeader -Rule -Feature EOF"},
    {"background doc string then tags",
     "Feature: F\nBackground:\nGiven a\n```\n```\n@t\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Background BackgroundLine +Step "
     "StepLine +DocString DocStringSeparator DocStringSeparator -DocString -Step -Background "
     "+ScenarioDefinition +Tags TagLine -Tags +Scenario ScenarioLine -Scenario "
     "-ScenarioDefinition -Feature EOF"},
    {"scenario with description, table and doc string",
     "Feature: F\nScenario: S\n\n  | not a table |\n  text\n# c\nGiven a\n| x |\n\n| y |\n"
     "And b\n\"\"\"json\n@not a tag\n\"\"\"\n# c\nBut c\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine Empty +Description Other Other -Description Comment +Step StepLine +DataTable "
     "TableRow Empty TableRow -DataTable -Step +Step StepLine +DocString DocStringSeparator "
     "Other DocStringSeparator Comment -DocString -Step +Step StepLine -Step -Scenario "
     "-ScenarioDefinition -Feature EOF"},
    {"scenario description ends at tags with examples",
     "Feature: F\nScenario: S\n  text\n@t\nExamples:\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Description Other -Description +ExamplesDefinition +Tags TagLine -Tags "
     "+Examples ExamplesLine -Examples -ExamplesDefinition -Scenario -ScenarioDefinition "
     "-Feature EOF"},
    {"scenario comment then tags without examples",
     "Feature: F\nScenario: S\n# c\n@t\nScenario: T\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine Comment -Scenario -ScenarioDefinition +ScenarioDefinition +Tags TagLine -Tags "
     "+Scenario ScenarioLine -Scenario -ScenarioDefinition -Feature EOF"},
    {"step table then tags with examples",
     "Feature: F\nScenario: S\nGiven a\n| x |\n@t\nExamples:\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine +DataTable TableRow -DataTable -Step +ExamplesDefinition +Tags "
     "TagLine -Tags +Examples ExamplesLine -Examples -ExamplesDefinition -Scenario "
     "-ScenarioDefinition -Feature EOF"},
    {"step table then rule", "Feature: F\nScenario: S\nGiven a\n| x |\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine +DataTable TableRow -DataTable -Step -Scenario "
     "-ScenarioDefinition +Rule +RuleHeader RuleLine -RuleHeader -Rule -Feature EOF"},
    {"examples with description, comment, table and tagged examples",
     "Feature: F\nScenario Outline: S\nGiven <a>\nExamples:\n  about\n# c\n| a |\n| 1 |\n@t\n"
     "Examples:\n| a |\nScenario: T\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine -Step +ExamplesDefinition +Examples ExamplesLine +Description "
     "Other -Description Comment +ExamplesTable TableRow TableRow -ExamplesTable -Examples "
     "-ExamplesDefinition +ExamplesDefinition +Tags TagLine -Tags +Examples ExamplesLine "
     "+ExamplesTable TableRow -ExamplesTable -Examples -ExamplesDefinition -Scenario "
     "-ScenarioDefinition +ScenarioDefinition +Scenario ScenarioLine -Scenario "
     "-ScenarioDefinition -Feature EOF"},
    {"examples line after examples line, table, rule",
     "Feature: F\nScenario: S\nExamples:\n\nExamples:\n| a |\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +ExamplesDefinition +Examples ExamplesLine Empty -Examples -ExamplesDefinition "
     "+ExamplesDefinition +Examples ExamplesLine +ExamplesTable TableRow -ExamplesTable "
     "-Examples -ExamplesDefinition -Scenario -ScenarioDefinition +Rule +RuleHeader RuleLine "
     "-RuleHeader -Rule -Feature EOF"},
    {"examples description then tags without examples",
     "Feature: F\nScenario: S\nExamples:\n  text\n@t\nScenario: T\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +ExamplesDefinition +Examples ExamplesLine +Description Other -Description "
     "-Examples -ExamplesDefinition -Scenario -ScenarioDefinition +ScenarioDefinition +Tags "
     "TagLine -Tags +Scenario ScenarioLine -Scenario -ScenarioDefinition -Feature EOF"},
    {"doc string of a scenario step then tagged examples",
     "Feature: F\nScenario: S\nGiven a\n\"\"\"\n\"\"\"\n@t\nExamples:\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine +DocString DocStringSeparator DocStringSeparator -DocString "
     "-Step +ExamplesDefinition +Tags TagLine -Tags +Examples ExamplesLine -Examples "
     "-ExamplesDefinition -Scenario -ScenarioDefinition -Feature EOF"},
    {"doc string of a scenario step then the first rule",
     "Feature: F\nScenario: S\nGiven a\n\"\"\"\n\"\"\"\nRule: R\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine +DocString DocStringSeparator DocStringSeparator -DocString "
     "-Step -Scenario -ScenarioDefinition +Rule +RuleHeader RuleLine -RuleHeader -Rule -Feature "
     "EOF"},
    {"doc string body takes every kind of line",
     "Feature: F\nScenario: S\nGiven a\n```\nGiven b\n@t\n# c\n| x |\n\n\"\"\"\nRule: R\n```\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +ScenarioDefinition +Scenario "
     "ScenarioLine +Step StepLine +DocString DocStringSeparator Other Other Other Other Other "
     "Other Other DocStringSeparator -DocString -Step -Scenario -ScenarioDefinition -Feature EOF"},
    {"rule header, rule background with table and doc string",
     "Feature: F\nRule: R\n\n  about\n\n# c\nBackground:\n  text\n# c\nGiven a\n| x |\nGiven b\n"
     "```\n\"\"\"\n```\n\n@t\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine Empty "
     "+Description Other Other -Description Comment -RuleHeader +Background BackgroundLine "
     "+Description Other -Description Comment +Step StepLine +DataTable TableRow -DataTable "
     "-Step +Step StepLine +DocString DocStringSeparator Other DocStringSeparator Empty "
     "-DocString -Step -Background +ScenarioDefinition +Tags TagLine -Tags +Scenario "
     "ScenarioLine -Scenario -ScenarioDefinition -Rule -Feature EOF"},
    {"rule background ends at a rule line", "Feature: F\nRule: R\nBackground:\nGiven a\nRule: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+Background BackgroundLine +Step StepLine -Step -Background -Rule +Rule +RuleHeader "
     "RuleLine -RuleHeader -Rule -Feature EOF"},
    {"rule background doc string then scenario",
     "Feature: F\nRule: R\nBackground:\nGiven a\n```\n```\nScenario: S\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+Background BackgroundLine +Step StepLine +DocString DocStringSeparator DocStringSeparator "
     "-DocString -Step -Background +ScenarioDefinition +Scenario ScenarioLine -Scenario "
     "-ScenarioDefinition -Rule -Feature EOF"},
    {"rule scenario through tagged examples to the next rules",
     "Feature: F\nRule: R\nScenario: S\n  desc\n# c\nGiven a\n| x |\nWhen b\n\"\"\"\n\"\"\"\n@t\n"
     "Examples:\n  desc\n# c\n| a |\nRule: S\nRule: T\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+ScenarioDefinition +Scenario ScenarioLine +Description Other -Description Comment +Step "
     "StepLine +DataTable TableRow -DataTable -Step +Step StepLine +DocString DocStringSeparator "
     "DocStringSeparator -DocString -Step +ExamplesDefinition +Tags TagLine -Tags +Examples "
     "ExamplesLine +Description Other -Description Comment +ExamplesTable TableRow "
     "-ExamplesTable -Examples -ExamplesDefinition -Scenario -ScenarioDefinition -Rule +Rule "
     "+RuleHeader RuleLine -RuleHeader -Rule +Rule +RuleHeader RuleLine -RuleHeader -Rule "
     "-Feature EOF"},
    {"rule doc string then tags without examples, then tagged examples after a table",
     "Feature: F\nRule: R\nScenario: S\nGiven a\n\"\"\"\n\"\"\"\n@t\nScenario: T\nExamples:\n"
     "| a |\n@x\nExamples:\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+ScenarioDefinition +Scenario ScenarioLine +Step StepLine +DocString DocStringSeparator "
     "DocStringSeparator -DocString -Step -Scenario -ScenarioDefinition +ScenarioDefinition +Tags "
     "TagLine -Tags +Scenario ScenarioLine +ExamplesDefinition +Examples ExamplesLine "
     "+ExamplesTable TableRow -ExamplesTable -Examples -ExamplesDefinition +ExamplesDefinition "
     "+Tags TagLine -Tags +Examples ExamplesLine -Examples -ExamplesDefinition -Scenario "
     "-ScenarioDefinition -Rule -Feature EOF"},
    {"rule scenario step tags with and without examples",
     "Feature: F\nRule: R\nScenario: S\nGiven a\n@t\nExamples:\nExamples:\n@u\nScenario: T\n"
     "Given b\n@v\nScenario: U\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+ScenarioDefinition +Scenario ScenarioLine +Step StepLine -Step +ExamplesDefinition +Tags "
     "TagLine -Tags +Examples ExamplesLine -Examples -ExamplesDefinition +ExamplesDefinition "
     "+Examples ExamplesLine -Examples -ExamplesDefinition -Scenario -ScenarioDefinition "
     "+ScenarioDefinition +Tags TagLine -Tags +Scenario ScenarioLine +Step StepLine -Step "
     "-Scenario -ScenarioDefinition +ScenarioDefinition +Tags TagLine -Tags +Scenario "
     "ScenarioLine -Scenario -ScenarioDefinition -Rule -Feature EOF"},
    {"end of input in a rule's examples table ends seven rules",
     "Feature: F\nRule: R\nScenario: S\nExamples:\n| a |\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine -RuleHeader "
     "+ScenarioDefinition +Scenario ScenarioLine +ExamplesDefinition +Examples ExamplesLine "
     "+ExamplesTable TableRow -ExamplesTable -Examples -ExamplesDefinition -Scenario "
     "-ScenarioDefinition -Rule -Feature EOF"},
    {"lines that start a description in a rule header or after a scenario line",
     "Feature: F\nRule: R\nFeature: G\nBackground:\nBackground:\nScenario: S\n\"\"\"\n",
     "+Feature +FeatureHeader FeatureLine -FeatureHeader +Rule +RuleHeader RuleLine +Description "
     "Other -Description -RuleHeader +Background BackgroundLine +Description Other -Description "
     "-Background +ScenarioDefinition +Scenario ScenarioLine +Description Other -Description "
     "-Scenario -ScenarioDefinition -Rule -Feature EOF"},
};

TEST(ParserPaths, BuilderCallsOfEachPath) {
  for (const pathCase& c : kPaths) {
    const parseRun run = runParse(c.source);
    EXPECT_EQ(innerEvents(run), c.events) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
    EXPECT_TRUE(run.misnamedEnds.empty()) << c.name;
  }
}

// Sources that meet an error in one state each, with every error they give.
struct errorCase {
  int state;
  const char* source;
  const char* errors;
};

const errorCase kErrors[] = {
    {0, "hello",
     "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got 'hello'"},
    {1, "# language: en\n",
     "(2:0): unexpected end of file, expected: #TagLine, #FeatureLine, #Comment, #Empty"},
    {2, "@a\n  hello\nFeature: F\n",
     "(2:3): expected: #TagLine, #FeatureLine, #Comment, #Empty, got '  hello'"},
    {5, "Feature: F\n# c\nhello\n",
     "(3:1): expected: #EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, "
     "#Empty, got 'hello'"},
    {8, "Feature: F\nBackground:\n# c\nhello\n",
     "(4:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty, got "
     "'hello'"},
    {9, "Feature: F\nBackground:\nGiven a\n  Background:\n",
     "(4:3): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, "
     "#RuleLine, #Comment, #Empty, got '  Background:'"},
    {10, "Feature: F\nBackground:\nGiven a\n| x |\nhello\n",
     "(5:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, "
     "#Empty, got 'hello'"},
    {11, "Feature: F\n@t\nRule: R\n",
     "(3:1): expected: #TagLine, #ScenarioLine, #Comment, #Empty, got 'Rule: R'\n"
     "(4:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty"},
    {14, "Feature: F\nScenario: S\n# c\nhello\n",
     "(4:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Empty, got 'hello'"},
    {15, "Feature: F\nScenario: S\nGiven a\nhello\n",
     "(4:1): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, "
     "#ScenarioLine, #RuleLine, #Comment, #Empty, got 'hello'"},
    {16, "Feature: F\nScenario: S\nGiven a\n| x |\n\"\"\"\n",
     "(5:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Comment, #Empty, got '\"\"\"'"},
    {20, "Feature: F\nScenario: S\nExamples:\n# c\nhello\n",
     "(5:1): expected: #EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Empty, got 'hello'"},
    {21, "Feature: F\nScenario: S\nExamples:\n| a |\nGiven a\n",
     "(5:1): expected: #EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got 'Given a'"},
    {24, "Feature: F\nRule: R\n# c\nGiven a\n",
     "(4:1): expected: #EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, "
     "#Empty, got 'Given a'"},
    {27, "Feature: F\nRule: R\nBackground:\n# c\nhello\n",
     "(5:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty, got "
     "'hello'"},
    {28, "Feature: F\nRule: R\nBackground:\nGiven a\nBackground:\n",
     "(5:1): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, "
     "#RuleLine, #Comment, #Empty, got 'Background:'"},
    {29, "Feature: F\nRule: R\nBackground:\nGiven a\n| x |\n\"\"\"\n",
     "(6:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, "
     "#Empty, got '\"\"\"'"},
    {30, "Feature: F\nRule: R\n@t\nRule: S\n",
     "(4:1): expected: #TagLine, #ScenarioLine, #Comment, #Empty, got 'Rule: S'\n"
     "(5:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty"},
    {33, "Feature: F\nRule: R\nScenario: S\n# c\nBackground:\n",
     "(5:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Empty, got 'Background:'"},
    {34, "Feature: F\nRule: R\nScenario: S\nGiven a\nBackground:\n",
     "(5:1): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, "
     "#ScenarioLine, #RuleLine, #Comment, #Empty, got 'Background:'"},
    {35, "Feature: F\nRule: R\nScenario: S\nGiven a\n| x |\n```\n",
     "(6:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Comment, #Empty, got '```'"},
    {39, "Feature: F\nRule: R\nScenario: S\nExamples:\n# c\nhello\n",
     "(6:1): expected: #EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, "
     "#RuleLine, #Empty, got 'hello'"},
    {40, "Feature: F\nRule: R\nScenario: S\nExamples:\n| a |\nGiven a\n",
     "(6:1): expected: #EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got 'Given a'"},
    {42, "Feature: F\nRule: R\nScenario: S\nGiven a\n\"\"\"\ntext\n",
     "(7:0): unexpected end of file, expected: #DocStringSeparator, #Other"},
    {43, "Feature: F\nRule: R\nScenario: S\nGiven a\n\"\"\"\n\"\"\"\n| x |\n",
     "(7:1): expected: #EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got '| x |'"},
    {44, "Feature: F\nRule: R\nBackground:\nGiven a\n```\n",
     "(6:0): unexpected end of file, expected: #DocStringSeparator, #Other"},
    {45, "Feature: F\nRule: R\nBackground:\nGiven a\n```\n```\nExamples:\n",
     "(7:1): expected: #EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty, got "
     "'Examples:'"},
    {46, "Feature: F\nScenario: S\nGiven a\n\"\"\"\n",
     "(5:0): unexpected end of file, expected: #DocStringSeparator, #Other"},
    {47, "Feature: F\nScenario: S\nGiven a\n\"\"\"\n\"\"\"\n\"\"\"\nmore\n\n\"\"\"\n",
     "(6:1): expected: #EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got '\"\"\"'\n"
     "(7:1): expected: #EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got 'more'\n"
     "(9:1): expected: #EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
     "#Comment, #Empty, got '\"\"\"'"},
    {48, "Feature: F\nBackground:\nGiven a\n\"\"\"\n",
     "(5:0): unexpected end of file, expected: #DocStringSeparator, #Other"},
    {49, "Feature: F\nBackground:\nGiven a\n\"\"\"\n\"\"\"\nExamples:\n",
     "(6:1): expected: #EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty, got "
     "'Examples:'"},
};

TEST(ParserErrors, ExpectedListOfEachState) {
  for (const errorCase& c : kErrors) {
    EXPECT_EQ(runParse(c.source).errors, c.errors) << "state " << c.state;
  }
}

// The expected list of each state names its tested kinds in test order, each once.
TEST(ParserTable, ExpectedListsFollowTheTests) {
  for (const parserState& state : parserStates()) {
    std::vector<std::string> names;
    for (const stateTest& test : state.tests()) {
      const std::string name(Name(ToRuleType(test.token)));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    EXPECT_EQ(state.expected(), join(names, ", ")) << "state " << state.number();
  }
}

// The lookahead is asked in the scenario and examples states only, on a tag line, and is always
// followed by the plain tag-line test; no other kind is tested twice, since a second test of the
// same kind could never hold.
TEST(ParserTable, LookaheadOnlyOnScenarioTagLinesAndAlwaysWithAFallback) {
  std::vector<int64_t> withLookahead;
  for (const parserState& state : parserStates()) {
    const auto tests = state.tests();
    for (size_t i = 0; i < tests.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        const bool fallback = j + 1 == i && tests[j].examplesLookahead;
        EXPECT_TRUE(tests[j].token != tests[i].token || fallback)
            << "state " << state.number() << " tests " << Name(tests[i].token) << " twice";
      }
      if (!tests[i].examplesLookahead) continue;
      withLookahead.push_back(state.number());
      EXPECT_EQ(tests[i].token, TokenTypeTagLine) << "state " << state.number();
      ASSERT_LT(i + 1, tests.size()) << "state " << state.number();
      EXPECT_EQ(tests[i + 1].token, TokenTypeTagLine) << "state " << state.number();
      EXPECT_FALSE(tests[i + 1].examplesLookahead) << "state " << state.number();
    }
  }
  EXPECT_EQ(withLookahead, (std::vector<int64_t>{12, 13, 14, 15, 16, 18, 19, 20, 21, 31,
                                                 32, 33, 34, 35, 37, 38, 39, 40, 43, 47}));
}

TEST(ParserTable, OnlyTheEndOfInputLeadsToTheEndState) {
  std::vector<int64_t> withoutEndOfInput;
  for (const parserState& state : parserStates()) {
    bool testsEndOfInput = false;
    for (const stateTest& test : state.tests()) {
      EXPECT_EQ(test.token == TokenTypeEOF, test.next == kEndState) << "state " << state.number();
      testsEndOfInput |= test.token == TokenTypeEOF;
      EXPECT_NE(findState(test.next) == nullptr, test.next != kEndState)
          << "state " << state.number();
    }
    if (!testsEndOfInput) withoutEndOfInput.push_back(state.number());
  }
  EXPECT_EQ(withoutEndOfInput, (std::vector<int64_t>{1, 2, 11, 17, 30, 36, 42, 44, 46, 48}));
}

TEST(ParserTable, FindsStatesByNumber) {
  EXPECT_EQ(parserStates().size(), 49u);
  for (int64_t number : {int64_t{-1}, kEndState, kStateCount})
    EXPECT_EQ(findState(number), nullptr);
  for (int64_t number = 0; number < kStateCount; ++number) {
    if (number == kEndState) continue;
    ASSERT_NE(findState(number), nullptr) << number;
    EXPECT_EQ(findState(number)->number(), number);
  }
}

// Walks the table from the start state, keeping the rules open below the document: every test
// must end exactly the innermost open rules it names, and every way into a state must leave the
// same rules open. The rules open inside rules and doc strings are checked against their list.
TEST(ParserTable, EveryTestKeepsTheOpenRulesConsistent) {
  std::map<int64_t, std::vector<RuleType>> open{{kStartState, {}}};
  std::vector<int64_t> pending{kStartState};
  while (!pending.empty()) {
    const int64_t number = pending.back();
    pending.pop_back();
    for (const stateTest& test : findState(number)->tests()) {
      std::vector<RuleType> rules = open[number];
      for (RuleType ended : test.ended) {
        ASSERT_FALSE(rules.empty()) << "state " << number;
        EXPECT_EQ(rules.back(), ended) << "state " << number;
        rules.pop_back();
      }
      rules.insert(rules.end(), test.started.begin(), test.started.end());
      const auto [known, isNew] = open.emplace(test.next, rules);
      EXPECT_EQ(known->second, rules) << "state " << number << " to " << test.next;
      if (isNew && test.next != kEndState) pending.push_back(test.next);
    }
  }
  EXPECT_EQ(open.size(), 50u) << "every state is reached";
  EXPECT_TRUE(open[kEndState].empty());

  const std::vector<RuleType> ruleHeader{RuleTypeFeature, RuleTypeRule, RuleTypeRuleHeader};
  const std::vector<RuleType> ruleBackground{RuleTypeFeature, RuleTypeRule, RuleTypeBackground};
  const std::vector<RuleType> ruleScenario{RuleTypeFeature, RuleTypeRule,
                                           RuleTypeScenarioDefinition, RuleTypeScenario};
  const auto with = [](std::vector<RuleType> rules, std::initializer_list<RuleType> more) {
    rules.insert(rules.end(), more);
    return rules;
  };
  const std::map<int64_t, std::vector<RuleType>> listed{
      {22, ruleHeader},
      {23, with(ruleHeader, {RuleTypeDescription})},
      {24, ruleHeader},
      {25, ruleBackground},
      {26, with(ruleBackground, {RuleTypeDescription})},
      {27, ruleBackground},
      {28, with(ruleBackground, {RuleTypeStep})},
      {29, with(ruleBackground, {RuleTypeStep, RuleTypeDataTable})},
      {30, {RuleTypeFeature, RuleTypeRule, RuleTypeScenarioDefinition, RuleTypeTags}},
      {31, ruleScenario},
      {32, with(ruleScenario, {RuleTypeDescription})},
      {33, ruleScenario},
      {34, with(ruleScenario, {RuleTypeStep})},
      {35, with(ruleScenario, {RuleTypeStep, RuleTypeDataTable})},
      {36, with(ruleScenario, {RuleTypeExamplesDefinition, RuleTypeTags})},
      {37, with(ruleScenario, {RuleTypeExamplesDefinition, RuleTypeExamples})},
      {38, with(ruleScenario, {RuleTypeExamplesDefinition, RuleTypeExamples, RuleTypeDescription})},
      {39, with(ruleScenario, {RuleTypeExamplesDefinition, RuleTypeExamples})},
      {40,
       with(ruleScenario, {RuleTypeExamplesDefinition, RuleTypeExamples, RuleTypeExamplesTable})},
      {42, with(ruleScenario, {RuleTypeStep, RuleTypeDocString})},
      {43, with(ruleScenario, {RuleTypeStep, RuleTypeDocString})},
      {44, with(ruleBackground, {RuleTypeStep, RuleTypeDocString})},
      {45, with(ruleBackground, {RuleTypeStep, RuleTypeDocString})},
      {46,
       {RuleTypeFeature, RuleTypeScenarioDefinition, RuleTypeScenario, RuleTypeStep,
        RuleTypeDocString}},
      {47,
       {RuleTypeFeature, RuleTypeScenarioDefinition, RuleTypeScenario, RuleTypeStep,
        RuleTypeDocString}},
      {48, {RuleTypeFeature, RuleTypeBackground, RuleTypeStep, RuleTypeDocString}},
      {49, {RuleTypeFeature, RuleTypeBackground, RuleTypeStep, RuleTypeDocString}},
  };
  for (const auto& [number, rules] : listed) EXPECT_EQ(open[number], rules) << "state " << number;
}

}  // namespace
}  // namespace solvard
