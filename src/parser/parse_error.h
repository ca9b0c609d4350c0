// Located parse errors and the ordered list of all errors of one parse.
#pragma once

#include <string>
#include <vector>

#include "parser/token.h"

namespace solvard {

// A located error, written as its line and column in parentheses, ": " and the message, as in
// "(9:1): unexpected end of file, expected: ...", or, with located false, a plain error that has
// only its text (the scanner's read error).
struct ParseError {
  std::string msg;
  TokenLocation loc;
  bool located = true;

  std::string Error() const;
};

// All errors of one parse, in the order found.
struct ParseErrors {
  std::vector<ParseError> errors;

  // "Parser errors:" and a line feed before each element's own text.
  std::string Error() const;
};

}  // namespace solvard
