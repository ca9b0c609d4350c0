// Command-line options: one or two dashes, "=" values, bare yes/no options, and the usage text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace solvard {

// The program's seven options with their defaults.
struct Options {
  bool noSource = false;
  bool noAst = false;
  bool noPickles = false;
  bool printJson = false;
  bool versionFlag = false;
  bool dialectsFlag = false;
  std::string defaultDialectFlag = "en";
  std::vector<std::string> paths;  // the arguments left after the options
};

// How reading the options ended: with the options, a request for help, or an error message.
struct ParsedOptions {
  enum class Outcome { kOk, kHelp, kError };
  Outcome outcome = Outcome::kOk;
  Options options;
  std::string error;  // the message for kError, without line feed
};

// Reads the arguments after the program's name.
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

// "Usage of <program>:" followed by one entry per option in ascending order of name.
std::string UsageText(std::string_view program);

// The value in double quotes with backslash escapes for quotes, backslashes, control characters
// and bytes that are not valid UTF-8.
std::string Quote(std::string_view value);

}  // namespace solvard
