// Tests of the parse entry point: whole sources into document trees and ordered error lists.
#include "parser/parse.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tree_dump.h"

namespace solvard {
namespace {

using testing::TreeDump;

// One row of the tree table. The source is parsed with "en" as the default language, and dump is
// the entire text expected from TreeDump, so a change in the dump format touches each row. The
// name becomes part of the test's name, which limits it to letters, digits and underscores and
// makes it unique within the table.
struct TreeCase {
  const char* name;
  std::string source;
  std::string dump;
};

// GoogleTest finds this overload by the argument's type and uses it when it prints a parameter.
// Without it the struct would be shown as raw bytes, since it has no stream operator.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// Parses into an arena of its own and returns the dump as an owned string, because the records go
// away with the arena on return. EXPECT is used since ASSERT cannot return from a function with a
// result. The message after it is evaluated only on failure, so errors is not dereferenced when
// there are none. Sources that should fail belong in ParseErrorTest instead.
std::string Dump(std::string_view source, std::string_view language = "en") {
  messages::Arena arena;
  ParseResult result = ParseSolvardDocumentForLanguage(source, language, arena);
  EXPECT_FALSE(result.errors) << result.errors->Error();
  return TreeDump::Of(result.document);
}

// Keeps the order of the parser's list, which the tests compare as it stands. A result without
// errors gives an empty vector, so callers need no check of their own.
std::vector<std::string> ErrorTexts(const ParseResult& result) {
  std::vector<std::string> texts;
  if (result.errors)
    for (const ParseError& error : result.errors->errors) texts.push_back(error.Error());
  return texts;
}

// The fixture holds no state; it only ties the tests to the TreeCase parameter type. Error cases
// carry other fields and so have a fixture of their own.
class ParseTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ParseTreeTest, BuildsTree) { EXPECT_EQ(Dump(GetParam().source), GetParam().dump); }

const TreeCase kTreeCases[] = {
    {"EmptySource", "", "comments=[]"},
    {"OnlyComments", "# a\n  # b\n", R"(comments=[Comment@1:1"# a" Comment@2:1"  # b"])"},
    {"FeatureOnly", "Feature: F", R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[])"},
    {"FeatureWithEmptyTitle", "Feature:\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "" tags=[])"},
    {"ScenarioWithStep", "Feature: F\n  Scenario: S\n    Given x\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:3 "Scenario" "S" tags=[] steps=[Step@3:5 "Given " "x"] examples=[]])"},
    {"ChildrenInSourceOrder",
     "Feature: F\n"
     "  Background: B\n"
     "    Given b\n"
     "  Scenario: S1\n"
     "  Scenario Outline: S2\n"
     "  Rule: R\n"
     "    Background:\n"
     "    Example: E\n"
     "      Then e\n"
     "  Rule: Empty rule\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(background:Background@2:3 "Background" "B" steps=[Step@3:5 "Given " "b"] )"
     R"(scenario:Scenario@4:3 "Scenario" "S1" tags=[] steps=[] examples=[] )"
     R"(scenario:Scenario@5:3 "Scenario Outline" "S2" tags=[] steps=[] examples=[] )"
     R"(rule:Rule@6:3 "Rule" "R" children=[background:Background@7:5 "Background" "" steps=[] )"
     R"(scenario:Scenario@8:5 "Example" "E" tags=[] steps=[Step@9:7 "Then " "e"] examples=[]] )"
     R"(rule:Rule@10:3 "Rule" "Empty rule"])"},
    {"DescriptionsKeepIndentationAndInnerBlankLines",
     "Feature: F\n"
     "  a\n"
     "\n"
     "  b\n"
     "   \n"
     "  Background:\n"
     "    bg\n"
     "  Scenario: S\n"
     "    sc\n"
     "    Examples:\n"
     "      ex\n"
     "  Rule: R\n"
     "    ru\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" desc="  a\n\n  b" tags=[] children=[)"
     R"(background:Background@6:3 "Background" "" desc="    bg" steps=[] )"
     R"(scenario:Scenario@8:3 "Scenario" "S" desc="    sc" tags=[] steps=[] examples=[)"
     R"(Examples@10:5 "Examples" "" desc="      ex" tags=[]] )"
     R"(rule:Rule@12:3 "Rule" "R" desc="    ru"])"},
    // No-break space, tab and ideographic space are white space; an invalid byte is not.
    {"TrailingUnicodeBlankLinesLeaveDescription", "Feature: F\n  a\n \xc2\xa0\t\xe3\x80\x80\n\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" desc="  a" tags=[])"},
    {"InvalidByteIsNotBlank", "Feature: F\n  a\n\xff\n",
     "comments=[] feature=Feature@1:1 \"en\" \"Feature\" \"F\" desc=\"  a\\n\xff\" tags=[]"},
    {"DescriptionOfBlankLinesOnlyIsEmpty", "Feature: F\n  \xc2\xa0\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[])"},
    {"DescriptionOpeningWithABlankLineKeepsIt",
     "Feature: F\n\xc2\xa0\n  a\n\xc2\xa0\n  b\n \xc2\xa0\n",
     "comments=[] feature=Feature@1:1 \"en\" \"Feature\" \"F\" desc=\"\xc2\xa0\\n  a\\n\xc2\xa0\\n "
     " b\" "
     "tags=[]"},
    {"DescriptionEndsAtComment", "Feature: F\n  a\n  # c\n\n",
     R"(comments=[Comment@3:1"  # c"] feature=Feature@1:1 "en" "Feature" "F" desc="  a" tags=[])"},
    {"TagsInLineOrderWithColumns",
     "@a @b\n"
     "  @c\n"
     "Feature: F\n"
     "  @s\n"
     "  Scenario: S\n",
     R"(comments=[] feature=Feature@3:1 "en" "Feature" "F" tags=["@a"@1:1 "@b"@1:4 "@c"@2:3] )"
     R"(children=[scenario:Scenario@5:3 "Scenario" "S" tags=["@s"@4:3] steps=[] examples=[]])"},
    {"ExamplesWithoutTableHeaderOnlyAndBody",
     "Feature: F\n"
     "  Scenario Outline: O\n"
     "    Given <x>\n"
     "    Examples: none\n"
     "    @t @u\n"
     "    Examples: header\n"
     "      | x |\n"
     "    Examples: body\n"
     "      | x | y |\n"
     "      | 1 | 2 |\n"
     "      | 3 | 4 |\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:3 "Scenario Outline" "O" tags=[] steps=[Step@3:5 "Given " "<x>"] )"
     R"(examples=[Examples@4:5 "Examples" "none" tags=[] )"
     R"(Examples@6:5 "Examples" "header" tags=["@t"@5:5 "@u"@5:8] header=Row@7:7["x"@7:9] body=[] )"
     R"(Examples@8:5 "Examples" "body" tags=[] header=Row@9:7["x"@9:9 "y"@9:13] )"
     R"(body=[Row@10:7["1"@10:9 "2"@10:13] Row@11:7["3"@11:9 "4"@11:13]]]])"},
    {"ExamplesTagsOverSeveralLines",
     "Feature: F\n"
     "  Scenario Outline: O\n"
     "    @t @u\n"
     "    # c\n"
     "\n"
     "    @v\n"
     "    Examples: E\n",
     R"(comments=[Comment@4:1"    # c"] feature=Feature@1:1 "en" "Feature" "F" tags=[] )"
     R"(children=[scenario:Scenario@2:3 "Scenario Outline" "O" tags=[] steps=[] examples=[)"
     R"(Examples@7:5 "Examples" "E" tags=["@t"@3:5 "@u"@3:8 "@v"@6:5]]])"},
    {"DataTableSharesFirstRowLocation",
     "Feature: F\n"
     " Scenario: S\n"
     "  Given t\n"
     "   | a | b |\n"
     "   |   | \\| |\n"
     "  When u\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:2 "Scenario" "S" tags=[] steps=[Step@3:3 "Given " "t" table=DataTable@row )"
     R"(rows=[Row@4:4["a"@4:6 "b"@4:10] Row@5:4[""@5:8 "|"@5:10]] Step@6:3 "When " "u"] examples=[]])"},
    {"RowWithoutCells", "Feature: F\n Scenario: S\n  Given t\n   |\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:2 "Scenario" "S" tags=[] steps=[Step@3:3 "Given " "t" table=DataTable@row )"
     R"(rows=[Row@4:4[]]] examples=[]])"},
    {"DocStringJoinsLinesWithTypeAndDelimiter",
     "Feature: F\n"
     "  Scenario: S\n"
     "    Given d\n"
     "      \"\"\"json\n"
     "      x\n"
     "        y\n"
     "      \\\"\\\"\\\"\n"
     "\n"
     "      \"\"\"\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:3 "Scenario" "S" tags=[] steps=[Step@3:5 "Given " "d" )"
     R"(doc=DocString@4:7 "\"\"\"" type="json" content="x\n  y\n\"\"\"\n"] examples=[]])"},
    {"EmptyDocStringHasNoContent", "Feature: F\n  Scenario: S\n    Given d\n    ```\n    ```\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:3 "Scenario" "S" tags=[] steps=[Step@3:5 "Given " "d" )"
     R"(doc=DocString@4:5 "```"] examples=[]])"},
    {"DocStringWithOneEmptyLine", "Feature: F\n  Scenario: S\n    Given d\n    ```\n\n    ```\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:3 "Scenario" "S" tags=[] steps=[Step@3:5 "Given " "d" )"
     R"(doc=DocString@4:5 "```"] examples=[]])"},
    {"CommentsEverywhereGoToTheCommentList",
     "# c1\n"
     "Feature: F\n"
     "  # c2\n"
     "  Scenario: S\n"
     "    Given x\n"
     "    # c3\n"
     "      | a |\n"
     "  Rule: R\n"
     "        # c4\n"
     "    Scenario: T\n"
     "# c5",
     R"(comments=[Comment@1:1"# c1" Comment@3:1"  # c2" Comment@6:1"    # c3" )"
     R"(Comment@9:1"        # c4" Comment@11:1"# c5"] feature=Feature@2:1 "en" "Feature" "F" tags=[] )"
     R"(children=[scenario:Scenario@4:3 "Scenario" "S" tags=[] steps=[Step@5:5 "Given " "x" )"
     R"(table=DataTable@row rows=[Row@7:7["a"@7:9]]] examples=[] )"
     R"(rule:Rule@8:3 "Rule" "R" children=[scenario:Scenario@10:5 "Scenario" "T" tags=[] steps=[] )"
     R"(examples=[]]])"},
    {"RuleHoldsEveryKindOfChild",
     "Feature: F\n"
     "  Rule: R\n"
     "    Background: B\n"
     "      Given d\n"
     "        ```txt\n"
     "        x\n"
     "        ```\n"
     "    @s\n"
     "    Scenario Outline: O\n"
     "      When <v>\n"
     "        | v |\n"
     "      @e\n"
     "      Examples: E\n"
     "        | v |\n"
     "        | 1 |\n",
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(rule:Rule@2:3 "Rule" "R" children=[background:Background@3:5 "Background" "B" steps=[)"
     R"(Step@4:7 "Given " "d" doc=DocString@5:9 "```" type="txt" content="x"] )"
     R"(scenario:Scenario@9:5 "Scenario Outline" "O" tags=["@s"@8:5] steps=[Step@10:7 "When " "<v>" )"
     R"(table=DataTable@row rows=[Row@11:9["v"@11:11]]] examples=[Examples@13:7 "Examples" "E" )"
     R"(tags=["@e"@12:7] header=Row@14:9["v"@14:11] body=[Row@15:9["1"@15:11]]]]])"},
    // Empty lines wherever the grammar allows them change nothing in the tree.
    {"EmptyLinesLeaveNoTrace",
     "\n# language: en\n\n@t\n\nFeature: F\n\n  d\n\n  Background:\n\n    Given a\n\n"
     "  Scenario: S\n\n    Given b\n\n      | c |\n\n      | e |\n\n",
     R"(comments=[] feature=Feature@6:1 "en" "Feature" "F" desc="  d" tags=["@t"@4:1] children=[)"
     R"(background:Background@10:3 "Background" "" steps=[Step@12:5 "Given " "a"] )"
     R"(scenario:Scenario@14:3 "Scenario" "S" tags=[] steps=[Step@16:5 "Given " "b" )"
     R"(table=DataTable@row rows=[Row@18:7["c"@18:9] Row@20:7["e"@20:9]]] examples=[]])"},
    {"LanguageHeaderSwitchesDialect",
     "# language: fr\n"
     "Fonctionnalité: F\n"
     "  Scénario: S\n"
     "    Soit x\n",
     R"(comments=[] feature=Feature@2:1 "fr" "Fonctionnalité" "F" tags=[] children=[)"
     R"(scenario:Scenario@3:3 "Scénario" "S" tags=[] steps=[Step@4:5 "Soit " "x"] examples=[]])"},
};

// The generator names each test after its row instead of its index, for example
// Sources/ParseTreeTest.BuildsTree/EmptySource. A single case can then be picked by filter, and
// adding a row in the middle does not rename the others.
INSTANTIATE_TEST_SUITE_P(Sources, ParseTreeTest, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The source has no language line, so the French keywords can only come from the argument. The
// "fr" in the dump shows that the default is also recorded on the feature.
TEST(ParseTest, DefaultLanguageIsUsedWithoutHeader) {
  EXPECT_EQ(Dump("Fonctionnalité: F\n  Scénario: S\n", "fr"),
            R"(comments=[] feature=Feature@1:1 "fr" "Fonctionnalité" "F" tags=[] children=[)"
            R"(scenario:Scenario@2:3 "Scénario" "S" tags=[] steps=[] examples=[]])");
}

TEST(ParseTest, HeaderOverridesDefaultLanguage) {
  EXPECT_EQ(Dump("#language:en\nFeature: F\n", "fr"),
            R"(comments=[] feature=Feature@2:1 "en" "Feature" "F" tags=[])");
}

TEST(ParseTest, TextsOutliveTheSourceTokens) {
  // Texts longer than any small-string buffer, so that a view into a dead token would show.
  const std::string title(100, 't');
  // A different letter from the title, so that a cell that picked up the wrong text would not
  // compare equal by chance.
  const std::string cell(100, 'c');
  // The same title serves as tag, feature name, description and step text, which puts one long
  // text through several kinds of record in a single parse. The source is a named string that
  // lives to the end of the test, because record texts may point into it.
  const std::string source = "@" + title + "\nFeature: " + title + "\n  " + title +
                             "\n  Scenario: S\n    Given " + title + "\n      | " + cell + " |\n";
  messages::Arena arena;
  ParseResult result = ParseSolvardDocumentForLanguage(source, "en", arena);
  // These checks are ASSERTs because the lines below dereference the document and the feature;
  // going on after a failure would crash the whole test program instead of failing one test.
  ASSERT_FALSE(result.errors);
  ASSERT_NE(result.document, nullptr);
  const auto* feature = result.document->feature;
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->name, title);
  // The tag's name keeps its @ and the description keeps its two leading blanks, whereas the
  // feature's name and the step's text are taken without the blank after the keyword.
  EXPECT_EQ(feature->tags[0]->name, "@" + title);
  EXPECT_EQ(feature->description, "  " + title);
  EXPECT_EQ(feature->language, "en");
  // std::get throws if the child is of another kind, which GoogleTest reports as a failure of this
  // test, so the kind needs no check of its own.
  const auto& scenario = std::get<messages::SolvardDocument_Feature_FeatureChild_Scenario>(
      feature->children[0]->value);
  const auto* step = scenario.Scenario->steps[0];
  EXPECT_EQ(step->text, title);
  const auto& table = std::get<messages::SolvardDocument_Feature_Step_DataTable_>(step->argument);
  EXPECT_EQ(table.DataTable->rows[0]->cells[0]->value, cell);
}

// Whether text lies inside source: a record text that views the source rather than a copy.
bool Views(std::string_view text, std::string_view source) {
  // The built-in comparison of pointers into different arrays has no specified result, and a
  // copied text lies outside the source. std::less_equal gives a total order for any two pointers,
  // so the answer is dependable in both cases.
  const std::less_equal<const char*> before;
  // An empty text counts as no view, since its position would prove nothing. Both ends must lie
  // within the source, and the text's end may equal the source's end: the "last" that closes the
  // source below depends on that.
  return !text.empty() && before(source.data(), text.data()) &&
         before(text.data() + text.size(), source.data() + source.size());
}

// Record texts view the source wherever the source holds them as they stand; only a text that
// unescaping or trimming changes is made anew. Lines end in a carriage return and a line feed,
// and the last line has no line end.
TEST(ParseTest, RecordTextsViewTheSourceUnlessChanged) {
  // Doubled backslashes are C++ escapes: the parser sees \| and \n in the cells and \"\"\" in the
  // first doc string. These, together with the blank in "@ b", are the places where a record text
  // must differ from the source.
  const std::string source =
      "@a @ b @c # note\r\n"
      "Feature: F\r\n"
      "  Scenario: S\r\n"
      "  # c\r\n"
      "    Given x\r\n"
      "      | a | b\\|c | d |\r\n"
      "      | e |  f\\n | g |\r\n"
      "    When doc\r\n"
      "      \"\"\"\r\n"
      "      one \\\"\\\"\\\" two\r\n"
      "      \"\"\"\r\n"
      "    Then single\r\n"
      "      \"\"\"\r\n"
      "      line\r\n"
      "      \"\"\"\r\n"
      "    And last";
  messages::Arena arena;
  // The source must be a named object that outlives the result. The record texts checked below
  // point into its buffer, so a temporary string, or a change to this one before the checks, would
  // leave them dangling.
  ParseResult result = ParseSolvardDocumentForLanguage(source, "en", arena);
  ASSERT_FALSE(result.errors) << result.errors->Error();
  const auto* feature = result.document->feature;
  ASSERT_NE(feature, nullptr);

  ASSERT_EQ(feature->tags.size(), 3u);
  EXPECT_EQ(feature->tags[0]->name, "@a");
  EXPECT_TRUE(Views(feature->tags[0]->name, source));
  EXPECT_EQ(feature->tags[1]->name, "@b");
  EXPECT_FALSE(Views(feature->tags[1]->name, source)) << "the blank after the @ is dropped";
  // The "# note" after the last tag stays part of the tag's name and opens no comment. The count
  // of one comment below confirms it: only the line that starts with # after its blanks is listed.
  EXPECT_EQ(feature->tags[2]->name, "@c # note");
  EXPECT_TRUE(Views(feature->tags[2]->name, source));
  EXPECT_EQ(feature->name, "F");
  EXPECT_TRUE(Views(feature->name, source));
  ASSERT_EQ(result.document->comments.size(), 1u);
  // The text holds the line's two leading blanks but not the carriage return before the line feed.
  // Dropping something at the end of a line still leaves one unbroken stretch of the source, so a
  // view is enough.
  EXPECT_EQ(result.document->comments[0]->text, "  # c");
  EXPECT_TRUE(Views(result.document->comments[0]->text, source));

  const auto* scenario =
      std::get<messages::SolvardDocument_Feature_FeatureChild_Scenario>(feature->children[0]->value)
          .Scenario;
  ASSERT_EQ(scenario->steps.size(), 4u);
  const auto* table =
      std::get<messages::SolvardDocument_Feature_Step_DataTable_>(scenario->steps[0]->argument)
          .DataTable;
  // Each cell's expected text is paired with whether it views the source. "b\|c" loses its
  // backslash and so needs a new string. In "f\n" the escape turns into a line feed, which is then
  // trimmed as white space at the end. The result is "f", which does stand in the source, yet it
  // is expected as a copy because the cell went through unescaping.
  const std::vector<std::pair<std::string, bool>> cells{{"a", true}, {"b|c", false}, {"d", true},
                                                        {"e", true}, {"f", false},   {"g", true}};
  // Collecting the pairs row by row lets one comparison check the number of cells, their order,
  // their texts and whether each is a view.
  std::vector<std::pair<std::string, bool>> seen;
  for (const auto* row : table->rows)
    for (const auto* cell : row->cells) seen.emplace_back(cell->value, Views(cell->value, source));
  EXPECT_EQ(seen, cells);

  const auto* escaped =
      std::get<messages::SolvardDocument_Feature_Step_DocString_>(scenario->steps[1]->argument)
          .DocString;
  // Unescaping the three quotes shortens the line, so the content no longer matches any stretch of
  // the source and has to be made anew.
  EXPECT_EQ(escaped->content, "one \"\"\" two");
  EXPECT_FALSE(Views(escaped->content, source));
  const auto* single =
      std::get<messages::SolvardDocument_Feature_Step_DocString_>(scenario->steps[2]->argument)
          .DocString;
  // A single line without escapes needs no joining or rewriting. Its content can be a view that
  // starts after the indentation and stops before the carriage return.
  EXPECT_EQ(single->content, "line");
  EXPECT_TRUE(Views(single->content, source));
  // The source ends right after this word with no line end, so the view reaches exactly to the end
  // of the buffer.
  EXPECT_EQ(scenario->steps[3]->text, "last");
  EXPECT_TRUE(Views(scenario->steps[3]->text, source));
}

// One row of the error table: the exact texts of the errors in list order, and the tree that comes
// back beside them. Errors do not rule out a document, so both halves are checked for each row.
struct ErrorCase {
  const char* name;
  std::string source;
  std::vector<std::string> errors;
  std::string dump;  // the document returned along with the errors
};

// The overload for TreeCase does not apply to this type, so failures would show raw bytes here too
// without a second one.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ParseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The ASSERT comes first so that a source that parses cleanly fails with that message alone. The
// dump is then compared even though there are errors: "hello" gives one error and still
// "comments=[]", while an end inside a doc string gives "null".
TEST_P(ParseErrorTest, ListsErrorsInOrder) {
  messages::Arena arena;
  ParseResult result = ParseSolvardDocumentForLanguage(GetParam().source, "en", arena);
  ASSERT_TRUE(result.errors);
  EXPECT_EQ(ErrorTexts(result), GetParam().errors);
  EXPECT_EQ(TreeDump::Of(result.document), GetParam().dump);
}

// One line long enough for the line scanner to refuse it as "token too long". It must stay above
// kErrorCases: objects in one file are initialised in order, and the table builds its sources from
// this string.
const std::string kLongLine(70000, 'x');

// An unexpected line is located at its first character that is not blank but quoted with its
// indentation: "  hello" is reported at 1:3. An unexpected end is placed one line past the last,
// at column 0, so "@a" alone gives (2:0). A table is measured against its first row and reports
// only the first row that differs: with 2, 2, 3 and 1 cells the error names the third row, and the
// fourth adds none. Rows with a wrong count still appear in the tree.
const ErrorCase kErrorCases[] = {
    {"UnexpectedLineStillEndsTheDocument",
     "hello",
     {"(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got 'hello'"},
     "comments=[]"},
    {"IndentedUnexpectedLineQuotedAsRead",
     "  hello",
     {"(1:3): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got '  hello'"},
     "comments=[]"},
    {"EndInsideDocStringLeavesNoDocument",
     "# c\nFeature: F\n Scenario: S\n  Given x\n   \"\"\"\n   a\n",
     {"(7:0): unexpected end of file, expected: #DocStringSeparator, #Other"},
     "null"},
    {"EndAfterTagsLeavesNoDocument",
     "@a",
     {"(2:0): unexpected end of file, expected: #TagLine, #FeatureLine, #Comment, #Empty"},
     "null"},
    {"InconsistentCellCountAtFirstDifferingRow",
     "Feature: F\n"
     " Scenario: S\n"
     "  Given t\n"
     "   | a | b |\n"
     "   | c | d |\n"
     "   | e | f | g |\n"
     "   | h |\n",
     {"(6:4): inconsistent cell count within the table"},
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:2 "Scenario" "S" tags=[] steps=[Step@3:3 "Given " "t" table=DataTable@row )"
     R"(rows=[Row@4:4["a"@4:6 "b"@4:10] Row@5:4["c"@5:6 "d"@5:10] )"
     R"(Row@6:4["e"@6:6 "f"@6:10 "g"@6:14] Row@7:4["h"@7:6]]] examples=[]])"},
    {"ExamplesTableCellCount",
     "Feature: F\n"
     " Scenario: S\n"
     "  Examples:\n"
     "   | a |\n"
     "   | b | c |\n",
     {"(5:4): inconsistent cell count within the table"},
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:2 "Scenario" "S" tags=[] steps=[] examples=[Examples@3:3 "Examples" "" )"
     R"(tags=[] header=Row@4:4["a"@4:6] body=[Row@5:4["b"@5:6 "c"@5:10]]]])"},
    {"LineDroppedInsideTableComesBeforeTableError",
     "Feature: F\n"
     " Scenario: S\n"
     "  Given t\n"
     "   | a |\n"
     "   oops\n"
     "   | b | c |\n"
     "  Then u\n",
     {"(5:4): expected: #EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
      "#RuleLine, #Comment, #Empty, got '   oops'",
      "(6:4): inconsistent cell count within the table"},
     R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
     R"(scenario:Scenario@2:2 "Scenario" "S" tags=[] steps=[Step@3:3 "Given " "t" table=DataTable@row )"
     R"(rows=[Row@4:4["a"@4:6] Row@6:4["b"@6:6 "c"@6:10]] Step@7:3 "Then " "u"] examples=[]])"},
    {"UnsupportedLanguageHeaderKeepsDialect",
     "# language: xx\nFeature: F\n",
     {"(1:1): Language not supported: xx"},
     R"(comments=[] feature=Feature@2:1 "en" "Feature" "F" tags=[])"},
    {"LongFirstLineEndsWithReadError",
     kLongLine + "\nFeature: F\n",
     {"line scanner: token too long"},
     "comments=[]"},
    // Reading ends inside the table; ending the document rule then ends only the table.
    {"TableErrorFollowsReadError",
     "Feature: F\n"
     " Scenario: S\n"
     "  Given t\n"
     "   | a |\n"
     "   | b | c |\n" +
         kLongLine + "\n",
     {"line scanner: token too long", "(5:4): inconsistent cell count within the table"},
     "null"},
    {"ReadErrorIsLastAndLeavesOpenRules",
     "hello\nFeature: F\n" + kLongLine + "\n  Scenario: S\n",
     {"(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got 'hello'",
      "line scanner: token too long"},
     "null"},
};

// The prefix is the same as for the tree cases, but the suite's name is part of the full test
// name, so the two tables may share a case name without a clash.
INSTANTIATE_TEST_SUITE_P(Sources, ParseErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseTest, ReadErrorIsUnlocated) {
  messages::Arena arena;
  ParseResult result = ParseSolvardDocumentForLanguage(kLongLine, "en", arena);
  ASSERT_TRUE(result.errors);
  // The count is asserted before the first error is indexed. It also shows that stopping at the
  // long line adds no second error about the unexpected end.
  ASSERT_EQ(result.errors->errors.size(), 1u);
  // The flag is checked directly, because the text alone, "line scanner: token too long" without a
  // leading (line:column), would not show how the error is marked.
  EXPECT_FALSE(result.errors->errors[0].located);
}

// A default code that the catalogue lacks leaves no dialect in force: no keyword fits, while
// sources that need no default dialect parse as usual.
TEST(ParseTest, UnknownDefaultLanguage) {
  EXPECT_EQ(Dump("", "xx"), "comments=[]");
  EXPECT_EQ(Dump("# only a comment\n", "xx"), R"(comments=[Comment@1:1"# only a comment"])");
  EXPECT_EQ(Dump("# language: fr\nFonctionnalité: F\n", "xx"),
            R"(comments=[] feature=Feature@2:1 "fr" "Fonctionnalité" "F" tags=[])");

  messages::Arena arena;
  // With no dialect in force "Feature:" is not a keyword, so both lines are refused. The parser
  // stays at its starting point, as the equal lists of expected tokens show, and there the end of
  // the source is allowed. That is why no third error follows and the document is still returned,
  // empty.
  ParseResult result = ParseSolvardDocumentForLanguage("Feature: F\n  Scenario: S\n", "xx", arena);
  EXPECT_EQ(ErrorTexts(result),
            (std::vector<std::string>{
                "(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
                "'Feature: F'",
                "(2:3): expected: #EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty, got "
                "'  Scenario: S'"}));
  EXPECT_EQ(TreeDump::Of(result.document), "comments=[]");

  // The header is accepted as a line even though its language is unknown, and this moves the
  // parser on: #EOF and #Language are gone from the expected tokens. The feature line is then
  // refused for want of a dialect, and the end of this source of two lines becomes an error at
  // 3:0. No document can be completed, hence "null". The same arena serves again; what the first
  // parse put there stays until the test ends.
  result = ParseSolvardDocumentForLanguage("# language: yy\nFeature: F\n", "xx", arena);
  EXPECT_EQ(ErrorTexts(result),
            (std::vector<std::string>{
                "(1:1): Language not supported: yy",
                "(2:1): expected: #TagLine, #FeatureLine, #Comment, #Empty, got 'Feature: F'",
                "(3:0): unexpected end of file, expected: #TagLine, #FeatureLine, #Comment, "
                "#Empty"}));
  EXPECT_EQ(TreeDump::Of(result.document), "null");
}

// Tens of thousands of lines in one scenario, one description, one table and one doc string.
TEST(ParseTest, LongSourceParses) {
  // Large enough that work which grows with the square of the number of lines, or recursion once
  // per line, would show up as a very slow test or an exhausted stack.
  constexpr int kLines = 40000;
  std::string source = "Feature: F\n";
  for (int i = 0; i < kLines; ++i) source += "  d\n";
  source += "  Scenario: S\n";
  for (int i = 0; i < kLines; ++i) source += "    Given step\n";
  // The table follows the last of the Given steps and so belongs to that one alone. This row comes
  // on top of the kLines rows added next, which makes 40001 in total.
  source += "      | a |\n";
  for (int i = 0; i < kLines; ++i) source += "      | b |\n";
  source += "    When doc\n      \"\"\"\n";
  for (int i = 0; i < kLines; ++i) source += "      line\n";
  source += "      \"\"\"\n";

  messages::Arena arena;
  ParseResult result = ParseSolvardDocumentForLanguage(source, "en", arena);
  ASSERT_FALSE(result.errors) << result.errors->Error();
  ASSERT_NE(result.document, nullptr);
  const auto* feature = result.document->feature;
  ASSERT_NE(feature, nullptr);
  // Each line "  d" has 3 characters, and a line feed joins it to the next, with none after the
  // last: 40000 * 4 - 1 = 159999. The braces turn the constant into size_t, so that the comparison
  // is between unsigned values.
  EXPECT_EQ(feature->description.size(), size_t{kLines} * 4 - 1);
  const auto* scenario =
      std::get<messages::SolvardDocument_Feature_FeatureChild_Scenario>(feature->children[0]->value)
          .Scenario;
  // The Given steps plus the one When step. It is an ASSERT because the lines below index steps up
  // to kLines.
  ASSERT_EQ(scenario->steps.size(), size_t{kLines} + 1);
  // Steps count from 0, so kLines - 1 is the last Given step, the one that holds the table; the
  // When step with the doc string follows at kLines.
  const auto* table = std::get<messages::SolvardDocument_Feature_Step_DataTable_>(
                          scenario->steps[kLines - 1]->argument)
                          .DataTable;
  EXPECT_EQ(table->rows.size(), size_t{kLines} + 1);
  const auto* doc =
      std::get<messages::SolvardDocument_Feature_Step_DocString_>(scenario->steps[kLines]->argument)
          .DocString;
  // Four characters of "line" and one line feed between neighbours, with the six blanks of
  // indentation removed: 40000 * 5 - 1 = 199999.
  EXPECT_EQ(doc->content.size(), size_t{kLines} * 5 - 1);
}

}  // namespace
}  // namespace solvard
