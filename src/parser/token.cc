// Names of the token and rule kinds, the token-to-rule mapping and the text forms of tokens.
#include "parser/token.h"

#include <array>

namespace solvard {

namespace {

// Indexed directly by TokenType value, so the entries must keep the enum's order. The size is
// spelled out: a forgotten entry at the end still compiles and leaves an empty name.
constexpr std::array<std::string_view, 15> kTokenTypeNames = {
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

// Positions 1 to 14 follow the token names with "#" in front, which keeps a token's rule apart
// from a grammar rule: 10 is "#StepLine", 26 is "Step".
constexpr std::array<std::string_view, 33> kRuleTypeNames = {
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

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int64_t value) {
  // The sign test has to precede the cast to size_t, which would turn -1 into a huge index.
  if (value < 0 || value >= int64_t(N)) return "";
  return names[size_t(value)];
}

}  // namespace

std::string_view Name(TokenType type) { return NameAt(kTokenTypeNames, type); }

std::string_view Name(RuleType type) { return NameAt(kRuleTypeNames, type); }

RuleType ToRuleType(TokenType type) {
  if (type < TokenTypeEOF || type > TokenTypeOther) return RuleTypeNone;
  // The cast relies on both enums numbering these kinds alike: TokenTypeStepLine and
  // RuleTypeStepLine are both 10.
  return static_cast<RuleType>(int64_t(type));
}

std::string LineSpan::String() const {
  std::string out = std::to_string(Column);
  out += ':';
  out += Text;
  return out;
}

// The string owns its characters, so it outlives the storage that Keyword and Text view.
std::string Token::String() const {
  std::string out = std::to_string(int64_t(Type));
  out += ": ";
  out += Keyword;
  out += '/';
  out += Text;
  return out;
}

}  // namespace solvard
