// Token and rule kinds, and the Token the matcher makes of one line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace solvard {

enum TokenType : int64_t {
  TokenTypeNone = 0,
  TokenTypeEOF,
  TokenTypeEmpty,
  TokenTypeComment,
  TokenTypeTagLine,
  TokenTypeFeatureLine,
  TokenTypeRuleLine,
  TokenTypeBackgroundLine,
  TokenTypeScenarioLine,
  TokenTypeExamplesLine,
  TokenTypeStepLine,
  TokenTypeDocStringSeparator,
  TokenTypeTableRow,
  TokenTypeLanguage,
  TokenTypeOther,
};

enum RuleType : int64_t {
  RuleTypeNone = 0,
  RuleTypeEOF,
  RuleTypeEmpty,
  RuleTypeComment,
  RuleTypeTagLine,
  RuleTypeFeatureLine,
  RuleTypeRuleLine,
  RuleTypeBackgroundLine,
  RuleTypeScenarioLine,
  RuleTypeExamplesLine,
  RuleTypeStepLine,
  RuleTypeDocStringSeparator,
  RuleTypeTableRow,
  RuleTypeLanguage,
  RuleTypeOther,
  RuleTypeSolvardDocument,
  RuleTypeFeature,
  RuleTypeFeatureHeader,
  RuleTypeRule,
  RuleTypeRuleHeader,
  RuleTypeBackground,
  RuleTypeScenarioDefinition,
  RuleTypeScenario,
  RuleTypeExamplesDefinition,
  RuleTypeExamples,
  RuleTypeExamplesTable,
  RuleTypeStep,
  RuleTypeStepArg,
  RuleTypeDataTable,
  RuleTypeDocString,
  RuleTypeTags,
  RuleTypeDescriptionHelper,
  RuleTypeDescription,
};

// "" for TokenTypeNone and any number outside 1..14.
std::string_view Name(TokenType type);
// "" for any number outside 1..32.
std::string_view Name(RuleType type);
// The rule type of the same number for 1..14, RuleTypeNone otherwise.
RuleType ToRuleType(TokenType type);
inline bool IsEOF(RuleType type) { return type == RuleTypeEOF; }

// A set of token kinds, one bit per TokenType.
using TokenKinds = uint32_t;
constexpr TokenKinds KindBit(TokenType type) { return TokenKinds{1} << type; }

// The parser's own position: 1-based line and column (column 0 marks the end of input).
struct TokenLocation {
  int64_t Line = 0;
  int64_t Column = 0;
};

// The column and text of one tag or table cell inside a line. The text views the source where
// the line holds it as it stands, and the record arena where it had to be made (an unescaped cell,
// a tag written with blanks after its "@").
struct LineSpan {
  int64_t Column = 0;
  std::string_view Text;

  std::string String() const;  // the column, ":" and the text, as in "5:@smoke"
};

// What the matcher makes of one line. Keyword, Text and SolvardDialect view the dialect
// catalogue (which lives for the process), the source text, the matcher's own code text or the
// record arena, all of which outlive the parse that made the token. Items views storage of the
// matcher that its next operation reuses: whoever keeps a token's items copies them before asking
// the matcher again.
struct Token {
  TokenType Type = TokenTypeNone;
  std::string_view Keyword;
  std::string_view Text;
  std::span<const LineSpan> Items;  // tags or cells; empty (absent) for other kinds and lines
                                    // without any
  std::string_view SolvardDialect;  // the language code in force
  TokenLocation Location;

  bool IsEOF() const { return Type == TokenTypeEOF; }
  // The type's number, ": ", the keyword, "/" and the text, as in "10: Given /a name".
  std::string String() const;
};

}  // namespace solvard
