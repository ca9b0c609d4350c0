// Option syntax, messages and usage text of the command line.
#include "cmd/flags.h"

#include <gtest/gtest.h>

namespace solvard {
namespace {

// Flattens each parse result into one string, so that a whole result is compared with a single
// expected text; Quote and UsageText are compared with literals directly. Help and errors return
// before the options are looked at, so those cases check only the outcome and its message. A good
// parse prints its set flags, then the dialect, then the paths in brackets, which keep
// neighbouring paths apart.
std::string Dump(const ParsedOptions& parsed) {
  switch (parsed.outcome) {
    case ParsedOptions::Outcome::kHelp:
      return "help";
    case ParsedOptions::Outcome::kError:
      return "error: " + parsed.error;
    case ParsedOptions::Outcome::kOk:
      break;
  }
  const Options& o = parsed.options;
  std::string out;
  // Set flags print in this fixed order, not in that of the arguments: -json=T ahead of
  // --no-source=1 still gives "no-source" before "json".
  if (o.noSource) out += "no-source ";
  if (o.noAst) out += "no-ast ";
  if (o.noPickles) out += "no-pickles ";
  if (o.printJson) out += "json ";
  if (o.versionFlag) out += "version ";
  if (o.dialectsFlag) out += "dialects ";
  out += "dialect=" + o.defaultDialectFlag;
  for (const std::string& path : o.paths) out += " [" + path + "]";
  return out;
}

struct Case {
  std::vector<std::string_view> args;
  std::string want;
};

TEST(ParseOptions, Table) {
  // Options end at the first argument that is not one, so -no-ast after a.feature becomes a path.
  // "--" ends them too but is dropped, while "-" is kept as a path. A boolean takes a value only
  // after '=', which makes the "false" following -json a path; -default-dialect takes the next
  // argument, even -json.
  const Case cases[] = {
      {{}, "dialect=en"},
      {{"-json", "a.feature", "-no-ast"}, "json dialect=en [a.feature] [-no-ast]"},
      {{"-json", "false", "a.feature"}, "json dialect=en [false] [a.feature]"},
      {{"--json=false"}, "dialect=en"},
      {{"-json=true", "-json=0"}, "dialect=en"},
      {{"-json=T", "--no-source=1", "-no-pickles=True"}, "no-source no-pickles json dialect=en"},
      {{"-version", "-dialects"}, "version dialects dialect=en"},
      {{"-default-dialect=fr"}, "dialect=fr"},
      {{"-default-dialect", "fr", "x"}, "dialect=fr [x]"},
      {{"--default-dialect", "-json"}, "dialect=-json"},
      {{"-default-dialect="}, "dialect="},
      {{"-default-dialect=a=b"}, "dialect=a=b"},
      {{"-", "-json"}, "dialect=en [-] [-json]"},
      {{"--", "-json"}, "dialect=en [-json]"},
      {{"-json", "--", "--"}, "json dialect=en [--]"},
      {{"-default-dialect"}, "error: flag needs an argument: -default-dialect"},
      {{"-json=yes"}, "error: invalid boolean value \"yes\" for -json: parse error"},
      {{"-json="}, "error: invalid boolean value \"\" for -json: parse error"},
      {{"-x"}, "error: flag provided but not defined: -x"},
      {{"--x=1"}, "error: flag provided but not defined: -x"},
      {{"---x"}, "error: bad flag syntax: ---x"},
      {{"-=x"}, "error: bad flag syntax: -=x"},
      {{"-h"}, "help"},
      {{"--help"}, "help"},
      {{"-help=1"}, "help"},
  };
  for (const Case& c : cases) {
    std::string args;
    for (auto a : c.args) args += std::string(a) + " ";
    EXPECT_EQ(Dump(ParseOptions(c.args)), c.want) << args;
  }
}

TEST(Quote, EscapesQuotesBackslashesControlsAndInvalidBytes) {
  EXPECT_EQ(Quote("yes"), "\"yes\"");
  EXPECT_EQ(Quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(Quote("\n\t\x01\x7f"), "\"\\n\\t\\x01\\x7f\"");
  // FF cannot begin a UTF-8 character and C3 lacks its second byte here, so each is escaped alone.
  // The next check has the complete pair C3 A9, which stays unescaped.
  EXPECT_EQ(Quote("\xff\xc3"), "\"\\xff\\xc3\"");
  EXPECT_EQ(Quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

TEST(UsageText, ListsOptionsInNameOrder) {
  EXPECT_EQ(UsageText("solvard"),
            "Usage of solvard:\n"
            "  -default-dialect string\n"
            "    \tthe default dialect (default \"en\")\n"
            "  -dialects\n"
            "    \tprint dialects as JSON\n"
            "  -json\n"
            "    \tPrint messages as JSON instead of protobuf\n"
            "  -no-ast\n"
            "    \tSkip solvard AST events\n"
            "  -no-pickles\n"
            "    \tSkip solvard Pickle events\n"
            "  -no-source\n"
            "    \tSkip solvard source events\n"
            "  -version\n"
            "    \tprint version\n");
}

}  // namespace
}  // namespace solvard
