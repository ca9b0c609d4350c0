// Tests of the parser: what the builder is told for each kind of source, the errors and their
// order, the examples lookahead, read errors, and the consistency of the grammar table.
#include "parser/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dialects/dialect.h"
#include "messages/record.h"
#include "parser/matcher.h"
#include "parser/parser_states.h"
#include "text/scanner.h"

namespace solvard {
namespace {

// Logs every call as a word: "reset", "+Rule" for a start, "-Rule" for an end and the token kind's
// name for a build. Keeps its own stack of open rules to notice an end that does not name the
// innermost open rule, and can answer an error when a data table ends.
class RecordingBuilder final : public Builder {
 public:
  // Tokens are accepted without an error, so what this builder adds to a parse's error list comes
  // from EndRule alone.
  std::optional<ParseError> Build(const Token& token) override {
    // Token kinds are logged under their bare names, such as "EOF" or "StepLine". The error texts
    // spell the same kinds "#EOF" and "#StepLine", because those are the names of the matching
    // rule types.
    events.emplace_back(Name(token.Type));
    return std::nullopt;
  }
  // Logs the type the parser names, then pops one entry whatever that type was. The log therefore
  // shows what was asked for, while the stack shows what was really open; the two differ when a
  // parse ends with rules still open.
  std::optional<ParseError> EndRule(RuleType type) override {
    events.push_back("-" + std::string(Name(type)));
    // Has to run before the pop below, while the innermost rule is still on the stack. An end that
    // arrives with nothing open counts as misnamed too.
    if (open_.empty() || open_.back() != type) misnamed_ends.emplace_back(Name(type));
    // The answer depends on the rule that was really open, not on the type passed in. When a read
    // error ends the parse inside a table, the parser sends EndRule for SolvardDocument, yet the
    // innermost open rule is the data table, so the table's error is still reported.
    const RuleType ended = open_.empty() ? RuleTypeNone : open_.back();
    if (!open_.empty()) open_.pop_back();
    if (ended == RuleTypeDataTable) return data_table_error;
    return std::nullopt;
  }
  // Forgets the open rules but keeps the log, so "reset" shows up as a word in it. A failed parse
  // can leave rules on the stack, and without the clear they would make the ends of the next parse
  // look misnamed. Neither events nor misnamed_ends is emptied here; a test that reuses the
  // builder has to do that itself.
  void Reset() override {
    events.push_back("reset");
    open_.clear();
  }
  // The document rule is pushed like the others, so it is the bottom entry of the stack and a
  // complete parse pops it last.
  std::optional<ParseError> StartRule(RuleType type) override {
    events.push_back("+" + std::string(Name(type)));
    open_.push_back(type);
    return std::nullopt;
  }

  // The calls in the order received, one word each; the tests join them with spaces and compare
  // the whole string, so a call too many, too few or out of place fails.
  std::vector<std::string> events;
  // The types passed to ends that did not match the innermost open rule. Stays empty for a parse
  // that reaches the end state.
  std::vector<std::string> misnamed_ends;
  // Set before the parse. It is copied out and not cleared when a data table ends, so a source
  // with two data tables would report it twice; the sources that set it hold one table each. An
  // examples table is a different rule and does not trigger it.
  std::optional<ParseError> data_table_error;

 private:
  // Open rules from outermost to innermost, the innermost last.
  std::vector<RuleType> open_;
};

// Puts the separator between words, not after the last: "a" and "b" with ", " give "a, b", and an
// empty list gives an empty string. The separator is skipped while the output is still empty, so
// an empty first word would leave no trace.
std::string Join(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += separator;
    out += word;
  }
  return out;
}

// What the lines_read of a parse is when the scanner stands at a read error.
constexpr int64_t kAtReadError = -1;

// Everything a test compares after one parse, as plain copies that no longer depend on the
// builder, the parser or the scanner.
struct ParseRun {
  std::string events;  // every builder call, space-separated
  std::string errors;  // every error's text, one per line
  std::vector<std::string> misnamed_ends;
  // How many lines the parser took from the scanner (the end-of-input line included), or
  // kAtReadError: told by what the scanner answers next.
  int64_t lines_read = 0;
};

// Runs one source through a new parser, scanner and matcher. The builder comes from the caller,
// who may have set data_table_error on it; its log is copied whole, so a builder that has already
// logged a parse would show both.
ParseRun RunParse(std::string_view source, RecordingBuilder& builder,
                  bool stop_at_first_error = false) {
  Parser parser = NewParser(builder);
  // With false the parser drops a line that fits no test, records the error and goes on, which is
  // how one source can give several errors.
  parser.StopAtFirstError(stop_at_first_error);
  Scanner scanner = NewScanner(source);
  // Declared before the matcher that is given it, so it is destroyed after the matcher.
  messages::Arena arena;
  // "en" is the language for sources without a language header; a "# language:" line before the
  // feature line can change it during the parse.
  Matcher matcher = NewLanguageMatcher(SolvardDialectsBuildin(), "en", arena);
  std::optional<ParseErrors> errors = parser.Parse(scanner, matcher);
  // Errors start out empty and lines_read at zero; both are filled in below. An empty errors
  // string in the result thus means the parser answered no error list.
  ParseRun run{Join(builder.events, " "), "", builder.misnamed_ends, 0};
  // Must come after the parse: one more scan shows where the parser left the scanner, without the
  // parser having to count lines.
  const ScanResult next = scanner.Scan();
  run.lines_read = next.line ? next.line->LineNumber - 1 : kAtReadError;
  if (errors) {
    // A clean parse answers no list at all, so a list that is present but empty would be a
    // contradiction, and it would look like success in the joined text below.
    EXPECT_FALSE(errors->errors.empty()) << "an error list is never empty";
    std::vector<std::string> texts;
    for (const ParseError& err : errors->errors) texts.push_back(err.Error());
    run.errors = Join(texts, "\n");
  }
  return run;
}

// The plain form for the path and error tables: a new builder that reports no errors of its own,
// and a parser that carries on after an error.
ParseRun RunParse(std::string_view source) {
  RecordingBuilder builder;
  return RunParse(source, builder);
}

// The builder calls between the document's start and its end, for a parse that reaches the end
// state: the words in between "reset +SolvardDocument" and "-SolvardDocument".
std::string InnerEvents(const ParseRun& run) {
  // The trailing space here and the leading space in the tail belong to the frame, so the
  // remaining words have no space at either end. "reset +SolvardDocument EOF -SolvardDocument"
  // comes out as "EOF".
  constexpr std::string_view kHead = "reset +SolvardDocument ";
  constexpr std::string_view kTail = " -SolvardDocument";
  // A view into the run's own string, trimmed at both ends without copying; the answer is copied
  // into a new string, so it does not depend on the run staying alive.
  std::string_view events = run.events;
  // A log without the frame is answered with a marker in front, so the caller's comparison fails
  // and prints the full log instead of a wrongly cut one.
  if (!events.starts_with(kHead) || !events.ends_with(kTail)) return "unframed: " + run.events;
  events.remove_prefix(kHead.size());
  events.remove_suffix(kTail.size());
  return std::string(events);
}

// A line one byte over the scanner's limit, with its line feed.
std::string TooLongLine() { return std::string(kMaxLineSize, 'x') + "\n"; }

// One run of the driver: the source, whether the first error stops it, where the builder reports
// an error when a data table ends, and everything the run shows.
struct DriverCase {
  // Shown when an expectation fails, to tell which row of the table it was.
  const char* name;
  // A std::string and not a plain literal, because the read error rows append or insert
  // TooLongLine().
  std::string source;
  bool stop_at_first_error;
  // The position the builder's table error carries, or no value for a builder that accepts every
  // table. The text of the error is the same in each row and is added by the loop.
  std::optional<TokenLocation> table_error_at;
  // The complete log with "reset" and the document's start and end, unlike the path table, since
  // many of these parses do not close their rules in order.
  std::string events;
  // The error texts in the order the parser lists them, one per line; empty when the parse must
  // answer no error list.
  std::string errors;
  // Includes the end-of-input line, so a source of three lines read to the end gives 4, and an
  // empty source gives 1.
  int64_t lines_read;
  // Holds "SolvardDocument" where the parse ends early. For tags cut off by the end of input, the
  // document, Feature, ScenarioDefinition and Tags are open; the parser's single last end names
  // the document but meets Tags, which is what gets recorded.
  std::vector<std::string> misnamed_ends;
};

// Covers what a parse does besides following the grammar: dropping lines, stopping, ordering
// errors, reading ahead and closing the document. The four expectations belong together, because
// the same error text can go with a different number of lines read or a different set of closed
// rules.
TEST(ParserDriver, Runs) {
  const DriverCase cases[] = {
      {"an empty source ends at once",
       "",
       false,
       std::nullopt,
       "reset +SolvardDocument EOF -SolvardDocument",
       "",
       1,
       {}},
      {"ends, then starts, then the token; nothing read after the end of input",
       "Feature: F\n  Scenario: S\n    Given x\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine +Step StepLine -Step -Scenario "
       "-ScenarioDefinition -Feature EOF -SolvardDocument",
       "",
       4,
       {}},
      {"a line that fits no test is dropped",
       "hello",
       false,
       std::nullopt,
       "reset +SolvardDocument EOF -SolvardDocument",
       "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got 'hello'",
       2,
       {}},
      {"the error quotes the line with its indentation",
       "  hello\n",
       false,
       std::nullopt,
       "reset +SolvardDocument EOF -SolvardDocument",
       "(1:3): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
       "'  hello'",
       2,
       {}},
      {"an unsupported language header still takes the transition",
       "# language: xx-none\nFeature: F\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader Language FeatureLine -FeatureHeader "
       "-Feature EOF -SolvardDocument",
       "(1:1): Language not supported: xx-none",
       3,
       {}},
      {"errors keep the order found",
       "hello\n# language: xx\nworld\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader Language -SolvardDocument",
       "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got 'hello'\n"
       "(2:1): Language not supported: xx\n"
       "(3:1): expected: #TagLine, #FeatureLine, #Comment, #Empty, got 'world'\n"
       "(4:0): unexpected end of file, expected: #TagLine, #FeatureLine, #Comment, #Empty",
       4,
       {"SolvardDocument"}},
      {"stopping at the first error a state answers",
       "Feature: F\nBackground:\n# c\nhello\nworld\n",
       true,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader +Background "
       "BackgroundLine Comment -SolvardDocument",
       "(4:1): expected: #EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty, "
       "got 'hello'",
       4,
       {"SolvardDocument"}},
      {"builder errors never stop the parse",
       "Feature: F\nBackground:\nGiven a\n| a |\n| b | c |\nThen b\nhello\nworld\n",
       true,
       TokenLocation{4, 1},
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader +Background "
       "BackgroundLine +Step StepLine +DataTable TableRow TableRow -DataTable -Step +Step "
       "StepLine -SolvardDocument",
       "(4:1): inconsistent cell count within the table\n"
       "(7:1): expected: #EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, "
       "#ScenarioLine, #RuleLine, #Comment, #Empty, got 'hello'",
       7,
       {"SolvardDocument"}},
      {"a table's error follows the error of a line dropped inside the table",
       "Feature: F\nScenario: S\nGiven a\n| a |\nhello\n| b | c |\nThen b\n",
       false,
       TokenLocation{6, 1},
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine +Step StepLine +DataTable TableRow TableRow "
       "-DataTable -Step +Step StepLine -Step -Scenario -ScenarioDefinition -Feature EOF "
       "-SolvardDocument",
       "(5:1): expected: #EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
       "#RuleLine, #Comment, #Empty, got 'hello'\n"
       "(6:1): inconsistent cell count within the table",
       8,
       {}},
      {"a table's error follows a read error that ends the parse inside the table",
       "Feature: F\nScenario: S\nGiven a\n| a |\n| b | c |\n" + TooLongLine(),
       false,
       TokenLocation{5, 1},
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine +Step StepLine +DataTable TableRow TableRow "
       "-SolvardDocument",
       std::string(kLineTooLongError) + "\n(5:1): inconsistent cell count within the table",
       kAtReadError,
       {"SolvardDocument"}},
      {"a read error ends the parse at once, without a position",
       "Feature: F\n\n" + TooLongLine() + "Scenario: S\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine Empty -SolvardDocument",
       std::string(kLineTooLongError),
       kAtReadError,
       {"SolvardDocument"}},
      {"an examples line after tags opens an examples block; lines read ahead are handed on",
       "Feature: F\nScenario: S\n@a\n\n# c\n@b\nExamples: E\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine +ExamplesDefinition +Tags TagLine Empty "
       "Comment TagLine -Tags +Examples ExamplesLine -Examples -ExamplesDefinition -Scenario "
       "-ScenarioDefinition -Feature EOF -SolvardDocument",
       "",
       8,
       {}},
      {"any other line after tags opens a scenario",
       "Feature: F\nScenario: S\n@a\n\n# c\n@b\nScenario: T\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine -Scenario -ScenarioDefinition "
       "+ScenarioDefinition +Tags TagLine Empty Comment TagLine -Tags +Scenario ScenarioLine "
       "-Scenario -ScenarioDefinition -Feature EOF -SolvardDocument",
       "",
       8,
       {}},
      {"the end of input after tags leaves the document open; the final end closes the innermost "
       "rule only",
       "Feature: F\nScenario: S\n@a\n\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine -Scenario -ScenarioDefinition "
       "+ScenarioDefinition +Tags TagLine Empty -SolvardDocument",
       "(5:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty",
       5,
       {"SolvardDocument"}},
      {"a read error while looking ahead answers no and ends the parse",
       "Feature: F\nScenario: S\n@a\n# c\n" + TooLongLine() + "Examples:\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader "
       "+ScenarioDefinition +Scenario ScenarioLine -Scenario -ScenarioDefinition "
       "+ScenarioDefinition +Tags TagLine Comment -SolvardDocument",
       std::string(kLineTooLongError),
       kAtReadError,
       {"SolvardDocument"}},
      {"tags after a background never look ahead",
       "Feature: F\nBackground:\nGiven a\n@t\nExamples:\n",
       false,
       std::nullopt,
       "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader +Background "
       "BackgroundLine +Step StepLine -Step -Background +ScenarioDefinition +Tags TagLine "
       "-SolvardDocument",
       "(5:1): expected: #TagLine, #ScenarioLine, #Comment, #Empty, got 'Examples:'\n"
       "(6:0): unexpected end of file, expected: #TagLine, #ScenarioLine, #Comment, #Empty",
       6,
       {"SolvardDocument"}},
  };
  // Each row gets its own builder, and the checks are expectations rather than assertions, so one
  // failing row does not hide the rows after it.
  for (const DriverCase& c : cases) {
    RecordingBuilder builder;
    // Has to be set before the parse, since the builder hands it out while the parser is running.
    if (c.table_error_at)
      builder.data_table_error =
          ParseError{"inconsistent cell count within the table", *c.table_error_at};
    const ParseRun run = RunParse(c.source, builder, c.stop_at_first_error);
    EXPECT_EQ(run.events, c.events) << c.name;
    EXPECT_EQ(run.errors, c.errors) << c.name;
    EXPECT_EQ(run.lines_read, c.lines_read) << c.name;
    EXPECT_EQ(run.misnamed_ends, c.misnamed_ends) << c.name;
  }
}

// Shares one parser, builder and matcher between two parses, where RunParse makes new ones each
// time. What is checked is that errors, open rules and the chosen language of the first source do
// not reach the second.
TEST(ParserDriver, EachParseStartsAfresh) {
  RecordingBuilder builder;
  Parser parser = NewParser(builder);
  messages::Arena arena;
  Matcher matcher = NewLanguageMatcher(SolvardDialectsBuildin(), "en", arena);
  // After the header, "hello" fits no test and neither does the end of input, so this parse fails
  // with Feature and FeatureHeader still open and the language set by the header.
  Scanner first = NewScanner("# language: fr\nhello\n");
  // An assertion, because without a failed first parse there would be no leftovers for the second
  // one to get rid of.
  ASSERT_TRUE(parser.Parse(first, matcher).has_value());
  // Reset leaves the log alone, so the words of the first parse are dropped here; the comparison
  // below then covers the second parse only.
  builder.events.clear();
  Scanner second = NewScanner("Feature: F\n");
  // The second source has no language header, so its feature line has to be matched in the
  // matcher's default and not in the language of the first source. The missing error list also
  // shows that the earlier errors were not kept.
  EXPECT_FALSE(parser.Parse(second, matcher).has_value()) << "the default language is back";
  // The leading "reset" shows that the parser resets the builder itself at the start of a parse;
  // the test does not call Reset.
  EXPECT_EQ(
      Join(builder.events, " "),
      "reset +SolvardDocument +Feature +FeatureHeader FeatureLine -FeatureHeader -Feature EOF "
      "-SolvardDocument");
}

// Sources that reach the end state, with the builder calls between the document's start and end.
struct PathCase {
  // Names the route through the grammar, and is printed when the row fails.
  const char* name;
  // A plain literal is enough, as none of these sources needs an overlong line.
  const char* source;
  // Written without the frame that InnerEvents takes off. "EOF" is part of it, because the
  // end-of-input token is built before the document ends.
  const char* events;
};

// Within a line's words, ends come first, then starts, then the token. An empty line inside a
// description is built as "Other", while one after a comment is "Empty" because the comment has
// closed the description. Inside a doc string, lines are "Other" until the separator that opened
// it returns, so a line of three double quotes is plain text between backtick separators. Comments
// and empty lines after the closing separator still come before "-DocString", as the rule stays
// open until a line of another kind follows.
const PathCase kPaths[] = {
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

// Sends each source through a complete parse. Reaching the end state is checked through the frame:
// InnerEvents answers an "unframed" string, which matches no row, if the document was not started
// or ended as expected.
TEST(ParserPaths, BuilderCallsOfEachPath) {
  for (const PathCase& c : kPaths) {
    const ParseRun run = RunParse(c.source);
    EXPECT_EQ(InnerEvents(run), c.events) << c.name;
    // No error may be hidden behind a matching log, since a dropped line leaves no word in it.
    EXPECT_EQ(run.errors, "") << c.name;
    // On these paths each end has to name the innermost open rule, down to the document itself.
    EXPECT_TRUE(run.misnamed_ends.empty()) << c.name;
  }
}

// Sources that meet an error in one state each, with every error they give.
struct ErrorCase {
  // Serves as a label in the failure message. The parser is not asked which state it is in, so a
  // renumbered table has to be matched here by hand.
  int state;
  // Its opening lines bring the parser to the state, and a later line or the end of input is what
  // does not fit.
  const char* source;
  // The full text of the errors, including those met after the first, since the parse goes on
  // after a dropped line.
  const char* errors;
};

const ErrorCase kErrors[] = {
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

// Compares the whole error text, so the row also pins the order of the expected kinds and the
// absence of further errors.
TEST(ParserErrors, ExpectedListOfEachState) {
  for (const ErrorCase& c : kErrors) {
    EXPECT_EQ(RunParse(c.source).errors, c.errors) << "state " << c.state;
  }
}

// The expected list of each state names its tested kinds in test order, each once.
TEST(ParserTable, ExpectedListsFollowTheTests) {
  // Goes through the table itself without parsing, so it reaches states that have no row among the
  // error cases.
  for (const ParserState& state : ParserStates()) {
    std::vector<std::string> names;
    for (const StateTest& test : state.tests()) {
      // The token kind is turned into its rule type first, because that name carries the "#" used
      // in the expected lists.
      const std::string name(Name(ToRuleType(test.token)));
      // States with the lookahead test the tag line twice, but the list is to name "#TagLine"
      // once. Searching the vector keeps the order of first appearance, which a sorted set would
      // lose.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    EXPECT_EQ(state.expected(), Join(names, ", ")) << "state " << state.number();
  }
}

// The lookahead is asked in the scenario and examples states only, on a tag line, and is always
// followed by the plain tag-line test; no other kind is tested twice, since a second test of the
// same kind could never hold.
TEST(ParserTable, LookaheadOnlyOnScenarioTagLinesAndAlwaysWithAFallback) {
  // Collects a state's number once per lookahead test, so a state with two of them would appear
  // twice and fail the comparison at the end.
  std::vector<int64_t> with_lookahead;
  for (const ParserState& state : ParserStates()) {
    const auto tests = state.tests();
    for (size_t i = 0; i < tests.size(); ++i) {
      // Compares each test with those before it, so every pair within a state is looked at once.
      for (size_t j = 0; j < i; ++j) {
        // The one repetition allowed is a test placed directly after a lookahead test. When the
        // lookahead answers no, the same line still needs a plain test to take it into a
        // scenario's tags.
        const bool fallback = j + 1 == i && tests[j].examples_lookahead;
        EXPECT_TRUE(tests[j].token != tests[i].token || fallback)
            << "state " << state.number() << " tests " << Name(tests[i].token) << " twice";
      }
      // The checks below concern the lookahead tests alone; the others have been handled by the
      // pair check above.
      if (!tests[i].examples_lookahead) continue;
      with_lookahead.push_back(state.number());
      EXPECT_EQ(tests[i].token, TokenTypeTagLine) << "state " << state.number();
      // An assertion and not an expectation, because the next two lines read the element after
      // this one.
      ASSERT_LT(i + 1, tests.size()) << "state " << state.number();
      EXPECT_EQ(tests[i + 1].token, TokenTypeTagLine) << "state " << state.number();
      // The fallback must hold without a further condition, or a tag line could be left with no
      // test that accepts it.
      EXPECT_FALSE(tests[i + 1].examples_lookahead) << "state " << state.number();
    }
  }
  // Relies on the states being listed in ascending order. Rule headers (22 to 24) and rule
  // backgrounds (25 to 29) are absent, since tags there cannot belong to examples; so are 30 and
  // 36, which are already inside tags. State 43, after a scenario's doc string has closed, is
  // present, while 42, inside it, is not.
  EXPECT_EQ(with_lookahead, (std::vector<int64_t>{12, 13, 14, 15, 16, 18, 19, 20, 21, 31,
                                                  32, 33, 34, 35, 37, 38, 39, 40, 43, 47}));
}

// Checks where the tests lead, in both directions, and pins the states in which input must not
// end.
TEST(ParserTable, OnlyTheEndOfInputLeadsToTheEndState) {
  std::vector<int64_t> without_end_of_input;
  for (const ParserState& state : ParserStates()) {
    bool tests_end_of_input = false;
    for (const StateTest& test : state.tests()) {
      // Compares two truth values, so it fails both when the end of input leads to an ordinary
      // state and when another token leads to the end state.
      EXPECT_EQ(test.token == TokenTypeEOF, test.next == kEndState) << "state " << state.number();
      tests_end_of_input |= test.token == TokenTypeEOF;
      // The two sides are opposites for a sound table: the lookup answers null exactly when the
      // target is the end state. A target that is neither the end state nor in the table fails
      // here.
      EXPECT_NE(FindState(test.next) == nullptr, test.next != kEndState)
          << "state " << state.number();
    }
    // In such a state the end of input is an error, reported as "unexpected end of file".
    if (!tests_end_of_input) without_end_of_input.push_back(state.number());
  }
  // Among them are state 1 after a language header, 30 and 36 inside tags, and 42, 44, 46 and 48
  // inside an open doc string. What they share is that something begun there still needs a later
  // line to complete it.
  EXPECT_EQ(without_end_of_input, (std::vector<int64_t>{1, 2, 11, 17, 30, 36, 42, 44, 46, 48}));
}

TEST(ParserTable, FindsStatesByNumber) {
  // The table has no entry for the end state, so the states in it are one fewer than the state
  // numbers in use.
  EXPECT_EQ(ParserStates().size(), 49u);
  // One number below the range, one just past it, and the end state, which lies in the range but
  // has no entry. The braces around -1 give it the same type as the two constants, which a loop
  // over a braced list needs.
  for (int64_t number : {int64_t{-1}, kEndState, kStateCount})
    EXPECT_EQ(FindState(number), nullptr);
  for (int64_t number = 0; number < kStateCount; ++number) {
    // Skipped because its lookup is null, as checked above, and the assertion below would end the
    // test there.
    if (number == kEndState) continue;
    // Has to be an assertion, since the next line reads through the pointer.
    ASSERT_NE(FindState(number), nullptr) << number;
    EXPECT_EQ(FindState(number)->number(), number);
  }
}

// Walks the table from the start state, keeping the rules open below the document: every test
// must end exactly the innermost open rules it names, and every way into a state must leave the
// same rules open. The rules open inside rules and doc strings are checked against their list.
TEST(ParserTable, EveryTestKeepsTheOpenRulesConsistent) {
  // Maps a state's number to the rules open in it, outermost first, as found on the first way into
  // it. It doubles as the record of states already met. The start state has an empty list because
  // the document rule is left out.
  std::map<int64_t, std::vector<RuleType>> open{{kStartState, {}}};
  // States met but not yet followed. A number is added when its state is first met, so each is
  // followed once and the walk ends even though the grammar has loops, such as a table row after a
  // table row.
  std::vector<int64_t> pending{kStartState};
  while (!pending.empty()) {
    const int64_t number = pending.back();
    pending.pop_back();
    // The lookup is not checked for null here: the end state is kept out of pending, and
    // OnlyTheEndOfInputLeadsToTheEndState checks that the other targets exist.
    for (const StateTest& test : FindState(number)->tests()) {
      // A copy, because each test starts from the rules of this state and must not see what an
      // earlier test ended or started.
      std::vector<RuleType> rules = open[number];
      // Ended rules are listed from the innermost outwards, the order in which the builder is told
      // of them.
      for (RuleType ended : test.ended) {
        // Stops the test before back() and pop_back() could be called on an empty vector, which is
        // undefined.
        ASSERT_FALSE(rules.empty()) << "state " << number;
        EXPECT_EQ(rules.back(), ended) << "state " << number;
        rules.pop_back();
      }
      // Comes after the ends, as in the parser. With Feature, Rule, Background, Step and DocString
      // open, a scenario line ends the last three and starts ScenarioDefinition and Scenario,
      // leaving Feature, Rule, ScenarioDefinition and Scenario.
      rules.insert(rules.end(), test.started.begin(), test.started.end());
      // For a state met before, emplace changes nothing and answers the entry already there, so
      // the next line compares this way in with the first one. For a new state the entry is the
      // list just built, and the comparison holds trivially.
      const auto [known, is_new] = open.emplace(test.next, rules);
      EXPECT_EQ(known->second, rules) << "state " << number << " to " << test.next;
      // The end state gets an entry in the map but is not followed, having no tests of its own.
      if (is_new && test.next != kEndState) pending.push_back(test.next);
    }
  }
  // The 49 states of the table and the end state. The count has to be taken before the lookups
  // below, because operator[] on a map adds an entry for a missing key.
  EXPECT_EQ(open.size(), 50u) << "every state is reached";
  // The end of input must close everything below the document, whichever state it is met in. From
  // state 40 that is seven rules, from ExamplesTable out to Feature.
  EXPECT_TRUE(open[kEndState].empty());

  // The three lists that the expected ones are built on, outermost rule first, matching the order
  // in the map.
  const std::vector<RuleType> rule_header{RuleTypeFeature, RuleTypeRule, RuleTypeRuleHeader};
  const std::vector<RuleType> rule_background{RuleTypeFeature, RuleTypeRule, RuleTypeBackground};
  const std::vector<RuleType> rule_scenario{RuleTypeFeature, RuleTypeRule,
                                            RuleTypeScenarioDefinition, RuleTypeScenario};
  // Takes the list by value and extends the copy, so the shared lists stay as they are between
  // uses.
  const auto with = [](std::vector<RuleType> rules, std::initializer_list<RuleType> more) {
    rules.insert(rules.end(), more);
    return rules;
  };
  // The walk alone shows that the ways into a state agree with each other; a list written out by
  // hand also shows that they agree on the right rules. Lower state numbers are left to the walk.
  // States 42 and 43 expect the same rules, as do 44 and 45, 46 and 47, and 48 and 49: the closing
  // separator of a doc string does not end the DocString rule.
  const std::map<int64_t, std::vector<RuleType>> listed{
      {22, rule_header},
      {23, with(rule_header, {RuleTypeDescription})},
      {24, rule_header},
      {25, rule_background},
      {26, with(rule_background, {RuleTypeDescription})},
      {27, rule_background},
      {28, with(rule_background, {RuleTypeStep})},
      {29, with(rule_background, {RuleTypeStep, RuleTypeDataTable})},
      {30, {RuleTypeFeature, RuleTypeRule, RuleTypeScenarioDefinition, RuleTypeTags}},
      {31, rule_scenario},
      {32, with(rule_scenario, {RuleTypeDescription})},
      {33, rule_scenario},
      {34, with(rule_scenario, {RuleTypeStep})},
      {35, with(rule_scenario, {RuleTypeStep, RuleTypeDataTable})},
      {36, with(rule_scenario, {RuleTypeExamplesDefinition, RuleTypeTags})},
      {37, with(rule_scenario, {RuleTypeExamplesDefinition, RuleTypeExamples})},
      {38,
       with(rule_scenario, {RuleTypeExamplesDefinition, RuleTypeExamples, RuleTypeDescription})},
      {39, with(rule_scenario, {RuleTypeExamplesDefinition, RuleTypeExamples})},
      {40,
       with(rule_scenario, {RuleTypeExamplesDefinition, RuleTypeExamples, RuleTypeExamplesTable})},
      {42, with(rule_scenario, {RuleTypeStep, RuleTypeDocString})},
      {43, with(rule_scenario, {RuleTypeStep, RuleTypeDocString})},
      {44, with(rule_background, {RuleTypeStep, RuleTypeDocString})},
      {45, with(rule_background, {RuleTypeStep, RuleTypeDocString})},
      {46,
       {RuleTypeFeature, RuleTypeScenarioDefinition, RuleTypeScenario, RuleTypeStep,
        RuleTypeDocString}},
      {47,
       {RuleTypeFeature, RuleTypeScenarioDefinition, RuleTypeScenario, RuleTypeStep,
        RuleTypeDocString}},
      {48, {RuleTypeFeature, RuleTypeBackground, RuleTypeStep, RuleTypeDocString}},
      {49, {RuleTypeFeature, RuleTypeBackground, RuleTypeStep, RuleTypeDocString}},
  };
  // A listed state that the walk had not reached would give a new, empty list here and fail, since
  // none of the listed ones is empty.
  for (const auto& [number, rules] : listed) EXPECT_EQ(open[number], rules) << "state " << number;
}

}  // namespace
}  // namespace solvard
