// The interface through which the parser reports rule starts, accepted tokens and rule ends.
#pragma once

#include <optional>

#include "parser/parse_error.h"
#include "parser/token.h"

namespace solvard {

// Each operation answers the error it met, if any; the parser records it and goes on. A token's
// items are valid only during Build (see Token).
class Builder {
 public:
  virtual ~Builder() = default;
  virtual std::optional<ParseError> Build(const Token& token) = 0;
  virtual std::optional<ParseError> EndRule(RuleType type) = 0;
  virtual void Reset() = 0;
  virtual std::optional<ParseError> StartRule(RuleType type) = 0;
};

}  // namespace solvard
