// The table-driven parser: pulls lines, asks the matcher for tokens in the order its state
// prescribes, and reports rule ends, rule starts and tokens to a builder.
#pragma once

#include <optional>

#include "parser/builder.h"
#include "parser/matcher.h"
#include "parser/parse_error.h"
#include "text/scanner.h"

namespace solvard {

class Parser {
 public:
  // A parser reporting to the given builder, which must outlive it.
  explicit Parser(Builder& builder) : builder_(builder) {}

  // Runs one parse over all lines of the scanner. Answers none when no error was recorded,
  // otherwise every error in the order found (never an empty list). The document is read from
  // the builder afterwards.
  std::optional<ParseErrors> Parse(Scanner& scanner, Matcher& matcher);
  // When set, the first error that a state answers ends the parse (a read error always does;
  // builder errors never do). Off by default.
  void StopAtFirstError(bool flag) { stopAtFirstError_ = flag; }

 private:
  Builder& builder_;
  bool stopAtFirstError_ = false;
};

// A parser reporting to builder (the same as constructing one).
inline Parser NewParser(Builder& builder) { return Parser(builder); }

}  // namespace solvard
