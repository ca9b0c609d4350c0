// The texts of located parse errors and of the list of all errors of one parse.
#include "parse_error.h"

namespace solvard {

std::string ParseError::Error() const {
  if (!located) return msg;
  return "(" + std::to_string(loc.Line) + ":" + std::to_string(loc.Column) + "): " + msg;
}

std::string ParseErrors::Error() const {
  std::string out = "Parser errors:";
  for (const ParseError& error : errors) {
    out += '\n';
    out += error.Error();
  }
  return out;
}

}  // namespace solvard
