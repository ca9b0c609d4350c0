// The table-driven parser: pulls lines, asks the matcher for tokens in the order its state
// prescribes, and reports rule ends, rule starts and tokens to a builder.
#pragma once

#include <memory>
#include <optional>

#include "parser/builder.h"
#include "parser/matcher.h"
#include "parser/parse_error.h"
#include "text/line.h"

namespace solvard {

class Parser {
 public:
  virtual ~Parser() = default;
  // Runs one parse over all lines of the scanner. Answers none when no error was recorded,
  // otherwise every error in the order found (never an empty list). The document is read from
  // the builder afterwards.
  virtual std::optional<ParseErrors> Parse(Scanner& scanner, Matcher& matcher) = 0;
  // When set, the first error that a state answers ends the parse (a read error always does;
  // builder errors never do). Off by default.
  virtual void StopAtFirstError(bool flag) = 0;
};

// A parser reporting to the given builder, which must outlive it.
std::unique_ptr<Parser> NewParser(Builder& builder);

}  // namespace solvard
