// Tests of the pickle compiler: the walk, steps and arguments, example values, sharing and ids.
#include "pickles/pickles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "parser/parse.h"
#include "pickles/pickle_id.h"

namespace solvard {
namespace {

using messages::Arena;
using messages::List;
using messages::Location;
using messages::Pickle;
using messages::Pickle_PickleStep;
using messages::Text;
using Document = messages::SolvardDocument;
using Feature = messages::SolvardDocument_Feature;
using FeatureChild = messages::SolvardDocument_Feature_FeatureChild;
using RuleChild = messages::SolvardDocument_Feature_FeatureChild_RuleChild;
using Rule = messages::SolvardDocument_Feature_FeatureChild_Rule;
using Scenario = messages::SolvardDocument_Feature_Scenario;
using Examples = messages::SolvardDocument_Feature_Scenario_Examples;
using Step = messages::SolvardDocument_Feature_Step;
using TableRow = messages::SolvardDocument_Feature_TableRow;
using TableCell = messages::SolvardDocument_Feature_TableRow_TableCell;

// --- Compact dumps of pickles -------------------------------------------------------------------

std::string dumpLocation(const Location* location) {
  // Documents built by hand can lack a location, and a missing one becomes the word "null" here,
  // so the expected strings can show that a null was passed through.
  if (location == nullptr) return "null";
  return std::to_string(location->line) + ":" + std::to_string(location->column);
}

// An absent list gives "-" while a present but empty one gives an empty string, so the two stay
// apart in the dumps. The comma test on out works because dumpLocation never returns an empty
// string.
std::string dumpLocations(const List<Location*>& locations) {
  if (!locations.present()) return "-";
  std::string out;
  for (const Location* location : locations) {
    if (!out.empty()) out += ",";
    out += dumpLocation(location);
  }
  return out;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// {doc(line:column) "content type" "content"} or {table [cell(l:c) ...] ...}.
std::string dumpArgument(const messages::PickleStepArgument* argument) {
  // A step without an argument adds nothing after its locations, so "nothing"(8:10) in an expected
  // string also states that the argument is null.
  if (argument == nullptr) return "";
  if (const auto* doc = messages::GetDocString(argument))
    return "{doc(" + dumpLocation(doc->location) + ") " + quoted(doc->contentType) + " " +
           quoted(doc->content) + "}";
  // An argument that is neither a doc string nor a table prints as {none}, which keeps it apart
  // from a null argument.
  const auto* table = messages::GetDataTable(argument);
  if (table == nullptr) return "{none}";
  std::string out = "{table";
  if (!table->rows.present()) out += " rows-";
  for (const auto* row : table->rows) {
    // The dash marks an absent cell list. A row whose list is present but empty prints as plain
    // [], the form that the test of a lone "|" row expects.
    out += row->cells.present() ? " [" : " -[";
    for (size_t i = 0; i < row->cells.size(); ++i) {
      if (i > 0) out += " ";
      out += std::string(row->cells[i]->value) + "(" + dumpLocation(row->cells[i]->location) + ")";
    }
    out += "]";
  }
  return out + "}";
}

std::string dumpStep(const Pickle_PickleStep* step) {
  return quoted(step->text) + "(" + dumpLocations(step->locations) + ")" +
         dumpArgument(step->argument);
}

// name [locations] tags[@t(l:c) ...] steps["text"(l:c,...){argument} ...]; an absent list shows
// as "-" in place of its brackets.
std::string dumpPickle(const Pickle& pickle) {
  // An unnamed pickle's dump starts with a space, which is why several expected strings below
  // begin with " [".
  std::string out = std::string(pickle.name) + " [" + dumpLocations(pickle.locations) + "] tags";
  // The dash goes in front of the brackets: absent tags print as tags-[] and present, empty ones
  // as tags[]. Steps follow the same pattern further down.
  if (!pickle.tags.present()) out += "-";
  out += "[";
  for (size_t i = 0; i < pickle.tags.size(); ++i) {
    if (i > 0) out += " ";
    out += std::string(pickle.tags[i]->name) + "(" + dumpLocation(pickle.tags[i]->location) + ")";
  }
  out += "] steps";
  if (!pickle.steps.present()) out += "-";
  out += "[";
  for (size_t i = 0; i < pickle.steps.size(); ++i) {
    if (i > 0) out += " ";
    out += dumpStep(pickle.steps[i]);
  }
  return out + "]";
}

// What one compilation handed out: each pickle's dump, id, uri and language, and the error.
struct Compiled {
  // The four lists grow together, one entry per callback, so the same index in each means the same
  // pickle.
  std::vector<std::string> pickles;
  std::vector<std::string> ids;
  std::vector<std::string> uris;
  std::vector<std::string> languages;
  // Empty when the compilation succeeded. Pickles handed out before a failure stay in the lists
  // beside the error.
  std::optional<std::string> error;
};

// Runs Pickles and turns each pickle into owned strings inside the callback, so the result holds
// no pointers into the arena and can outlive it. The error is stored after the last callback, when
// Pickles returns.
Compiled compileDocument(const Document* document, std::string_view source, Arena& arena,
                         Text uri = "features/a.feature") {
  Compiled out;
  out.error = Pickles(document, uri, source, arena, [&](Pickle* pickle) {
    out.pickles.push_back(dumpPickle(*pickle));
    out.ids.emplace_back(pickle->id);
    out.uris.emplace_back(pickle->uri);
    out.languages.emplace_back(pickle->language);
  });
  return out;
}

// Parses source (which must parse cleanly) and compiles it.
Compiled compileSource(std::string_view source, Text uri = "features/a.feature") {
  // The arena dies when this function returns. That is fine because compileDocument hands back
  // copies.
  Arena arena;
  ParseResult parsed = ParseSolvardDocumentForLanguage(source, "en", arena);
  // EXPECT is used because ASSERT needs a function returning void. The message operands are
  // evaluated only when the check fails, so errors is not dereferenced while it is empty.
  EXPECT_FALSE(parsed.errors.has_value()) << parsed.errors->Error() << "\nin:\n" << source;
  return compileDocument(parsed.document, source, arena, uri);
}

// --- The walk over documents --------------------------------------------------------------------

struct WalkCase {
  // Names the case in the trace of a failed check, since the cases share one loop.
  const char* what;
  const char* source;
  // The expected dumps in the order the pickles are handed out; an empty list means that the
  // source compiles to no pickle.
  std::vector<std::string> pickles;
};

// The cases fix which steps and tags reach a pickle. Feature background steps come first, then
// those of the rule, then the scenario's own: "In R1" gets fb, rb, x, while "In R2" gets only fb,
// y. Tags run from feature to scenario to examples block and are not merged, so a tag on two
// levels appears twice. Background steps are taken only when the scenario has steps itself.
TEST(PicklesTest, CompilesDocumentsInOrder) {
  // To read a dump, take "Pay 5" of the two examples blocks. [6:3,11:7] is the outline's location
  // followed by that of its table row. Its own step is at (7:10,11:7): "When " starts at column 5
  // and has five characters, giving 10, and the row's location follows. The background step
  // carries one location, because it does not depend on the row.
  const WalkCase cases[] = {
      {"empty source", "", {}},
      {"comments only", "# just a comment\n", {}},
      {"feature without children", "Feature: F\n", {}},
      {"background steps come first, one location",
       "Feature: F\n"
       "  Background:\n"
       "    Given b1\n"
       "    And b2\n"
       "  Scenario: S\n"
       "    When s1\n",
       {R"(S [5:3] tags[] steps["b1"(3:11) "b2"(4:9) "s1"(6:10)])"}},
      {"a scenario without steps takes no background steps",
       "Feature: F\n"
       "  Background:\n"
       "    Given b\n"
       "  @t\n"
       "  Scenario: Empty\n",
       {R"(Empty [5:3] tags[@t(4:3)] steps[])"}},
      {"one background, two scenarios",
       "Feature: F\n"
       "  Background:\n"
       "    Given b1\n"
       "    And b2\n"
       "    And b3\n"
       "  Scenario: One\n"
       "    Then x\n"
       "  Scenario: Two\n"
       "    Then y\n",
       {R"(One [6:3] tags[] steps["b1"(3:11) "b2"(4:9) "b3"(5:9) "x"(7:10)])",
        R"(Two [8:3] tags[] steps["b1"(3:11) "b2"(4:9) "b3"(5:9) "y"(9:10)])"}},
      {"rule backgrounds stay inside their rule",
       "@f\n"
       "Feature: F\n"
       "  Background:\n"
       "    Given fb\n"
       "  Rule: R1\n"
       "    Background:\n"
       "      Given rb\n"
       "    @s\n"
       "    Scenario: In R1\n"
       "      Then x\n"
       "  Rule: R2\n"
       "    Scenario: In R2\n"
       "      Then y\n"
       "  Scenario: After rules\n"
       "    Then z\n",
       {R"(In R1 [9:5] tags[@f(1:1) @s(8:5)] steps["fb"(4:11) "rb"(7:13) "x"(10:12)])",
        R"(In R2 [12:5] tags[@f(1:1)] steps["fb"(4:11) "y"(13:12)])",
        R"(After rules [14:3] tags[@f(1:1)] steps["fb"(4:11) "z"(15:10)])"}},
      {"a rule without children yields nothing",
       "Feature: F\n"
       "  Rule: Empty\n"
       "  Scenario: S\n"
       "    Given x\n",
       {R"(S [3:3] tags[] steps["x"(4:11)])"}},
      {"the same tag on two levels is listed twice",
       "@a\n"
       "Feature: F\n"
       "  @a\n"
       "  Scenario: S\n"
       "    Given x\n",
       {R"(S [4:3] tags[@a(1:1) @a(3:3)] steps["x"(5:11)])"}},
      {"examples without a table, or with a header only, yield nothing",
       "Feature: F\n"
       "  Scenario Outline: O\n"
       "    Given <a>\n"
       "    Examples: none\n"
       "    Examples: header only\n"
       "      | a |\n",
       {}},
      {"two examples blocks with their own tags",
       "@t1\n"
       "Feature: F\n"
       "  Background:\n"
       "    Given bg\n"
       "  @t2\n"
       "  Scenario Outline: Pay <amount>\n"
       "    When I pay <amount>\n"
       "    @t3\n"
       "    Examples: first\n"
       "      | amount |\n"
       "      | 5      |\n"
       "      | 6      |\n"
       "    @t4\n"
       "    Examples: second\n"
       "      | amount |\n"
       "      | 7      |\n",
       {R"(Pay 5 [6:3,11:7] tags[@t1(1:1) @t2(5:3) @t3(8:5)] steps["bg"(4:11) "I pay 5"(7:10,11:7)])",
        R"(Pay 6 [6:3,12:7] tags[@t1(1:1) @t2(5:3) @t3(8:5)] steps["bg"(4:11) "I pay 6"(7:10,12:7)])",
        R"(Pay 7 [6:3,16:7] tags[@t1(1:1) @t2(5:3) @t4(13:5)] steps["bg"(4:11) "I pay 7"(7:10,16:7)])"}},
      {"each examples block, and each outline, fills in from its own header",
       "Feature: F\n"
       "  Scenario Outline: A <x> <y>\n"
       "    Given <x> <y> <zz>\n"
       "    Examples:\n"
       "      | x | y |\n"
       "      | 1 | 2 |\n"
       "    Examples:\n"
       "      | y | zz | x |\n"
       "      | 3 | 4  | 5 |\n"
       "  Scenario Outline: B <x>\n"
       "    Given <x> <zz>\n"
       "    Examples:\n"
       "      | zz |\n"
       "      | 6  |\n",
       {R"(A 1 2 [2:3,6:7] tags[] steps["1 2 <zz>"(3:11,6:7)])",
        R"(A 5 3 [2:3,9:7] tags[] steps["5 3 4"(3:11,9:7)])",
        R"(B <x> [10:3,14:7] tags[] steps["<x> 6"(11:11,14:7)])"}},
      {"an outline without steps: one pickle per row, present empty steps",
       "Feature: F\n"
       "  Background:\n"
       "    Given bg\n"
       "  Scenario Outline: Row <n>\n"
       "    Examples:\n"
       "      | n |\n"
       "      | 1 |\n"
       "      | 2 |\n",
       {R"(Row 1 [4:3,7:7] tags[] steps[])", R"(Row 2 [4:3,8:7] tags[] steps[])"}},
      {"a plain scenario keeps its placeholders; the keyword does not decide",
       "Feature: F\n"
       "  Background:\n"
       "    Given a <amount>\n"
       "  Scenario Outline: Pay <amount>\n"
       "    Given b <amount>\n"
       "  Scenario: Pay <amount>\n"
       "    Given c <amount>\n"
       "    Examples:\n"
       "      | amount |\n"
       "      | 5      |\n",
       {R"(Pay <amount> [4:3] tags[] steps["a <amount>"(3:11) "b <amount>"(5:11)])",
        R"(Pay 5 [6:3,10:7] tags[] steps["a <amount>"(3:11) "c 5"(7:11,10:7)])"}},
      {"arguments: data table and doc string, filled in; tags are not",
       "Feature: F\n"
       "  @<x>\n"
       "  Scenario Outline: O\n"
       "    Given a table\n"
       "      | <amount> | fixed   |\n"
       "      | <x>      | <x><x> |\n"
       "    And a doc string\n"
       "      ```<type>\n"
       "      pay <amount>\n"
       "      ```\n"
       "    Examples:\n"
       "      | amount | type | x |\n"
       "      | 5      | json | y |\n",
       {R"(O [3:3,13:7] tags[@<x>(2:3)] steps["a table"(4:11,13:7){table [5(5:9) fixed(5:20)] [y(6:9) yy(6:20)]})"
        R"( "a doc string"(7:9,13:7){doc(8:7) "json" "pay 5"}])"}},
      {"a doc string keeps no delimiter; a step without argument has none",
       "Feature: F\n"
       "  Scenario: S\n"
       "    Given text\n"
       "      \"\"\"\n"
       "      line 1\n"
       "      line 2\n"
       "      \"\"\"\n"
       "    Then nothing\n",
       {R"(S [2:3] tags[] steps["text"(3:11){doc(4:7) "" "line 1)"
        "\n"
        R"(line 2"} "nothing"(8:10)])"}},
      {"a data table row without cells",
       "Feature: F\n"
       "  Scenario: S\n"
       "    Given rows\n"
       "      |\n",
       {R"(S [2:3] tags[] steps["rows"(3:11){table []}])"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    Compiled compiled = compileSource(c.source);
    // As with other gtest messages, *compiled.error is evaluated only if the check fails, that is,
    // only when there is an error to read.
    EXPECT_FALSE(compiled.error.has_value()) << *compiled.error;
    // Comparing whole vectors checks the number and the order of the pickles as well as their
    // contents.
    EXPECT_EQ(compiled.pickles, c.pickles);
  }
}

// compileSource passes "en" as the language to parse with, yet the pickle reports "fr": the
// language comment in the source wins over that default. The uri is handed through as given.
TEST(PicklesTest, PicklesCarryUriAndLanguage) {
  Compiled compiled = compileSource(
      "# language: fr\n"
      "Fonctionnalité: F\n"
      "  Scénario: S\n"
      "    Soit x\n",
      "dir/b.feature");
  // Stops the test here if the count is wrong, as the next checks index the lists without a bounds
  // check.
  ASSERT_EQ(compiled.pickles.size(), 1u);
  EXPECT_EQ(compiled.uris[0], "dir/b.feature");
  EXPECT_EQ(compiled.languages[0], "fr");
}

// The first location of a pickle step lies just past the keyword, counted in code points.
TEST(PicklesTest, StepColumnsMovePastTheKeyword) {
  // The column is the step's own plus the keyword's length, trailing space included: 5 + 6 = 11
  // for "Given ", even when more spaces follow. "Étant donné " starts at column 3 and gives 3 + 12
  // = 15, where counting bytes would give 17. The Chinese keyword has two code points and no
  // space, so 1 + 2 = 3.
  const WalkCase cases[] = {
      {"one space after Given",
       "Feature: F\n"
       "  Scenario: S\n"
       "    Given I pay\n",
       {R"(S [2:3] tags[] steps["I pay"(3:11)])"}},
      {"extra spaces are not counted",
       "Feature: F\n"
       "  Scenario: S\n"
       "    Given   I pay\n",
       {R"(S [2:3] tags[] steps["I pay"(3:11)])"}},
      {"12 code points in 14 bytes",
       "# language: fr\n"
       "Fonctionnalité: F\n"
       "  Scénario: S\n"
       "  Étant donné x\n",
       {R"(S [3:3] tags[] steps["x"(4:15)])"}},
      {"a keyword without trailing space",
       "# language: zh-CN\n"
       "功能: F\n"
       "场景: S\n"
       "假如x\n",
       {R"(S [3:1] tags[] steps["x"(4:3)])"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compileSource(c.source).pickles, c.pickles);
  }
}

// --- Filling in example values ------------------------------------------------------------------

// A document of one scenario with examples: one step of the given text, a header and one row.
struct OutlineDocument {
  // Owns the records of the document, and the tests also let Pickles allocate from it. The struct
  // must therefore live as long as anything that points to its records or to the pickles.
  Arena arena;
  // Set as the last step of the constructor, once the tree beneath it is complete.
  Document* document = nullptr;

  Location* location(uint32_t line, uint32_t column) {
    Location* l = arena.New<Location>();
    l->line = line;
    l->column = column;
    return l;
  }

  // Builds a table row as it would lie in a source with one-character cells: for "| a | b |"
  // starting at column 7, the cells are at 9 and 13, hence 9 + 4 * i.
  TableRow* row(uint32_t line, const std::vector<std::string>& values) {
    TableRow* r = arena.New<TableRow>();
    r->location = location(line, 7);
    // Makes the list present even if values is empty, so a row without cells differs from a row
    // whose list is absent.
    r->cells.MakePresent();
    for (size_t i = 0; i < values.size(); ++i) {
      TableCell* cell = arena.New<TableCell>();
      cell->location = location(line, uint32_t(9 + 4 * i));
      // The text is copied into the arena so that the document does not depend on the strings the
      // caller passed.
      cell->value = arena.Copy(values[i]);
      r->cells.Append(arena, cell);
    }
    return r;
  }

  OutlineDocument(std::string_view text, const std::vector<std::string>& header,
                  const std::vector<std::string>& values, std::string_view name = "") {
    Step* step = arena.New<Step>();
    step->location = location(3, 5);
    // The trailing space belongs to the keyword; its six characters move the step's column from 5
    // to 11.
    step->keyword = "Given ";
    step->text = arena.Copy(text);
    Examples* examples = arena.New<Examples>();
    examples->location = location(4, 5);
    examples->tags.MakePresent();
    examples->table_header = row(5, header);
    examples->table_body.Append(arena, row(6, values));
    Scenario* scenario = arena.New<Scenario>();
    scenario->location = location(2, 3);
    scenario->name = arena.Copy(name);
    scenario->tags.MakePresent();
    scenario->steps.Append(arena, step);
    scenario->examples.Append(arena, examples);
    FeatureChild* child = arena.New<FeatureChild>();
    child->value = messages::SolvardDocument_Feature_FeatureChild_Scenario{scenario};
    Feature* feature = arena.New<Feature>();
    feature->location = location(1, 1);
    feature->tags.MakePresent();
    feature->language = "en";
    feature->children.Append(arena, child);
    document = arena.New<Document>();
    document->feature = feature;
  }
};

// The one step text that compiling the outline gives, or the error.
std::string interpolated(std::string_view text, const std::vector<std::string>& header,
                         const std::vector<std::string>& values, std::string_view name = "") {
  OutlineDocument outline(text, header, values, name);
  std::string out;
  // The source is empty because these checks do not look at the pickle's id.
  std::optional<std::string> error = Pickles(outline.document, "u", "", outline.arena,
                                             [&](Pickle* pickle) { out = pickle->steps[0]->text; });
  return error ? "error: " + *error : out;
}

// Header cells are applied from left to right, each to the text the previous ones left. With a =
// "<b>" and b = "x", "<a>" becomes "<b>" and then "x"; with b first, nothing matches at b's turn
// and "<b>" stays. For "<x>y<y>" with x = "<" and y = ">", the first cell gives "<y<y>", the
// second replaces the trailing "<y>", and the resulting "<y>" is not searched again.
TEST(PicklesTest, FillsInExampleValues) {
  struct Case {
    // The two are paired by index and may differ in length. A repeated header name has no second
    // effect, since the first one has already replaced its matches.
    std::vector<std::string> header, values;
    const char* text;
    // Matching is by exact bytes: "<A>" does not match the header a, and "<a " without its closing
    // ">" stays as it is.
    const char* want;
  } cases[] = {
      {{"a"}, {"1"}, "<a> and <a><a>", "1 and 11"},
      {{"a"}, {"1"}, "no placeholder, <b> or <missing>", "no placeholder, <b> or <missing>"},
      {{"a"}, {"1"}, "<<a>> <a <A>", "<1> <a <A>"},
      // a later header cell replaces what an earlier one put in, not the other way round
      {{"a", "b"}, {"<b>", "x"}, "<a>", "x"},
      {{"b", "a"}, {"x", "<b>"}, "<a>", "<b>"},
      {{"a", "a"}, {"1", "2"}, "<a>", "1"},
      // a value is never searched again for its own pattern
      {{"n"}, {"<n>"}, "<n> <n>", "<n> <n>"},
      {{"n"}, {"<n><n>"}, "<n>", "<n><n>"},
      // a header name that is a prefix of another, in both orders
      {{"a", "ab"}, {"1", "2"}, "<a> <ab> <abc>", "1 2 <abc>"},
      {{"ab", "a"}, {"2", "1"}, "<a> <ab> <abc>", "1 2 <abc>"},
      // values holding "<" and ">"
      {{"x", "y"}, {"<", ">"}, "<x>y<y>", "<y>"},
      // what a value puts in can form a later pattern with the text around it
      {{"x", "y"}, {"<y", "Y"}, "<x>>", "Y"},
      // an empty header cell makes the pattern "<>"
      {{""}, {"v"}, "<> and <>", "v and v"},
      // matches do not overlap and are found from the left
      {{"a<a"}, {"X"}, "<a<a<a>", "<aX"},
      {{"aa"}, {"X"}, "<aa<aa>a>", "<aaXa>"},
      {{"é"}, {"ü"}, "<é>", "ü"},
      // a pattern longer than the text, until an earlier value lengthens the text
      {{"long"}, {"x"}, "<lo>", "<lo>"},
      {{"a", "bbbb"}, {"<bbbb>", "y"}, "<a>", "y"},
      // extra values beyond the header are ignored
      {{"a"}, {"1", "2"}, "<a>", "1"},
      // a row shorter than its header fills in what it has and reads nothing past its end
      {{"a", "b"}, {"1"}, "<a> <b>", "1 <b>"},
      {{"a"}, {}, "<a>", "<a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(interpolated(c.text, c.header, c.values), c.want);
  }
}

TEST(PicklesTest, BoundsTheGrowthOfExampleValues) {
  // Each header cell doubles the placeholders: 40 of them would make the text 2^40 times longer.
  std::vector<std::string> header, values;
  // Cell i puts in two placeholders for cell i + 1 with 4096 bytes between them. "<v0>" becomes
  // one block and two "<v1>", then three blocks and four "<v2>", and so on. The padding makes the
  // text large after few cells, so the bound has to stop the work well before the last one.
  for (int i = 0; i < 40; ++i) {
    header.push_back("v" + std::to_string(i));
    const std::string next = "<v" + std::to_string(i + 1) + ">";
    values.push_back(next + std::string(4096, 'p') + next);
  }
  // The expected message is built from the constant, so the test still fits if the bound is
  // changed.
  const std::string result = interpolated("<v0>", header, values);
  EXPECT_EQ(
      result,
      "error: filling in example values would lengthen the texts of one pickle by more than " +
          std::to_string(kMaxInterpolationGrowth) + " bytes");

  // Growth up to the bound is fine, and a long text without growth is not limited.
  const std::string longText(kMaxInterpolationGrowth + 10, 'x');
  // What counts is the growth, not the length. This text starts out longer than the bound, but
  // replacing the three bytes "<a>" with one byte shortens it.
  EXPECT_EQ(interpolated(longText + "<a>", {"a"}, {"y"}), longText + "y");
  const std::string value(1000, 'y');
  EXPECT_EQ(interpolated("<a><a>", {"a"}, {value}), value + value);

  // The bound holds for the pickle's texts together: its name and a step each within it, but not
  // both.
  const std::string big(kMaxInterpolationGrowth * 2 / 3, 'z');
  EXPECT_EQ(interpolated("<a>", {"a"}, {big}), big);
  // With "<a>" as the name too, the same value is put in twice for one pickle. Comparing only the
  // prefix is enough to show that it fails.
  EXPECT_EQ(interpolated("<a>", {"a"}, {big}, "<a>").substr(0, 6), "error:");
}

TEST(PicklesTest, BoundsTheSearchingForExampleValues) {
  // Every header cell searches the text anew, so a wide header and a long text would take time
  // in proportion to their product. Each row here searches about half of the bound.
  const size_t width = 2048;
  std::vector<std::string> header, values;
  for (size_t i = 0; i < width; ++i) {
    header.push_back("c" + std::to_string(i));
    values.push_back("1");
  }
  // No header pattern occurs in the text, so it keeps its length through all 2048 passes of a row.
  // The division gives the length at which these passes add up to half of the bound. It rounds
  // down, and the added "<" makes the text one byte longer than that, so two rows always come out
  // above the bound and never exactly on it.
  const std::string text = "<" + std::string(kMaxInterpolationSearch / (2 * width), 'x');
  OutlineDocument outline(text, header, values);
  // Adds a second body row to the finished document. It is built by the same helper, so it lives
  // in the same arena as the rest.
  Examples* examples = messages::GetScenario(outline.document->feature->children[0])->examples[0];
  examples->table_body.Append(outline.arena, outline.row(7, values));

  // The bound holds for the whole document: the first row is compiled, the second is not.
  Compiled compiled = compileDocument(outline.document, "", outline.arena);
  // The comparison of an optional with a string fails for an empty optional, so this also checks
  // that there is an error.
  EXPECT_EQ(compiled.error, "filling in example values would search more than " +
                                std::to_string(kMaxInterpolationSearch) +
                                " bytes of text in one document");
  ASSERT_EQ(compiled.pickles.size(), 1u);
  // The first 25 characters are the fixed start of the dump, up to the opening quote of the step
  // text; the other 15 are the beginning of that text, which makes 40. Comparing a prefix keeps
  // the long text out of the failure output.
  EXPECT_EQ(compiled.pickles[0].substr(0, 40), R"( [2:3,6:7] tags[] steps[")" + text.substr(0, 15));
}

// --- Sharing and lifetimes ----------------------------------------------------------------------

TEST(PicklesTest, SharesBackgroundStepsAndDocumentLocations) {
  const std::string_view source =
      "@f\n"
      "Feature: F\n"
      "  Background:\n"
      "    Given b\n"
      "      | cell |\n"
      "  Scenario Outline: O\n"
      "    When <v>\n"
      "      \"\"\"\n"
      "      doc\n"
      "      \"\"\"\n"
      "    Examples:\n"
      "      | v |\n"
      "      | 1 |\n"
      "      | 2 |\n";
  // Declared in the test itself because the pickle steps are still read after Pickles has
  // returned.
  Arena arena;
  ParseResult parsed = ParseSolvardDocumentForLanguage(source, "en", arena);
  ASSERT_FALSE(parsed.errors.has_value());
  const Feature* feature = parsed.document->feature;
  const auto* background = messages::GetBackground(feature->children[0]);
  const Scenario* outline = messages::GetScenario(feature->children[1]);
  const Examples* examples = outline->examples[0];
  const Step* backgroundStep = background->steps[0];
  const Step* ownStep = outline->steps[0];

  // Raw pointers, kept past the callback on purpose: the check after the loop compares those of
  // the two pickles.
  std::vector<const Pickle_PickleStep*> backgroundSteps;
  int count = 0;
  std::optional<std::string> error = Pickles(parsed.document, "u", source, arena, [&](Pickle* p) {
    SCOPED_TRACE(count);
    // An ASSERT in the callback leaves only the callback. Then count is not raised, and the check
    // of count after the call stops the test.
    ASSERT_EQ(p->steps.size(), 2u);
    ASSERT_EQ(p->locations.size(), 2u);
    EXPECT_EQ(p->locations[0], outline->location);
    EXPECT_EQ(p->locations[1], examples->table_body[count]->location);
    EXPECT_EQ(p->tags[0]->location, feature->tags[0]->location);

    backgroundSteps.push_back(p->steps[0]);
    const Pickle_PickleStep* own = p->steps[1];
    // The step of the outline depends on the row, so it must not be the shared background step.
    EXPECT_NE(own, backgroundSteps[0]);
    // The first location has its column moved past the keyword, so it has to be a new record.
    // Moving it in place would change the document.
    EXPECT_NE(own->locations[0], ownStep->location);
    EXPECT_EQ(own->locations[1], examples->table_body[count]->location);
    // Filling in the doc string makes a new argument, but its location does not depend on the row
    // and is taken over from the document.
    EXPECT_EQ(messages::GetDocString(own->argument)->location,
              messages::GetDocString(ownStep)->location);
    ++count;
  });
  ASSERT_FALSE(error.has_value()) << *error;
  ASSERT_EQ(count, 2);
  // Both pickles hold the same background step record, not one copy each.
  EXPECT_EQ(backgroundSteps[0], backgroundSteps[1]);
  // The background pickle steps live in the caller's arena after the call.
  const Pickle_PickleStep* shared = backgroundSteps[0];
  EXPECT_EQ(shared->text, "b");
  // Background steps get a moved location of their own as well, even though the step is shared
  // between pickles.
  EXPECT_NE(shared->locations[0], backgroundStep->location);
  const auto* table = messages::GetDataTable(shared->argument);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows[0]->cells[0]->location,
            messages::GetDataTable(backgroundStep)->rows[0]->cells[0]->location);
}

// --- Documents the parser never makes -----------------------------------------------------------

TEST(PicklesTest, StopsAtAChildWithoutMember) {
  const struct {
    const char* what;
    int at;  // 0: a feature child, 1: a rule child
    // Tells apart two ways of having no record: the child's value is never set, or it is set to a
    // kind whose pointer is null. Both must end in the same error.
    bool nullMember;
    // The message names the message type of the bad child, which is how a child of a rule differs
    // from one of the feature; the closing words are the same for both.
    const char* error;
  } cases[] = {
      {"feature child without member", 0, false,
       "unexpected SolvardDocument_Feature_FeatureChild feature child"},
      {"feature child holding no record", 0, true,
       "unexpected SolvardDocument_Feature_FeatureChild feature child"},
      {"rule child without member", 1, false,
       "unexpected SolvardDocument_Feature_FeatureChild_RuleChild feature child"},
      {"rule child holding no record", 1, true,
       "unexpected SolvardDocument_Feature_FeatureChild_RuleChild feature child"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with one good scenario child, which gives the single pickle expected before the
    // error.
    OutlineDocument doc("<a>", {"a"}, {"1"});
    Feature* feature = doc.document->feature;
    FeatureChild* bad = doc.arena.New<FeatureChild>();
    if (c.at == 0) {
      if (c.nullMember) bad->value = messages::SolvardDocument_Feature_FeatureChild_Background{};
    } else {
      RuleChild* ruleChild = doc.arena.New<RuleChild>();
      if (c.nullMember)
        ruleChild->value = messages::SolvardDocument_Feature_FeatureChild_RuleChild_Scenario{};
      Rule* rule = doc.arena.New<Rule>();
      rule->children.Append(doc.arena, ruleChild);
      // The bad rule child is wrapped in a rule that is itself valid, so the walk has to go down
      // into the rule to meet it.
      bad->value = messages::SolvardDocument_Feature_FeatureChild_Rule_{rule};
    }
    feature->children.Append(doc.arena, bad);
    // The good child is listed again after the bad one. If the walk skipped the bad child and went
    // on, there would be a second pickle.
    feature->children.Append(doc.arena, feature->children[0]);
    Compiled compiled = compileDocument(doc.document, "", doc.arena);
    EXPECT_EQ(compiled.error, c.error);
    ASSERT_EQ(compiled.pickles.size(), 1u);  // the pickle before the bad child only
    EXPECT_EQ(compiled.pickles[0], R"( [2:3,6:7] tags[] steps["1"(3:11,6:7)])");
  }
}

// Null entries and absent lists must not stop the compilation or crash it. The expected dumps show
// what takes their place.
TEST(PicklesTest, ToleratesAbsentRecordsAndLists) {
  Arena arena;
  Scenario* outline = arena.New<Scenario>();  // no location, tags, or steps lists
  outline->steps.Append(arena, nullptr);
  // A null examples entry yields no pickle, but it does not keep the entry after it from being
  // compiled.
  outline->examples.Append(arena, nullptr);
  Examples* examples = arena.New<Examples>();
  examples->table_header = arena.New<TableRow>();  // no cells list
  // A null row still counts as a row: it yields a pickle, with null as its second location.
  examples->table_body.Append(arena, nullptr);
  outline->examples.Append(arena, examples);
  Scenario* plain = arena.New<Scenario>();
  plain->tags.Append(arena, nullptr);
  Step* step = arena.New<Step>();
  // The argument names a data table but holds no record. The pickle step then has no argument at
  // all, so its dump ends after the location.
  step->argument = messages::SolvardDocument_Feature_Step_DataTable_{};
  plain->steps.Append(arena, step);
  Step* withTable = arena.New<Step>();
  auto* table = arena.New<messages::SolvardDocument_Feature_Step_DataTable>();
  // A null table row comes out as a row with a present, empty cell list, shown as [] in the dump.
  table->rows.Append(arena, nullptr);
  withTable->argument = messages::SolvardDocument_Feature_Step_DataTable_{table};
  plain->steps.Append(arena, withTable);
  Feature* feature = arena.New<Feature>();
  // The order matters, since the expected dumps list the outline's pickle first.
  for (Scenario* scenario : {outline, plain}) {
    FeatureChild* child = arena.New<FeatureChild>();
    child->value = messages::SolvardDocument_Feature_FeatureChild_Scenario{scenario};
    feature->children.Append(arena, child);
  }
  Document* document = arena.New<Document>();
  document->feature = feature;

  Compiled compiled = compileDocument(document, "", arena);
  EXPECT_FALSE(compiled.error.has_value());
  // Missing locations of a scenario and a row are passed on as null, but a step gets a new
  // location of its own, which reads 0:0 when the document has none. The null tag turns into a tag
  // with an empty name and a null location, hence (null). Absent tags come out as a present, empty
  // list.
  EXPECT_EQ(compiled.pickles,
            (std::vector<std::string>{R"( [null,null] tags[] steps[""(0:0,null)])",
                                      R"( [null] tags[(null)] steps[""(0:0) ""(0:0){table []}])"}));
}

// --- Ids ----------------------------------------------------------------------------------------

std::string idOf(std::string_view source, const std::vector<Location>& locations) {
  Arena arena;
  // Without locations nothing is appended, so makeId is given the list as it was first
  // constructed.
  List<Location*> list;
  for (const Location& location : locations) {
    Location* copy = arena.New<Location>();
    *copy = location;
    list.Append(arena, copy);
  }
  std::optional<PickleIds> ids = PickleIds::ForSource(source);
  EXPECT_TRUE(ids.has_value());
  std::optional<Text> id = ids->makeId(list, arena);
  EXPECT_TRUE(id.has_value());
  // Returned as an owned string because the arena ends with this function. After a failed check
  // above, an absent id turns into an empty string.
  return std::string(id.value_or(""));
}

// The ids for "abc" and for nothing at all are the well-known SHA-1 digests of these inputs, so no
// extra bytes are added when there are no locations. Each location adds eight bytes, the line
// before the column, lowest byte first: 300 is 1 * 256 + 44, which gives 2C 01 00 00.
TEST(PickleIdsTest, DigestsTheSourceAndEachLocation) {
  const struct {
    const char* what;
    std::string_view source;
    std::vector<Location> locations;
    const char* id;
  } cases[] = {
      {"the worked example",
       "Feature: F\n  Scenario: S\n",
       {{2, 3}},
       "76a7b3ccc9013a2e657f6f3574abb0fab3ebe656"},
      {"no locations: the text alone", "abc", {}, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"nothing at all", "", {}, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      // 2C 01 00 00 01 00 00 00: all four bytes of each number
      {"line 300", "", {{300, 1}}, "8cf7dff006859c6ba8abd1be63355139f2173f66"},
      {"two locations",
       "Feature: F\n  Scenario: S\n",
       {{2, 3}, {5, 7}},
       "b1f4391c2ffdc90211b0a9d1d84eb0a7306032a2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(idOf(c.source, c.locations), c.id);
  }
}

TEST(PickleIdsTest, EveryByteOfTheSourceCounts) {
  // Contains a carriage return and a comment, which do not show up in a pickle's name, tags or
  // steps but must still affect the id.
  const std::string source = "Feature: F\r\n  # note\n  Scenario: S\n";
  const std::string id = idOf(source, {{3, 3}});
  std::set<std::string> ids = {id};
  for (size_t i = 0; i < source.size(); ++i) {
    std::string changed = source;
    // Flipping the lowest bit always changes the byte. Each round changes another position, so the
    // changed sources differ from the original and from one another.
    changed[i] ^= 0x01;
    ids.insert(idOf(changed, {{3, 3}}));
  }
  // The set drops duplicates, so this size is reached only if each changed source has an id of its
  // own; the extra one is the id of the original.
  EXPECT_EQ(ids.size(), source.size() + 1);
  EXPECT_NE(idOf(source + "\n", {{3, 3}}), id);
  // Same source, but the column and then the line is moved by one: both numbers must count.
  EXPECT_NE(idOf(source, {{3, 4}}), id);
  EXPECT_NE(idOf(source, {{4, 3}}), id);
}

TEST(PickleIdsTest, PicklesGetIdsOfTheirSourceAndLocations) {
  const std::string source =
      "Feature: F\n"
      "  Scenario: S\n"
      "    Given x\n"
      "  Scenario Outline: O\n"
      "    Given <v>\n"
      "    Examples:\n"
      "      | v |\n"
      "      | 1 |\n"
      "      | 2 |\n";
  const Compiled compiled = compileSource(source);
  ASSERT_EQ(compiled.ids.size(), 3u);
  EXPECT_EQ(compiled.ids[0], idOf(source, {{2, 3}}));
  // The two rows of the outline share the location 4:3, so it is the row's location, 8:7 or 9:7,
  // that keeps their ids apart.
  EXPECT_EQ(compiled.ids[1], idOf(source, {{4, 3}, {8, 7}}));
  EXPECT_EQ(compiled.ids[2], idOf(source, {{4, 3}, {9, 7}}));
  EXPECT_NE(compiled.ids[1], compiled.ids[2]);

  // Again, and under another uri: the same ids.
  EXPECT_EQ(compileSource(source).ids, compiled.ids);
  // The uri is no part of the id, so moving a file without changing it keeps its ids.
  EXPECT_EQ(compileSource(source, "elsewhere.feature").ids, compiled.ids);

  // A comment or a carriage return, on no line of a pickle, changes every id.
  for (const std::string& changed :
       {source + "# c\n",
        std::string("Feature: F\r\n") + source.substr(std::string_view("Feature: F\n").size())}) {
    // Neither change moves a line or a column, so the locations are the same as before and a new
    // id can only come from the bytes of the source.
    const Compiled other = compileSource(changed);
    ASSERT_EQ(other.ids.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(other.ids[i], compiled.ids[i]);
  }
}

// Ties the fixed digest to the whole path through parser and compiler. It fails if either the
// scenario's location or the source text handed to the digest changes, and it shows that a
// scenario without steps still yields a pickle.
TEST(PickleIdsTest, TheWorkedExampleThroughPickles) {
  const Compiled compiled = compileSource("Feature: F\n  Scenario: S\n");
  EXPECT_EQ(compiled.ids, std::vector<std::string>{"76a7b3ccc9013a2e657f6f3574abb0fab3ebe656"});
}

}  // namespace
}  // namespace solvard
