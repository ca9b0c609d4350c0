// The interface through which the parser asks whether a line is a given kind of token.
#pragma once

#include <optional>

#include "parser/parse_error.h"
#include "parser/token.h"
#include "text/line.h"

namespace solvard {

struct MatchResult {
  bool ok = false;
  Token token;
  std::optional<ParseError> err;  // only "Language not supported", with ok set
};

class Matcher {
 public:
  virtual ~Matcher() = default;
  virtual MatchResult MatchEOF(const Line& line) = 0;
  virtual MatchResult MatchEmpty(const Line& line) = 0;
  virtual MatchResult MatchComment(const Line& line) = 0;
  virtual MatchResult MatchTagLine(const Line& line) = 0;
  virtual MatchResult MatchFeatureLine(const Line& line) = 0;
  virtual MatchResult MatchRuleLine(const Line& line) = 0;
  virtual MatchResult MatchBackgroundLine(const Line& line) = 0;
  virtual MatchResult MatchScenarioLine(const Line& line) = 0;
  virtual MatchResult MatchExamplesLine(const Line& line) = 0;
  virtual MatchResult MatchStepLine(const Line& line) = 0;
  virtual MatchResult MatchDocStringSeparator(const Line& line) = 0;
  virtual MatchResult MatchTableRow(const Line& line) = 0;
  virtual MatchResult MatchLanguage(const Line& line) = 0;
  virtual MatchResult MatchOther(const Line& line) = 0;
  virtual void Reset() = 0;
};

}  // namespace solvard
