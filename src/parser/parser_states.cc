// The parser's grammar: the ordered tests and the expected list of every state.
#include "parser/parser_states.h"

namespace solvard {
namespace {

// Short names for the table below: token kinds by their names (the end of input as kEof), rules
// by theirs, and whether a test also needs the examples lookahead.
constexpr TokenType kEof = TokenTypeEOF;
// A blank line never moves the parse: wherever this kind is tested, no rule ends or starts and the
// next state is the same one. In the states right after a title line (3, 6, 12, 18, 22, 25, 31 and
// 37) it must stay ahead of kOther, so that blank lines before the free text are not offered as
// the start of a description. The description and doc string body states have no such test, so
// there a blank line can only be taken by kOther.
constexpr TokenType kEmpty = TokenTypeEmpty;
// A comment in a header, background, scenario or examples block that has no steps or rows yet
// moves to a state of its own (5, 8, 14, 20, 24, 27, 33 or 39), ending an open description on the
// way. Those states have no kOther test, so free text after the comment is reported as unexpected.
// After steps, in tables and between tags, a comment changes nothing. Doc string bodies do not
// test for it at all.
constexpr TokenType kComment = TokenTypeComment;
// Inside a scenario a tag line may belong to the next examples block or to the next scenario, so
// those states hold two tests for it, the lookahead one first. Swapped, the plain test would take
// each tag line and the lookahead would never be asked. Elsewhere one plain test is enough, as no
// examples block can follow there.
constexpr TokenType kTagLine = TokenTypeTagLine;
// Tested only in states 0, 1 and 2, each leading to 3. What it starts depends on what is already
// open: state 0 starts the feature and its header, state 1 starts nothing because the language
// header did so, and state 2 only ends the tags. A second feature line later in the source has no
// test of its own.
constexpr TokenType kFeatureLine = TokenTypeFeatureLine;
// Every test for this kind leads to state 22, whether the line comes from the feature's own part
// or from an earlier rule. From state 22 on, no test leads back to the feature's own states (3 to
// 21 and 46 to 49), so each later scenario belongs to some rule until the input ends.
constexpr TokenType kRuleLine = TokenTypeRuleLine;
// Tested only in the header states, 3 to 5 for the feature and 22 to 24 for a rule. That is how
// the table limits each of them to one background, placed before the first scenario: once a
// background or scenario has begun, no state reachable within the same feature part or rule asks
// for this kind.
constexpr TokenType kBackgroundLine = TokenTypeBackgroundLine;
// Leads to state 12 in the feature's own part and to 31 inside a rule. After tags (states 11 and
// 30) it ends kTags and starts only kScenario, since the first tag line already started
// kScenarioDefinition. Without tags it starts both, after ending whatever the previous block left
// open.
constexpr TokenType kScenarioLine = TokenTypeScenarioLine;
// Leads to 18, or to 37 inside a rule, and is tested only while a scenario is open, so a
// background cannot have examples. A further block ends the previous kExamples and
// kExamplesDefinition but leaves kScenario open, which lets one scenario hold several blocks. It
// is also the kind that lookahead0 searches for.
constexpr TokenType kExamplesLine = TokenTypeExamplesLine;
// Leads to 9, 15, 28 or 34, by whether a background or a scenario holds the step and whether that
// is inside a rule. The examples states have no test for it, so the steps of a scenario must all
// come before its first examples block.
constexpr TokenType kStepLine = TokenTypeStepLine;
// The same kind opens and closes a doc string, and the state tells which. After a step (9, 15, 28,
// 34) it starts kDocString and enters a body state; in the body (42, 44, 46, 48) it moves to the
// number one higher and ends no rule. In the body it is asked before kOther, so that a closing
// separator is not offered as text first.
constexpr TokenType kDocStringSeparator = TokenTypeDocStringSeparator;
// The first row starts the table rule, kDataTable after a step or kExamplesTable after an examples
// line, and later rows only add their tokens. Blank and comment lines leave the table state as it
// is, so rows on both sides of them go into the same table.
constexpr TokenType kTableRow = TokenTypeTableRow;
// Tested only in state 0, where it is asked before kComment. Blank and comment lines stay in state
// 0, so they may come ahead of the language header. Once the header is read, state 1 has no test
// for the end of input: a source that stops there gets an unexpected end of file error, unlike one
// that has only comments.
constexpr TokenType kLanguage = TokenTypeLanguage;
// The catch-all for free text and doc string content, listed last in each state that has it, so
// that titles, steps, tags and rows are asked first. In a description, then, a line that the
// matcher takes as a step is a step and not text. A state without this test reports lines of free
// text as unexpected.
constexpr TokenType kOther = TokenTypeOther;

// Started only from state 0 and ended only by the end of input, as the last rule of each such test
// from state 3 on. The end of input in state 0 ends nothing, so an empty source yields a document
// without a feature. The document rule around it is not in this table: parseContext::Run starts
// and ends it.
constexpr RuleType kFeature = RuleTypeFeature;
// Covers the language header, the feature's tags, its title and its description. It therefore
// opens with whichever of the first three comes first and stays open until a background, tag,
// scenario or rule line arrives in states 3 to 5, or the input ends there.
constexpr RuleType kFeatureHeader = RuleTypeFeatureHeader;
// Lies directly under kFeature and never inside another kRule: the rule line tests of the states
// inside a rule end the open one before they start the next. In state 22, a rule line ends
// kRuleHeader and kRule, then starts kRule and kRuleHeader, and stays at 22.
constexpr RuleType kRule = RuleTypeRule;
// Always started together with kRule by the rule line itself, so this header never holds tags. A
// tag line ahead of a rule line opens a scenario definition instead, and the tag states 11 and 30
// then accept only tags, a scenario line, comments and blank lines.
constexpr RuleType kRuleHeader = RuleTypeRuleHeader;
// Stays open over its description and all its steps. A tag, scenario or rule line, or the end of
// input, closes it, with any open step, table, doc string or description closed first. Inside a
// rule the end of input goes on to close kRule and then kFeature.
constexpr RuleType kBackground = RuleTypeBackground;
// A wrapper that holds a scenario's tags and the scenario side by side. For a tagged scenario
// after a comment in the feature header, the tag line in state 5 ends kFeatureHeader, starts this
// rule and kTags and goes to 11; the scenario line there ends kTags, starts kScenario and goes to
// 12.
constexpr RuleType kScenarioDefinition = RuleTypeScenarioDefinition;
// Holds the description, the steps and the examples definitions, so it stays open while examples
// blocks come and go. It is ended just before its kScenarioDefinition, and both always end on the
// same line.
constexpr RuleType kScenario = RuleTypeScenario;
// Does for an examples block what kScenarioDefinition does for a scenario: it wraps the optional
// tags and the block. The first tag line starts it when the lookahead has found an examples line
// ahead; otherwise the examples line does.
constexpr RuleType kExamplesDefinition = RuleTypeExamplesDefinition;
// Sits between kExamplesDefinition and the table or description. An examples line without tags in
// state 21 shows the nesting: it ends kExamplesTable, kExamples and kExamplesDefinition in that
// order, starts kExamplesDefinition and kExamples, and goes back to 18.
constexpr RuleType kExamples = RuleTypeExamples;
// Started by the first row only, so a block without rows never reports this rule. The table makes
// no difference between the first row and the later ones; the builder sees them all as row tokens
// under this rule.
constexpr RuleType kExamplesTable = RuleTypeExamplesTable;
// Not ended by its own line, because a data table or a doc string may still follow and must lie
// inside it. The next line of another kind closes it: a second step in state 9 ends kStep, starts
// a new one and stays at 9, while comments and blank lines leave it open.
constexpr RuleType kStep = RuleTypeStep;
// A step has either a data table or a doc string, and only one of them: the table states 10, 16,
// 29 and 35 have no separator test, and the states after a closed doc string have no row test.
// This rule is ended ahead of kStep.
constexpr RuleType kDataTable = RuleTypeDataTable;
// Still open after the closing separator; the next step, tag, title line or end of input ends it,
// before kStep. There are four pairs of body and closed states because the state number is all the
// parser keeps of where it was. A next step leads from 43 to 34, from 45 to 28, from 47 to 15 and
// from 49 to 9.
constexpr RuleType kDocString = RuleTypeDocString;
// One kTags rule gathers all tag lines ahead of a title, also across comments and blank lines, and
// the title line ends it. Its states are 2 for the feature, 11 and 30 for scenarios, 17 and 36 for
// examples. None of them tests for the end of input, so tags with nothing after them give an
// unexpected end of file error.
constexpr RuleType kTags = RuleTypeTags;
// Always the innermost rule, so it comes first in each ended list of the description states. The
// first kOther line after a title starts it, and further ones leave the state as it is. A comment
// line ends it for good, since the state after the comment cannot start another.
constexpr RuleType kDescription = RuleTypeDescription;

// The token match alone decides. Behind a kLookahead test for the same kind, a plain one is the
// fallback that is reached when no examples line was found ahead.
constexpr bool kPlain = false;
// Makes MatchState call lookahead0 after the token has matched, and go on to the next test when it
// answers false. With a step open in state 15, two tag lines and then an examples line lead to 17
// and end only kStep; with a scenario line after the tags, the plain test ends kStep, kScenario
// and kScenarioDefinition and leads to 11. Use it only with kTagLine: MatchState asks the matcher
// twice about the line and relies on a tag test leaving the matcher unchanged.
constexpr bool kLookahead = true;

// Each state: {number, expected list, {tests in the order asked}}. A test is
// {token, lookahead or plain, {rules ended, innermost first}, {rules started, outermost first},
// next state}.
// clang-format off
constexpr ParserState kStates[] = {
  // matchAt0: at the start of the source, before the feature
  {0, "#EOF, #Language, #TagLine, #FeatureLine, #Comment, #Empty",
   {
    {kEof, kPlain, {}, {}, 41},
    {kLanguage, kPlain, {}, {kFeature, kFeatureHeader}, 1},
    {kTagLine, kPlain, {}, {kFeature, kFeatureHeader, kTags}, 2},
    {kFeatureLine, kPlain, {}, {kFeature, kFeatureHeader}, 3},
    {kComment, kPlain, {}, {}, 0},
    {kEmpty, kPlain, {}, {}, 0},
   }},
  // matchAt1: after the language header
  {1, "#TagLine, #FeatureLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {kTags}, 2},
    {kFeatureLine, kPlain, {}, {}, 3},
    {kComment, kPlain, {}, {}, 1},
    {kEmpty, kPlain, {}, {}, 1},
   }},
  // matchAt2: after tag lines that precede the feature line
  {2, "#TagLine, #FeatureLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {}, 2},
    {kFeatureLine, kPlain, {kTags}, {}, 3},
    {kComment, kPlain, {}, {}, 2},
    {kEmpty, kPlain, {}, {}, 2},
   }},
  // matchAt3: after the feature line, in the feature header
  {3, "#EOF, #Empty, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kFeatureHeader, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 3},
    {kComment, kPlain, {}, {}, 5},
    {kBackgroundLine, kPlain, {kFeatureHeader}, {kBackground}, 6},
    {kTagLine, kPlain, {kFeatureHeader}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kFeatureHeader}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kFeatureHeader}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 4},
   }},
  // matchAt4: in the feature header's description
  {4, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kFeatureHeader, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 5},
    {kBackgroundLine, kPlain, {kDescription, kFeatureHeader}, {kBackground}, 6},
    {kTagLine, kPlain, {kDescription, kFeatureHeader}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kDescription, kFeatureHeader}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kDescription, kFeatureHeader}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 4},
   }},
  // matchAt5: in the feature header after a comment line
  {5, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kFeatureHeader, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 5},
    {kBackgroundLine, kPlain, {kFeatureHeader}, {kBackground}, 6},
    {kTagLine, kPlain, {kFeatureHeader}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kFeatureHeader}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kFeatureHeader}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 5},
   }},
  // matchAt6: after the feature's background line
  {6, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kBackground, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 6},
    {kComment, kPlain, {}, {}, 8},
    {kStepLine, kPlain, {}, {kStep}, 9},
    {kTagLine, kPlain, {kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kBackground}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 7},
   }},
  // matchAt7: in that background's description
  {7, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kBackground, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 8},
    {kStepLine, kPlain, {kDescription}, {kStep}, 9},
    {kTagLine, kPlain, {kDescription, kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kDescription, kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kDescription, kBackground}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 7},
   }},
  // matchAt8: in that background after a comment line
  {8, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kBackground, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 8},
    {kStepLine, kPlain, {}, {kStep}, 9},
    {kTagLine, kPlain, {kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kBackground}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 8},
   }},
  // matchAt9: after a step of that background
  {9, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, #RuleLine, "
   "#Comment, #Empty",
   {
    {kEof, kPlain, {kStep, kBackground, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {kDataTable}, 10},
    {kDocStringSeparator, kPlain, {}, {kDocString}, 48},
    {kStepLine, kPlain, {kStep}, {kStep}, 9},
    {kTagLine, kPlain, {kStep, kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kStep, kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kStep, kBackground}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 9},
    {kEmpty, kPlain, {}, {}, 9},
   }},
  // matchAt10: in the data table of that step
  {10, "#EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDataTable, kStep, kBackground, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {}, 10},
    {kStepLine, kPlain, {kDataTable, kStep}, {kStep}, 9},
    {kTagLine, kPlain, {kDataTable, kStep, kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kDataTable, kStep, kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kDataTable, kStep, kBackground}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 10},
    {kEmpty, kPlain, {}, {}, 10},
   }},
  // matchAt11: after tag lines that precede a scenario of the feature
  {11, "#TagLine, #ScenarioLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {}, 11},
    {kScenarioLine, kPlain, {kTags}, {kScenario}, 12},
    {kComment, kPlain, {}, {}, 11},
    {kEmpty, kPlain, {}, {}, 11},
   }},
  // matchAt12: after a scenario line of the feature
  {12, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {kEof, kPlain, {kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 12},
    {kComment, kPlain, {}, {}, 14},
    {kStepLine, kPlain, {}, {kStep}, 15},
    {kTagLine, kLookahead, {}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kScenario, kScenarioDefinition}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 13},
   }},
  // matchAt13: in that scenario's description
  {13, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 14},
    {kStepLine, kPlain, {kDescription}, {kStep}, 15},
    {kTagLine, kLookahead, {kDescription}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kDescription, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kDescription}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kDescription, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kDescription, kScenario, kScenarioDefinition}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 13},
   }},
  // matchAt14: in that scenario after a comment line
  {14, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 14},
    {kStepLine, kPlain, {}, {kStep}, 15},
    {kTagLine, kLookahead, {}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kScenario, kScenarioDefinition}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 14},
   }},
  // matchAt15: after a step of that scenario
  {15, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
   "#RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kStep, kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {kDataTable}, 16},
    {kDocStringSeparator, kPlain, {}, {kDocString}, 46},
    {kStepLine, kPlain, {kStep}, {kStep}, 15},
    {kTagLine, kLookahead, {kStep}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain, {kStep, kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kStep}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kStep, kScenario, kScenarioDefinition}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 15},
    {kEmpty, kPlain, {}, {}, 15},
   }},
  // matchAt16: in the data table of that step
  {16, "#EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, "
   "#Empty",
   {
    {kEof, kPlain, {kDataTable, kStep, kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {}, 16},
    {kStepLine, kPlain, {kDataTable, kStep}, {kStep}, 15},
    {kTagLine, kLookahead, {kDataTable, kStep}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kDataTable, kStep}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 16},
    {kEmpty, kPlain, {}, {}, 16},
   }},
  // matchAt17: after tag lines that precede an examples line, in a scenario of the feature
  {17, "#TagLine, #ExamplesLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {}, 17},
    {kExamplesLine, kPlain, {kTags}, {kExamples}, 18},
    {kComment, kPlain, {}, {}, 17},
    {kEmpty, kPlain, {}, {}, 17},
   }},
  // matchAt18: after an examples line, in a scenario of the feature
  {18, "#EOF, #Empty, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {kEof, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kFeature},
     {}, 41},
    {kEmpty, kPlain, {}, {}, 18},
    {kComment, kPlain, {}, {}, 20},
    {kTableRow, kPlain, {}, {kExamplesTable}, 21},
    {kTagLine, kLookahead, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 19},
   }},
  // matchAt19: in that examples block's description
  {19, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kFeature},
     {}, 41},
    {kComment, kPlain, {kDescription}, {}, 20},
    {kTableRow, kPlain, {kDescription}, {kExamplesTable}, 21},
    {kTagLine, kLookahead,
     {kDescription, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 19},
   }},
  // matchAt20: in that examples block after a comment line
  {20, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kFeature},
     {}, 41},
    {kComment, kPlain, {}, {}, 20},
    {kTableRow, kPlain, {}, {kExamplesTable}, 21},
    {kTagLine, kLookahead, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 20},
   }},
  // matchAt21: in that examples block's table
  {21, "#EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kFeature},
     {}, 41},
    {kTableRow, kPlain, {}, {}, 21},
    {kTagLine, kLookahead,
     {kExamplesTable, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 21},
    {kEmpty, kPlain, {}, {}, 21},
   }},
  // matchAt22: in the header of a rule, after its rule line
  {22, "#EOF, #Empty, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kRuleHeader, kRule, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 22},
    {kComment, kPlain, {}, {}, 24},
    {kBackgroundLine, kPlain, {kRuleHeader}, {kBackground}, 25},
    {kTagLine, kPlain, {kRuleHeader}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kRuleHeader}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kRuleHeader, kRule}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 23},
   }},
  // matchAt23: in the description of a rule header
  {23, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kRuleHeader, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 24},
    {kBackgroundLine, kPlain, {kDescription, kRuleHeader}, {kBackground}, 25},
    {kTagLine, kPlain, {kDescription, kRuleHeader}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kDescription, kRuleHeader}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kDescription, kRuleHeader, kRule}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 23},
   }},
  // matchAt24: in the header of a rule, after a comment line
  {24, "#EOF, #Comment, #BackgroundLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kRuleHeader, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 24},
    {kBackgroundLine, kPlain, {kRuleHeader}, {kBackground}, 25},
    {kTagLine, kPlain, {kRuleHeader}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kRuleHeader}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kRuleHeader, kRule}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 24},
   }},
  // matchAt25: after the background line of a rule
  {25, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kBackground, kRule, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 25},
    {kComment, kPlain, {}, {}, 27},
    {kStepLine, kPlain, {}, {kStep}, 28},
    {kTagLine, kPlain, {kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 26},
   }},
  // matchAt26: in the description of a background of a rule
  {26, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kBackground, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 27},
    {kStepLine, kPlain, {kDescription}, {kStep}, 28},
    {kTagLine, kPlain, {kDescription, kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kDescription, kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kDescription, kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 26},
   }},
  // matchAt27: in a background of a rule, after a comment line
  {27, "#EOF, #Comment, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kBackground, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 27},
    {kStepLine, kPlain, {}, {kStep}, 28},
    {kTagLine, kPlain, {kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 27},
   }},
  // matchAt28: after a step of a background of a rule
  {28, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ScenarioLine, #RuleLine, "
   "#Comment, #Empty",
   {
    {kEof, kPlain, {kStep, kBackground, kRule, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {kDataTable}, 29},
    {kDocStringSeparator, kPlain, {}, {kDocString}, 44},
    {kStepLine, kPlain, {kStep}, {kStep}, 28},
    {kTagLine, kPlain, {kStep, kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kStep, kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kStep, kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 28},
    {kEmpty, kPlain, {}, {}, 28},
   }},
  // matchAt29: in the data table of a step of a background of a rule
  {29, "#EOF, #TableRow, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDataTable, kStep, kBackground, kRule, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {}, 29},
    {kStepLine, kPlain, {kDataTable, kStep}, {kStep}, 28},
    {kTagLine, kPlain, {kDataTable, kStep, kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kDataTable, kStep, kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kDataTable, kStep, kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 29},
    {kEmpty, kPlain, {}, {}, 29},
   }},
  // matchAt30: after tag lines that precede a scenario line, inside a rule
  {30, "#TagLine, #ScenarioLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {}, 30},
    {kScenarioLine, kPlain, {kTags}, {kScenario}, 31},
    {kComment, kPlain, {}, {}, 30},
    {kEmpty, kPlain, {}, {}, 30},
   }},
  // matchAt31: after a scenario line inside a rule
  {31, "#EOF, #Empty, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {kEof, kPlain, {kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kEmpty, kPlain, {}, {}, 31},
    {kComment, kPlain, {}, {}, 33},
    {kStepLine, kPlain, {}, {kStep}, 34},
    {kTagLine, kLookahead, {}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kScenario, kScenarioDefinition, kRule}, {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 32},
   }},
  // matchAt32: in the description of a scenario inside a rule
  {32, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain, {kDescription, kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {kDescription}, {}, 33},
    {kStepLine, kPlain, {kDescription}, {kStep}, 34},
    {kTagLine, kLookahead, {kDescription}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kDescription, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kDescription}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kDescription, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kDescription, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 32},
   }},
  // matchAt33: in a scenario inside a rule, after a comment line
  {33, "#EOF, #Comment, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain, {kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kComment, kPlain, {}, {}, 33},
    {kStepLine, kPlain, {}, {kStep}, 34},
    {kTagLine, kLookahead, {}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain, {kScenario, kScenarioDefinition}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kScenario, kScenarioDefinition, kRule}, {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 33},
   }},
  // matchAt34: after a step of a scenario inside a rule
  {34, "#EOF, #TableRow, #DocStringSeparator, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, "
   "#RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kStep, kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {kDataTable}, 35},
    {kDocStringSeparator, kPlain, {}, {kDocString}, 42},
    {kStepLine, kPlain, {kStep}, {kStep}, 34},
    {kTagLine, kLookahead, {kStep}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain, {kStep, kScenario, kScenarioDefinition}, {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kStep}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kStep, kScenario, kScenarioDefinition, kRule}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 34},
    {kEmpty, kPlain, {}, {}, 34},
   }},
  // matchAt35: in the data table of a step of a scenario inside a rule
  {35, "#EOF, #TableRow, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, "
   "#Empty",
   {
    {kEof, kPlain, {kDataTable, kStep, kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kTableRow, kPlain, {}, {}, 35},
    {kStepLine, kPlain, {kDataTable, kStep}, {kStep}, 34},
    {kTagLine, kLookahead, {kDataTable, kStep}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kDataTable, kStep}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kDataTable, kStep, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 35},
    {kEmpty, kPlain, {}, {}, 35},
   }},
  // matchAt36: after tag lines that precede an examples line, in a scenario inside a rule
  {36, "#TagLine, #ExamplesLine, #Comment, #Empty",
   {
    {kTagLine, kPlain, {}, {}, 36},
    {kExamplesLine, kPlain, {kTags}, {kExamples}, 37},
    {kComment, kPlain, {}, {}, 36},
    {kEmpty, kPlain, {}, {}, 36},
   }},
  // matchAt37: after an examples line, in a scenario inside a rule
  {37, "#EOF, #Empty, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, "
   "#Other",
   {
    {kEof, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule, kFeature},
     {}, 41},
    {kEmpty, kPlain, {}, {}, 37},
    {kComment, kPlain, {}, {}, 39},
    {kTableRow, kPlain, {}, {kExamplesTable}, 40},
    {kTagLine, kLookahead, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {kDescription}, 38},
   }},
  // matchAt38: in the description of an examples block, in a scenario inside a rule
  {38, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Other",
   {
    {kEof, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule,
      kFeature},
     {}, 41},
    {kComment, kPlain, {kDescription}, {}, 39},
    {kTableRow, kPlain, {kDescription}, {kExamplesTable}, 40},
    {kTagLine, kLookahead,
     {kDescription, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kDescription, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kOther, kPlain, {}, {}, 38},
   }},
  // matchAt39: in an examples block after a comment line, in a scenario inside a rule
  {39, "#EOF, #Comment, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Empty",
   {
    {kEof, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule, kFeature},
     {}, 41},
    {kComment, kPlain, {}, {}, 39},
    {kTableRow, kPlain, {}, {kExamplesTable}, 40},
    {kTagLine, kLookahead, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kExamples, kExamplesDefinition}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kEmpty, kPlain, {}, {}, 39},
   }},
  // matchAt40: in the table of an examples block, in a scenario inside a rule
  {40, "#EOF, #TableRow, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule,
      kFeature},
     {}, 41},
    {kTableRow, kPlain, {}, {}, 40},
    {kTagLine, kLookahead,
     {kExamplesTable, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition},
     {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kExamplesTable, kExamples, kExamplesDefinition, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 40},
    {kEmpty, kPlain, {}, {}, 40},
   }},
  // matchAt42: in the body of a doc string of a step of a scenario inside a rule
  {42, "#DocStringSeparator, #Other",
   {
    {kDocStringSeparator, kPlain, {}, {}, 43},
    {kOther, kPlain, {}, {}, 42},
   }},
  // matchAt43: after the closing separator of a doc string of a step of a scenario inside a rule
  {43, "#EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDocString, kStep, kScenario, kScenarioDefinition, kRule, kFeature}, {}, 41},
    {kStepLine, kPlain, {kDocString, kStep}, {kStep}, 34},
    {kTagLine, kLookahead, {kDocString, kStep}, {kExamplesDefinition, kTags}, 36},
    {kTagLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 30},
    {kExamplesLine, kPlain, {kDocString, kStep}, {kExamplesDefinition, kExamples}, 37},
    {kScenarioLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition, kRule},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 43},
    {kEmpty, kPlain, {}, {}, 43},
   }},
  // matchAt44: in the body of a doc string of a step of a background of a rule
  {44, "#DocStringSeparator, #Other",
   {
    {kDocStringSeparator, kPlain, {}, {}, 45},
    {kOther, kPlain, {}, {}, 44},
   }},
  // matchAt45: after the closing separator of a doc string of a step of a background of a rule
  {45, "#EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDocString, kStep, kBackground, kRule, kFeature}, {}, 41},
    {kStepLine, kPlain, {kDocString, kStep}, {kStep}, 28},
    {kTagLine, kPlain, {kDocString, kStep, kBackground}, {kScenarioDefinition, kTags}, 30},
    {kScenarioLine, kPlain, {kDocString, kStep, kBackground}, {kScenarioDefinition, kScenario}, 31},
    {kRuleLine, kPlain, {kDocString, kStep, kBackground, kRule}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 45},
    {kEmpty, kPlain, {}, {}, 45},
   }},
  // matchAt46: in the body of a doc string of a step of a scenario of the feature
  {46, "#DocStringSeparator, #Other",
   {
    {kDocStringSeparator, kPlain, {}, {}, 47},
    {kOther, kPlain, {}, {}, 46},
   }},
  // matchAt47: after the closing separator of a doc string of a step of a scenario of the feature
  {47, "#EOF, #StepLine, #TagLine, #ExamplesLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDocString, kStep, kScenario, kScenarioDefinition, kFeature}, {}, 41},
    {kStepLine, kPlain, {kDocString, kStep}, {kStep}, 15},
    {kTagLine, kLookahead, {kDocString, kStep}, {kExamplesDefinition, kTags}, 17},
    {kTagLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kTags}, 11},
    {kExamplesLine, kPlain, {kDocString, kStep}, {kExamplesDefinition, kExamples}, 18},
    {kScenarioLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition},
     {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain,
     {kDocString, kStep, kScenario, kScenarioDefinition},
     {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 47},
    {kEmpty, kPlain, {}, {}, 47},
   }},
  // matchAt48: in the body of a doc string of a step of the feature's background
  {48, "#DocStringSeparator, #Other",
   {
    {kDocStringSeparator, kPlain, {}, {}, 49},
    {kOther, kPlain, {}, {}, 48},
   }},
  // matchAt49: after the closing separator of a doc string of a step of the feature's background
  {49, "#EOF, #StepLine, #TagLine, #ScenarioLine, #RuleLine, #Comment, #Empty",
   {
    {kEof, kPlain, {kDocString, kStep, kBackground, kFeature}, {}, 41},
    {kStepLine, kPlain, {kDocString, kStep}, {kStep}, 9},
    {kTagLine, kPlain, {kDocString, kStep, kBackground}, {kScenarioDefinition, kTags}, 11},
    {kScenarioLine, kPlain, {kDocString, kStep, kBackground}, {kScenarioDefinition, kScenario}, 12},
    {kRuleLine, kPlain, {kDocString, kStep, kBackground}, {kRule, kRuleHeader}, 22},
    {kComment, kPlain, {}, {}, 49},
    {kEmpty, kPlain, {}, {}, 49},
   }},
};
// clang-format on

// True when the table holds every number from 0 to kStateCount - 1 but the end state, in order.
constexpr bool NumberedInOrder() {
  // The number that the next table entry must carry. It runs ahead of the array index by one once
  // the end state has been passed.
  int64_t expected = 0;
  // Goes through the entries in array order, so it checks positions and not just that each number
  // occurs somewhere, which is what the index sum in FindState depends on.
  for (const ParserState& state : kStates) {
    // The end state has no entry, so its number is stepped over before the comparison. After state
    // 40 the counter stands at 41, becomes 42 here and then matches the next entry, 42. Done after
    // the comparison, the skip would come too late and entry 42 would be refused.
    if (expected == kEndState) ++expected;
    // Refuses a gap, a duplicate and a swap alike, at the first entry out of place. If 16 were
    // listed twice, the second one would meet an expected 17.
    if (state.number() != expected) return false;
    ++expected;
  }
  // Catches entries left out at the end, which the loop cannot notice because it just runs out of
  // entries. The last state is 49, so the counter ends at 50 and kStateCount has to be 50 as well.
  return expected == kStateCount;
}
// Stops the build when a state is added, removed or moved without keeping the numbering, as
// FindState would then hand out the wrong state. Only the numbers are checked here: the next
// states, the order of the tests, the rule lists and the expected texts have to be kept right by
// hand.
static_assert(NumberedInOrder(),
              "states must be listed once each, in order, without the end state");

}  // namespace

// Finds a state by computing its place in the table, without a search. The pointer leads into a
// constant table that lives as long as the program, so callers may keep it and must not free it.
// Null means that no state has the number; parseContext::match turns that into an "Unknown state"
// error without a location and keeps the state it had.
const ParserState* FindState(int64_t number) {
  // The end state needs no tests, since Run leaves its loop once the end of input has been
  // handled. It has to be refused here: the index sum below would turn 41 into 40 and answer with
  // state 40. Likewise 50 would become 49, one past the last of the 49 entries.
  if (number < 0 || number >= kStateCount || number == kEndState) return nullptr;
  // Numbers below the end state are their own index, and those above it sit one place earlier
  // because of the missing entry. State 40 is at index 40, state 42 at 41 and state 49 at 48.
  return &kStates[number < kEndState ? number : number - 1];
}

// A view of the whole table in number order, which copies nothing and stays valid for the life of
// the program. It has 49 elements, one fewer than kStateCount, and from index 41 on the index is
// no longer the state's number, so read number() from the element or go through FindState.
std::span<const ParserState> ParserStates() { return kStates; }

}  // namespace solvard
