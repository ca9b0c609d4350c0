// The texts of located parse errors and of the list of all errors of one parse.
#include "parser/parse_error.h"

namespace solvard {

std::string ParseError::Error() const {
  if (!located) return msg;
  std::string text = "(";
  text += std::to_string(loc.Line);
  text += ':';
  text += std::to_string(loc.Column);
  text += "): ";
  text += msg;
  return text;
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
