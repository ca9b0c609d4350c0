// Tests of the document builder driven by direct calls: the node stack, the comment list, and the
// safeguards for call sequences that the parser never makes.
#include "parser/astbuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tree_dump.h"

namespace solvard {
namespace {

using testing::TreeDump;

// Items stays as Token sets it by default, so only BuildRow fills it. The dialect is fixed to
// "en", which is where the "en" in the expected Feature dumps comes from.
Token MakeToken(TokenType type, int64_t line, int64_t column, std::string_view keyword = {},
                std::string_view text = {}) {
  Token token;
  token.Type = type;
  token.Keyword = keyword;
  token.Text = text;
  token.SolvardDialect = "en";
  token.Location = {line, column};
  return token;
}

// GoogleTest makes a new fixture for each test, so each one starts with its own arena and a
// builder on which no rule has been started.
class AstBuilderTest : public ::testing::Test {
 protected:
  // Opens the rules outermost first, so the last one listed is the innermost and the first that
  // End closes.
  void Start(std::initializer_list<RuleType> rules) {
    for (RuleType rule : rules) EXPECT_FALSE(builder_.StartRule(rule));
  }
  // Closes the innermost rules, one per round. RuleTypeNone is passed whatever rule is open, so
  // these tests rely on the builder closing the top of its stack without looking at the argument.
  void End(int count) {
    for (int i = 0; i < count; ++i) EXPECT_FALSE(builder_.EndRule(RuleTypeNone));
  }
  void Build(const Token& token) { EXPECT_FALSE(builder_.Build(token)); }
  // Builds a table row of the cells, at columns 3, 7, 11 and on. The items are overwritten once
  // built, as the matcher's next line overwrites them: the builder must have taken what it keeps.
  void BuildRow(int64_t line, std::initializer_list<const char*> cells) {
    Token token = MakeToken(TokenTypeTableRow, line, 1);
    std::vector<LineSpan> items;
    int64_t column = 3;
    for (const char* cell : cells) {
      items.push_back({column, cell});
      column += 4;
    }
    token.Items = items;
    Build(token);
    // A builder that kept only a view of the items would now show "overwritten" at column 99 in
    // the dump.
    for (LineSpan& item : items) item = LineSpan{99, "overwritten"};
  }
  // Gives "null" while the builder has no finished document, so a test can tell that state from an
  // empty document, "comments=[]".
  std::string Dump() const { return TreeDump::Of(builder_.GetSolvardDocument()); }

  // Declared before builder_, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the arena outlives the builder.
  messages::Arena arena_;
  AstBuilder builder_{arena_};
};

TEST_F(AstBuilderTest, NoDocumentBeforeTheDocumentRuleEnds) {
  EXPECT_EQ(Dump(), "null");
  Start({RuleTypeSolvardDocument});
  EXPECT_EQ(Dump(), "null");
  End(1);
  EXPECT_EQ(Dump(), "comments=[]");
}

TEST_F(AstBuilderTest, OpenInnerRulesLeaveNoDocument) {
  Start({RuleTypeSolvardDocument});
  Build(MakeToken(TokenTypeComment, 1, 1, {}, "# c"));
  Start({RuleTypeFeature, RuleTypeFeatureHeader});
  Build(MakeToken(TokenTypeFeatureLine, 2, 1, "Feature", "F"));
  End(2);  // the document rule stays open
  EXPECT_EQ(Dump(), "null");
}

TEST_F(AstBuilderTest, ResetStartsAfreshAndLeavesEarlierRecordsAlone) {
  Start({RuleTypeSolvardDocument});
  Build(MakeToken(TokenTypeComment, 1, 1, {}, "# first"));
  End(1);
  // This pointer is kept across Reset and read again after a second document is built in the same
  // arena. Reset must therefore neither free nor reuse the records of the first.
  messages::SolvardDocument* first = builder_.GetSolvardDocument();
  ASSERT_NE(first, nullptr);

  builder_.Reset();
  EXPECT_EQ(Dump(), "null");
  Start({RuleTypeSolvardDocument});
  Build(MakeToken(TokenTypeComment, 3, 1, {}, "# second"));
  End(1);

  EXPECT_EQ(TreeDump::Of(first), R"(comments=[Comment@1:1"# first"])");
  EXPECT_EQ(Dump(), R"(comments=[Comment@3:1"# second"])");
}

// EndRule is called with no rule open, once before the document and once after it. Neither call
// may report an error, and the second must leave the finished document as it was.
TEST_F(AstBuilderTest, EndingTheRootDoesNothing) {
  EXPECT_FALSE(builder_.EndRule(RuleTypeSolvardDocument));
  Start({RuleTypeSolvardDocument});
  End(1);
  EXPECT_FALSE(builder_.EndRule(RuleTypeSolvardDocument));
  EXPECT_EQ(Dump(), "comments=[]");
}

TEST_F(AstBuilderTest, PositionsAreCutToTheirLow32Bits) {
  Start({RuleTypeSolvardDocument});
  // The line is 2^32 + 7 and the column 2^32 + 3. Dropping everything above the low 32 bits leaves
  // 7 and 3, the position in the dump.
  Build(MakeToken(TokenTypeComment, (int64_t{1} << 32) + 7, (int64_t{1} << 32) + 3, {}, "#"));
  End(1);
  EXPECT_EQ(Dump(), R"(comments=[Comment@7:3"#"])");
}

TEST_F(AstBuilderTest, CellCountErrorIsAnsweredByTheTableEndAtTheDifferingRow) {
  Start({RuleTypeSolvardDocument, RuleTypeFeature, RuleTypeFeatureHeader});
  Build(MakeToken(TokenTypeFeatureLine, 1, 1, "Feature", "F"));
  End(1);
  Start({RuleTypeScenarioDefinition, RuleTypeScenario});
  Build(MakeToken(TokenTypeScenarioLine, 2, 1, "Scenario", "S"));
  Start({RuleTypeStep});
  Build(MakeToken(TokenTypeStepLine, 3, 1, "Given ", "t"));
  Start({RuleTypeDataTable});
  BuildRow(4, {"a", "b"});
  BuildRow(5, {"c"});
  BuildRow(6, {"d", "e", "f"});
  // Called directly because End expects no error. The first row sets the count at two cells. Row 5
  // has one and row 6 has three, and the error names row 5, the first that differs.
  std::optional<ParseError> error = builder_.EndRule(RuleTypeDataTable);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Error(), "(5:1): inconsistent cell count within the table");
  EXPECT_TRUE(error->located);
  // Five rules are still open: step, scenario, scenario definition, feature and document. The
  // failed EndRule has thus closed the data table all the same, and the dump below still holds the
  // table with all three rows.
  End(5);
  EXPECT_EQ(Dump(), R"(comments=[] feature=Feature@1:1 "en" "Feature" "F" tags=[] children=[)"
                    R"(scenario:Scenario@2:1 "Scenario" "S" tags=[] steps=[Step@3:1 "Given " "t" )"
                    R"(table=DataTable@row rows=[Row@4:1["a"@4:3 "b"@4:7] Row@5:1["c"@5:3] )"
                    R"(Row@6:1["d"@6:3 "e"@6:7 "f"@6:11]]] examples=[]])");
}

// Nodes without their title line, and tables without rows, never come from the parser; they
// yield nothing rather than a record with missing parts. A script, run inside the document rule,
// is a list of "+Rule" (start), "-" (end the innermost rule) and token kinds (build a token of
// that kind on the next line, keyword "K" and text "t").
struct GuardCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  std::string script;
  std::string dump;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failure shows the short name instead of the script and dump.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class AstBuilderGuardTest : public AstBuilderTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  // Tries each rule value in turn until its Name matches. An unknown name is reported with
  // ADD_FAILURE, since the fatal assertions cannot be used in a function that returns a value.
  static RuleType RuleNamed(std::string_view name) {
    for (int64_t type = RuleTypeNone; type <= RuleTypeDescription; ++type)
      if (Name(RuleType(type)) == name) return RuleType(type);
    ADD_FAILURE() << "no rule " << name;
    return RuleTypeNone;
  }

  void Run(std::string_view script) {
    int64_t line = 0;
    while (!script.empty()) {
      const size_t space = script.find(' ');
      const std::string_view op = script.substr(0, space);
      // The last word has no space after it, so the whole rest is removed and the loop ends.
      // Otherwise the word goes together with its separator: "+Feature -" leaves "-".
      script.remove_prefix(space == std::string_view::npos ? script.size() : space + 1);
      // A word that is neither "-" nor "+Rule" is a token kind. It is looked up as the rule named
      // "#" plus the word, such as "#FeatureLine", and the value is cast to TokenType, so the two
      // enumerations must agree on these values.
      if (op == "-")
        End(1);
      else if (op.starts_with('+'))
        Start({RuleNamed(op.substr(1))});
      else
        Build(MakeToken(TokenType(RuleNamed("#" + std::string(op))), ++line, 1, "K", "t"));
    }
  }
};

// A script must close every rule it opens. With one left open, the End(1) here would close that
// rule instead of the document, and the dump would be "null".
TEST_P(AstBuilderGuardTest, YieldsNothingForMissingParts) {
  Start({RuleTypeSolvardDocument});
  Run(GetParam().script);
  End(1);
  EXPECT_EQ(Dump(), GetParam().dump);
}

// The dump has no children part when a feature has no children, so this text alone is the full
// expectation for cases whose only child is dropped.
const std::string kFeature = R"(comments=[] feature=Feature@1:1 "en" "K" "t" tags=[])";
const std::string kScenario = R"(scenario:Scenario@2:1 "K" "t" tags=[])";

// "Complete" is the baseline, and the other cases leave something out. A missing part costs only
// the record that needs it: a step without its title line disappears, but its scenario stays with
// "steps=[]".
const GuardCase kGuardCases[] = {
    {"Complete",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine - - -",
     kFeature + R"( children=[)" + kScenario + R"( steps=[] examples=[]])"},
    {"FeatureWithoutHeader", "+Feature -", "comments=[]"},
    {"FeatureHeaderWithoutTitle", "+Feature +FeatureHeader Empty - -", "comments=[]"},
    {"RuleWithoutHeader", "+Feature +FeatureHeader FeatureLine - +Rule - -", kFeature},
    {"RuleHeaderWithoutTitle", "+Feature +FeatureHeader FeatureLine - +Rule +RuleHeader - - -",
     kFeature},
    {"BackgroundWithoutTitle", "+Feature +FeatureHeader FeatureLine - +Background - -", kFeature},
    {"ScenarioDefinitionWithoutScenario",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition - -", kFeature},
    {"ScenarioWithoutTitle",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario - - -", kFeature},
    {"StepWithoutTitle",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine +Step - - - "
     "-",
     kFeature + R"( children=[)" + kScenario + R"( steps=[] examples=[]])"},
    {"DataTableWithoutRows",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine +Step "
     "StepLine +DataTable - - - - -",
     kFeature + R"( children=[)" + kScenario + R"( steps=[Step@3:1 "K" "t"] examples=[]])"},
    {"DocStringWithoutSeparator",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine +Step "
     "StepLine +DocString Other - - - - -",
     kFeature + R"( children=[)" + kScenario + R"( steps=[Step@3:1 "K" "t"] examples=[]])"},
    {"ExamplesDefinitionWithoutExamples",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine "
     "+ExamplesDefinition - - - -",
     kFeature + R"( children=[)" + kScenario + R"( steps=[] examples=[]])"},
    {"ExamplesTableWithoutRows",
     "+Feature +FeatureHeader FeatureLine - +ScenarioDefinition +Scenario ScenarioLine "
     "+ExamplesDefinition +Examples ExamplesLine +ExamplesTable - - - - - -",
     kFeature + R"( children=[)" + kScenario +
         R"( steps=[] examples=[Examples@3:1 "K" "t" tags=[]]])"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, AstBuilderGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvard
