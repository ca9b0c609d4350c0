// The parser's grammar: the ordered tests and the expected list of every state.
#include "parser/parser_states.h"

namespace solvard {
namespace {

// Short names for the table below: token kinds by their names (the end of input as Eof), rules
// by theirs, and whether a test also needs the examples lookahead.
constexpr TokenType Eof = TokenTypeEOF;
constexpr TokenType Empty = TokenTypeEmpty;
constexpr TokenType Comment = TokenTypeComment;
constexpr TokenType TagLine = TokenTypeTagLine;
constexpr TokenType FeatureLine = TokenTypeFeatureLine;
constexpr TokenType RuleLine = TokenTypeRuleLine;
constexpr TokenType BackgroundLine = TokenTypeBackgroundLine;
constexpr TokenType ScenarioLine = TokenTypeScenarioLine;
constexpr TokenType ExamplesLine = TokenTypeExamplesLine;
constexpr TokenType StepLine = TokenTypeStepLine;
constexpr TokenType DocStringSeparator = TokenTypeDocStringSeparator;
constexpr TokenType TableRow = TokenTypeTableRow;
constexpr TokenType Language = TokenTypeLanguage;
constexpr TokenType Other = TokenTypeOther;

constexpr RuleType Feature = RuleTypeFeature;
constexpr RuleType FeatureHeader = RuleTypeFeatureHeader;
constexpr RuleType Rule = RuleTypeRule;
constexpr RuleType RuleHeader = RuleTypeRuleHeader;
constexpr RuleType Background = RuleTypeBackground;
constexpr RuleType ScenarioDefinition = RuleTypeScenarioDefinition;
constexpr RuleType Scenario = RuleTypeScenario;
constexpr RuleType ExamplesDefinition = RuleTypeExamplesDefinition;
constexpr RuleType Examples = RuleTypeExamples;
constexpr RuleType ExamplesTable = RuleTypeExamplesTable;
constexpr RuleType Step = RuleTypeStep;
constexpr RuleType DataTable = RuleTypeDataTable;
constexpr RuleType DocString = RuleTypeDocString;
constexpr RuleType Tags = RuleTypeTags;
constexpr RuleType Description = RuleTypeDescription;

constexpr bool plain = false;
constexpr bool lookahead = true;

// Each state: {number, expected list, {tests in the order asked}}. A test is
// {token, lookahead or plain, {rules ended, innermost first}, {rules started, outermost first},
// next state}.
// clang-format off
constexpr parserState kStates[] = {
  // matchAt0: at the start of the source, before the feature
  {0, "#EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty",
   {
    {Eof, plain, {}, {}, 41},
    {Language, plain, {}, {Feature, FeatureHeader}, 1},
    {TagLine, plain, {}, {Feature, FeatureHeader, Tags}, 2},
    {FeatureLine, plain, {}, {Feature, FeatureHeader}, 3},
    {Comment, plain, {}, {}, 0},
    {Empty, plain, {}, {}, 0},
   }},
  // matchAt1: after the language header
  {1, "#TagLine, #FeatureLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {Tags}, 2},
    {FeatureLine, plain, {}, {}, 3},
    {Comment, plain, {}, {}, 1},
    {Empty, plain, {}, {}, 1},
   }},
  // matchAt2: after tag lines that precede the feature line
  {2, "#TagLine, #FeatureLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {}, 2},
    {FeatureLine, plain, {Tags}, {}, 3},
    {Comment, plain, {}, {}, 2},
    {Empty, plain, {}, {}, 2},
   }},
  // matchAt3: after the feature line, in the feature header
  {3, "#EOF, #Empty, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {FeatureHeader, Feature}, {}, 41},
    {Empty, plain, {}, {}, 3},
    {Comment, plain, {}, {}, 5},
    {BackgroundLine, plain, {FeatureHeader}, {Background}, 6},
    {TagLine, plain, {FeatureHeader}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {FeatureHeader}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {FeatureHeader}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 4},
   }},
  // matchAt4: in the feature header's description
  {4, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, FeatureHeader, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 5},
    {BackgroundLine, plain, {Description, FeatureHeader}, {Background}, 6},
    {TagLine, plain, {Description, FeatureHeader}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {Description, FeatureHeader}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Description, FeatureHeader}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 4},
   }},
  // matchAt5: in the feature header after a comment line
  {5, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {FeatureHeader, Feature}, {}, 41},
    {Comment, plain, {}, {}, 5},
    {BackgroundLine, plain, {FeatureHeader}, {Background}, 6},
    {TagLine, plain, {FeatureHeader}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {FeatureHeader}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {FeatureHeader}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 5},
   }},
  // matchAt6: after the feature's background line
  {6, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Background, Feature}, {}, 41},
    {Empty, plain, {}, {}, 6},
    {Comment, plain, {}, {}, 8},
    {StepLine, plain, {}, {Step}, 9},
    {TagLine, plain, {Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Background}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 7},
   }},
  // matchAt7: in that background's description
  {7, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, Background, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 8},
    {StepLine, plain, {Description}, {Step}, 9},
    {TagLine, plain, {Description, Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {Description, Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Description, Background}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 7},
   }},
  // matchAt8: in that background after a comment line
  {8, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {Background, Feature}, {}, 41},
    {Comment, plain, {}, {}, 8},
    {StepLine, plain, {}, {Step}, 9},
    {TagLine, plain, {Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Background}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 8},
   }},
  // matchAt9: after a step of that background
  {9, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, #RuleLine, "
   "#Comment, #Empty",
   {
    {Eof, plain, {Step, Background, Feature}, {}, 41},
    {TableRow, plain, {}, {DataTable}, 10},
    {DocStringSeparator, plain, {}, {DocString}, 48},
    {StepLine, plain, {Step}, {Step}, 9},
    {TagLine, plain, {Step, Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {Step, Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Step, Background}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 9},
    {Empty, plain, {}, {}, 9},
   }},
  // matchAt10: in the data table of that step
  {10, "#EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DataTable, Step, Background, Feature}, {}, 41},
    {TableRow, plain, {}, {}, 10},
    {StepLine, plain, {DataTable, Step}, {Step}, 9},
    {TagLine, plain, {DataTable, Step, Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {DataTable, Step, Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {DataTable, Step, Background}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 10},
    {Empty, plain, {}, {}, 10},
   }},
  // matchAt11: after tag lines that precede a scenario of the feature
  {11, "#TagLine, #ScenarioLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {}, 11},
    {ScenarioLine, plain, {Tags}, {Scenario}, 12},
    {Comment, plain, {}, {}, 11},
    {Empty, plain, {}, {}, 11},
   }},
  // matchAt12: after a scenario line of the feature
  {12, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {Eof, plain, {Scenario, ScenarioDefinition, Feature}, {}, 41},
    {Empty, plain, {}, {}, 12},
    {Comment, plain, {}, {}, 14},
    {StepLine, plain, {}, {Step}, 15},
    {TagLine, lookahead, {}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 13},
   }},
  // matchAt13: in that scenario's description
  {13, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 14},
    {StepLine, plain, {Description}, {Step}, 15},
    {TagLine, lookahead, {Description}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain, {Description, Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {Description}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {Description, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Description, Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 13},
   }},
  // matchAt14: in that scenario after a comment line
  {14, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {Scenario, ScenarioDefinition, Feature}, {}, 41},
    {Comment, plain, {}, {}, 14},
    {StepLine, plain, {}, {Step}, 15},
    {TagLine, lookahead, {}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 14},
   }},
  // matchAt15: after a step of that scenario
  {15, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
   "#RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {Step, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {TableRow, plain, {}, {DataTable}, 16},
    {DocStringSeparator, plain, {}, {DocString}, 46},
    {StepLine, plain, {Step}, {Step}, 15},
    {TagLine, lookahead, {Step}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain, {Step, Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {Step}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain, {Step, Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {Step, Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 15},
    {Empty, plain, {}, {}, 15},
   }},
  // matchAt16: in the data table of that step
  {16, "#EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, "
   "#Empty",
   {
    {Eof, plain, {DataTable, Step, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {TableRow, plain, {}, {}, 16},
    {StepLine, plain, {DataTable, Step}, {Step}, 15},
    {TagLine, lookahead, {DataTable, Step}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {DataTable, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {DataTable, Step}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {DataTable, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {DataTable, Step, Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 16},
    {Empty, plain, {}, {}, 16},
   }},
  // matchAt17: after tag lines that precede an examples line, in a scenario of the feature
  {17, "#TagLine, #ExamplesLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {}, 17},
    {ExamplesLine, plain, {Tags}, {Examples}, 18},
    {Comment, plain, {}, {}, 17},
    {Empty, plain, {}, {}, 17},
   }},
  // matchAt18: after an examples line, in a scenario of the feature
  {18, "#EOF, #Empty, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {Eof, plain, {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {Empty, plain, {}, {}, 18},
    {Comment, plain, {}, {}, 20},
    {TableRow, plain, {}, {ExamplesTable}, 21},
    {TagLine, lookahead, {Examples, ExamplesDefinition}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {Examples, ExamplesDefinition}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 19},
   }},
  // matchAt19: in that examples block's description
  {19, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Feature},
     {}, 41},
    {Comment, plain, {Description}, {}, 20},
    {TableRow, plain, {Description}, {ExamplesTable}, 21},
    {TagLine, lookahead,
     {Description, Examples, ExamplesDefinition},
     {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain,
     {Description, Examples, ExamplesDefinition},
     {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 19},
   }},
  // matchAt20: in that examples block after a comment line
  {20, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {Comment, plain, {}, {}, 20},
    {TableRow, plain, {}, {ExamplesTable}, 21},
    {TagLine, lookahead, {Examples, ExamplesDefinition}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {Examples, ExamplesDefinition}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 20},
   }},
  // matchAt21: in that examples block's table
  {21, "#EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Feature},
     {}, 41},
    {TableRow, plain, {}, {}, 21},
    {TagLine, lookahead,
     {ExamplesTable, Examples, ExamplesDefinition},
     {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition},
     {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 21},
    {Empty, plain, {}, {}, 21},
   }},
  // matchAt22: in the header of a rule, after its rule line
  {22, "#EOF, #Empty, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {RuleHeader, Rule, Feature}, {}, 41},
    {Empty, plain, {}, {}, 22},
    {Comment, plain, {}, {}, 24},
    {BackgroundLine, plain, {RuleHeader}, {Background}, 25},
    {TagLine, plain, {RuleHeader}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {RuleHeader}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {RuleHeader, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 23},
   }},
  // matchAt23: in the description of a rule header
  {23, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, RuleHeader, Rule, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 24},
    {BackgroundLine, plain, {Description, RuleHeader}, {Background}, 25},
    {TagLine, plain, {Description, RuleHeader}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {Description, RuleHeader}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Description, RuleHeader, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 23},
   }},
  // matchAt24: in the header of a rule, after a comment line
  {24, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {RuleHeader, Rule, Feature}, {}, 41},
    {Comment, plain, {}, {}, 24},
    {BackgroundLine, plain, {RuleHeader}, {Background}, 25},
    {TagLine, plain, {RuleHeader}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {RuleHeader}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {RuleHeader, Rule}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 24},
   }},
  // matchAt25: after the background line of a rule
  {25, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Background, Rule, Feature}, {}, 41},
    {Empty, plain, {}, {}, 25},
    {Comment, plain, {}, {}, 27},
    {StepLine, plain, {}, {Step}, 28},
    {TagLine, plain, {Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Background, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 26},
   }},
  // matchAt26: in the description of a background of a rule
  {26, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, Background, Rule, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 27},
    {StepLine, plain, {Description}, {Step}, 28},
    {TagLine, plain, {Description, Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {Description, Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Description, Background, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 26},
   }},
  // matchAt27: in a background of a rule, after a comment line
  {27, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {Background, Rule, Feature}, {}, 41},
    {Comment, plain, {}, {}, 27},
    {StepLine, plain, {}, {Step}, 28},
    {TagLine, plain, {Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Background, Rule}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 27},
   }},
  // matchAt28: after a step of a background of a rule
  {28, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, #RuleLine, "
   "#Comment, #Empty",
   {
    {Eof, plain, {Step, Background, Rule, Feature}, {}, 41},
    {TableRow, plain, {}, {DataTable}, 29},
    {DocStringSeparator, plain, {}, {DocString}, 44},
    {StepLine, plain, {Step}, {Step}, 28},
    {TagLine, plain, {Step, Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {Step, Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Step, Background, Rule}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 28},
    {Empty, plain, {}, {}, 28},
   }},
  // matchAt29: in the data table of a step of a background of a rule
  {29, "#EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DataTable, Step, Background, Rule, Feature}, {}, 41},
    {TableRow, plain, {}, {}, 29},
    {StepLine, plain, {DataTable, Step}, {Step}, 28},
    {TagLine, plain, {DataTable, Step, Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {DataTable, Step, Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {DataTable, Step, Background, Rule}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 29},
    {Empty, plain, {}, {}, 29},
   }},
  // matchAt30: after tag lines that precede a scenario line, inside a rule
  {30, "#TagLine, #ScenarioLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {}, 30},
    {ScenarioLine, plain, {Tags}, {Scenario}, 31},
    {Comment, plain, {}, {}, 30},
    {Empty, plain, {}, {}, 30},
   }},
  // matchAt31: after a scenario line inside a rule
  {31, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {Eof, plain, {Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {Empty, plain, {}, {}, 31},
    {Comment, plain, {}, {}, 33},
    {StepLine, plain, {}, {Step}, 34},
    {TagLine, lookahead, {}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Scenario, ScenarioDefinition, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 32},
   }},
  // matchAt32: in the description of a scenario inside a rule
  {32, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain, {Description, Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {Comment, plain, {Description}, {}, 33},
    {StepLine, plain, {Description}, {Step}, 34},
    {TagLine, lookahead, {Description}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain, {Description, Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {Description}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {Description, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Description, Scenario, ScenarioDefinition, Rule}, {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 32},
   }},
  // matchAt33: in a scenario inside a rule, after a comment line
  {33, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain, {Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {Comment, plain, {}, {}, 33},
    {StepLine, plain, {}, {Step}, 34},
    {TagLine, lookahead, {}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain, {Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Scenario, ScenarioDefinition, Rule}, {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 33},
   }},
  // matchAt34: after a step of a scenario inside a rule
  {34, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
   "#RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {Step, Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {TableRow, plain, {}, {DataTable}, 35},
    {DocStringSeparator, plain, {}, {DocString}, 42},
    {StepLine, plain, {Step}, {Step}, 34},
    {TagLine, lookahead, {Step}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain, {Step, Scenario, ScenarioDefinition}, {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {Step}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain, {Step, Scenario, ScenarioDefinition}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {Step, Scenario, ScenarioDefinition, Rule}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 34},
    {Empty, plain, {}, {}, 34},
   }},
  // matchAt35: in the data table of a step of a scenario inside a rule
  {35, "#EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, "
   "#Empty",
   {
    {Eof, plain, {DataTable, Step, Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {TableRow, plain, {}, {}, 35},
    {StepLine, plain, {DataTable, Step}, {Step}, 34},
    {TagLine, lookahead, {DataTable, Step}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {DataTable, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {DataTable, Step}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {DataTable, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {DataTable, Step, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 35},
    {Empty, plain, {}, {}, 35},
   }},
  // matchAt36: after tag lines that precede an examples line, in a scenario inside a rule
  {36, "#TagLine, #ExamplesLine, #Comment, #Empty",
   {
    {TagLine, plain, {}, {}, 36},
    {ExamplesLine, plain, {Tags}, {Examples}, 37},
    {Comment, plain, {}, {}, 36},
    {Empty, plain, {}, {}, 36},
   }},
  // matchAt37: after an examples line, in a scenario inside a rule
  {37, "#EOF, #Empty, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {Eof, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule, Feature},
     {}, 41},
    {Empty, plain, {}, {}, 37},
    {Comment, plain, {}, {}, 39},
    {TableRow, plain, {}, {ExamplesTable}, 40},
    {TagLine, lookahead, {Examples, ExamplesDefinition}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {Examples, ExamplesDefinition}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Other, plain, {}, {Description}, 38},
   }},
  // matchAt38: in the description of an examples block, in a scenario inside a rule
  {38, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {Eof, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule, Feature},
     {}, 41},
    {Comment, plain, {Description}, {}, 39},
    {TableRow, plain, {Description}, {ExamplesTable}, 40},
    {TagLine, lookahead,
     {Description, Examples, ExamplesDefinition},
     {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain,
     {Description, Examples, ExamplesDefinition},
     {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {Description, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Other, plain, {}, {}, 38},
   }},
  // matchAt39: in an examples block after a comment line, in a scenario inside a rule
  {39, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {Eof, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule, Feature},
     {}, 41},
    {Comment, plain, {}, {}, 39},
    {TableRow, plain, {}, {ExamplesTable}, 40},
    {TagLine, lookahead, {Examples, ExamplesDefinition}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {Examples, ExamplesDefinition}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Empty, plain, {}, {}, 39},
   }},
  // matchAt40: in the table of an examples block, in a scenario inside a rule
  {40, "#EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule, Feature},
     {}, 41},
    {TableRow, plain, {}, {}, 40},
    {TagLine, lookahead,
     {ExamplesTable, Examples, ExamplesDefinition},
     {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition},
     {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {ExamplesTable, Examples, ExamplesDefinition, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 40},
    {Empty, plain, {}, {}, 40},
   }},
  // matchAt42: in the body of a doc string of a step of a scenario inside a rule
  {42, "#DocStringSeparator, #Other",
   {
    {DocStringSeparator, plain, {}, {}, 43},
    {Other, plain, {}, {}, 42},
   }},
  // matchAt43: after the closing separator of a doc string of a step of a scenario inside a rule
  {43, "#EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DocString, Step, Scenario, ScenarioDefinition, Rule, Feature}, {}, 41},
    {StepLine, plain, {DocString, Step}, {Step}, 34},
    {TagLine, lookahead, {DocString, Step}, {ExamplesDefinition, Tags}, 36},
    {TagLine, plain,
     {DocString, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 30},
    {ExamplesLine, plain, {DocString, Step}, {ExamplesDefinition, Examples}, 37},
    {ScenarioLine, plain,
     {DocString, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain,
     {DocString, Step, Scenario, ScenarioDefinition, Rule},
     {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 43},
    {Empty, plain, {}, {}, 43},
   }},
  // matchAt44: in the body of a doc string of a step of a background of a rule
  {44, "#DocStringSeparator, #Other",
   {
    {DocStringSeparator, plain, {}, {}, 45},
    {Other, plain, {}, {}, 44},
   }},
  // matchAt45: after the closing separator of a doc string of a step of a background of a rule
  {45, "#EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DocString, Step, Background, Rule, Feature}, {}, 41},
    {StepLine, plain, {DocString, Step}, {Step}, 28},
    {TagLine, plain, {DocString, Step, Background}, {ScenarioDefinition, Tags}, 30},
    {ScenarioLine, plain, {DocString, Step, Background}, {ScenarioDefinition, Scenario}, 31},
    {RuleLine, plain, {DocString, Step, Background, Rule}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 45},
    {Empty, plain, {}, {}, 45},
   }},
  // matchAt46: in the body of a doc string of a step of a scenario of the feature
  {46, "#DocStringSeparator, #Other",
   {
    {DocStringSeparator, plain, {}, {}, 47},
    {Other, plain, {}, {}, 46},
   }},
  // matchAt47: after the closing separator of a doc string of a step of a scenario of the feature
  {47, "#EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DocString, Step, Scenario, ScenarioDefinition, Feature}, {}, 41},
    {StepLine, plain, {DocString, Step}, {Step}, 15},
    {TagLine, lookahead, {DocString, Step}, {ExamplesDefinition, Tags}, 17},
    {TagLine, plain,
     {DocString, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Tags}, 11},
    {ExamplesLine, plain, {DocString, Step}, {ExamplesDefinition, Examples}, 18},
    {ScenarioLine, plain,
     {DocString, Step, Scenario, ScenarioDefinition},
     {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {DocString, Step, Scenario, ScenarioDefinition}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 47},
    {Empty, plain, {}, {}, 47},
   }},
  // matchAt48: in the body of a doc string of a step of the feature's background
  {48, "#DocStringSeparator, #Other",
   {
    {DocStringSeparator, plain, {}, {}, 49},
    {Other, plain, {}, {}, 48},
   }},
  // matchAt49: after the closing separator of a doc string of a step of the feature's background
  {49, "#EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {Eof, plain, {DocString, Step, Background, Feature}, {}, 41},
    {StepLine, plain, {DocString, Step}, {Step}, 9},
    {TagLine, plain, {DocString, Step, Background}, {ScenarioDefinition, Tags}, 11},
    {ScenarioLine, plain, {DocString, Step, Background}, {ScenarioDefinition, Scenario}, 12},
    {RuleLine, plain, {DocString, Step, Background}, {Rule, RuleHeader}, 22},
    {Comment, plain, {}, {}, 49},
    {Empty, plain, {}, {}, 49},
   }},
};
// clang-format on

// True when the table holds every number from 0 to kStateCount - 1 but the end state, in order.
constexpr bool numberedInOrder() {
  int64_t expected = 0;
  for (const parserState& state : kStates) {
    if (expected == kEndState) ++expected;
    if (state.number() != expected) return false;
    ++expected;
  }
  return expected == kStateCount;
}
static_assert(numberedInOrder(),
              "states must be listed once each, in order, without the end state");

}  // namespace

const parserState* findState(int64_t number) {
  if (number < 0 || number >= kStateCount || number == kEndState) return nullptr;
  return &kStates[number < kEndState ? number : number - 1];
}

std::span<const parserState> parserStates() { return kStates; }

}  // namespace solvard
