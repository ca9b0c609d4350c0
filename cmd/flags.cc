// Command-line options: one or two dashes, "=" values, bare yes/no options, and the usage text.
#include "cmd/flags.h"

#include <array>
#include <cstdio>
#include <optional>

#include "messages/utf8.h"

namespace solvard {
namespace {

// A kBool option may stand bare or carry a value after "=", but never takes the next argument; a
// kText option needs a value and takes the next argument when there is no "=".
enum class FlagKind { kBool, kText };

// One declared option; the table is in ascending order of name, which is the usage order.
struct FlagSpec {
  std::string_view name;
  FlagKind kind;
  std::string_view help;
};

// A new kBool entry also needs its own branch in BoolTarget, and a second kText entry needs a
// target in ParseOptions, which stores every text value in defaultDialectFlag.
constexpr std::array<FlagSpec, 7> kFlags = {{
    {"default-dialect", FlagKind::kText, "the default dialect"},
    {"dialects", FlagKind::kBool, "print dialects as JSON"},
    {"json", FlagKind::kBool, "Print messages as JSON instead of protobuf"},
    {"no-ast", FlagKind::kBool, "Skip solvard AST events"},
    {"no-pickles", FlagKind::kBool, "Skip solvard Pickle events"},
    {"no-source", FlagKind::kBool, "Skip solvard source events"},
    {"version", FlagKind::kBool, "print version"},
}};

// Only the usage text reads this; parsing starts from the initializer in Options, so the two must
// stay equal.
constexpr std::string_view kDefaultDialect = "en";

const FlagSpec* FindFlag(std::string_view name) {
  for (const FlagSpec& flag : kFlags)
    if (flag.name == name) return &flag;
  return nullptr;
}

// Accepts just these spellings: "yes", "tRUE" and the empty text give nullopt, which the caller
// reports as an error.
std::optional<bool> ParseBool(std::string_view text) {
  for (std::string_view yes : {"1", "t", "T", "TRUE", "true", "True"})
    if (text == yes) return true;
  for (std::string_view no : {"0", "f", "F", "FALSE", "false", "False"})
    if (text == no) return false;
  return std::nullopt;
}

// The fallback is versionFlag, so a name without a branch here would switch on the version output.
bool& BoolTarget(Options& options, std::string_view name) {
  if (name == "dialects") return options.dialectsFlag;
  if (name == "json") return options.printJson;
  if (name == "no-ast") return options.noAst;
  if (name == "no-pickles") return options.noPickles;
  if (name == "no-source") return options.noSource;
  return options.versionFlag;
}

// Pads with zeros to `digits`: prefix "\\x", value 7 and 2 digits give \x07.
void AppendHexEscape(std::string& out, const char* prefix, unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%0*x", prefix, digits, value);
  out += buf;
}

}  // namespace

std::string Quote(std::string_view value) {
  std::string out = "\"";
  size_t i = 0;
  while (i < value.size()) {
    unsigned char c = value[i];
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\a':
          out += "\\a";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\v':
          out += "\\v";
          break;
        default:
          if (c < 0x20 || c == 0x7f)
            AppendHexEscape(out, "\\x", c, 2);
          else
            out += char(c);
      }
      ++i;
      continue;
    }
    Rune r = DecodeRune(value, i);
    if (!r.IsValid()) {
      AppendHexEscape(out, "\\x", c, 2);
    } else if (r.value < 0xA0 || r.value == 0xAD || r.value == 0x2028 || r.value == 0x2029) {
      AppendHexEscape(out, "\\u", r.value, 4);
    } else {
      out.append(value.substr(i, r.width));
    }
    i += r.width;
  }
  out += '"';
  return out;
}

std::string UsageText(std::string_view program) {
  std::string out = "Usage of " + std::string(program) + ":\n";
  for (const FlagSpec& flag : kFlags) {
    out += "  -";
    out += flag.name;
    if (flag.kind == FlagKind::kText) out += " string";
    out += "\n    \t";
    out += flag.help;
    if (flag.kind == FlagKind::kText) out += " (default " + Quote(kDefaultDialect) + ")";
    out += '\n';
  }
  return out;
}

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  ParsedOptions result;
  Options& options = result.options;
  // Returns a copy of `result`, which still holds the options set before the failure.
  auto fail = [&](std::string message) {
    result.outcome = ParsedOptions::Outcome::kError;
    result.error = std::move(message);
    return result;
  };
  size_t i = 0;
  while (i < args.size()) {
    std::string_view arg = args[i];
    // A lone "-" or an argument without a dash ends the options and stays unconsumed, so it
    // becomes the first path.
    if (arg.size() < 2 || arg[0] != '-') break;
    size_t dashes = arg[1] == '-' ? 2 : 1;
    // A bare "--" also ends the options but is dropped.
    if (dashes == 2 && arg.size() == 2) {
      ++i;
      break;
    }
    std::string_view name = arg.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=')
      return fail("bad flag syntax: " + std::string(arg));
    // Moves on before the value is read, so args[i] below is the argument after the option.
    ++i;
    std::optional<std::string_view> value;
    // Splits at the first "=", so "-default-dialect=a=b" has the value "a=b".
    if (size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const FlagSpec* flag = FindFlag(name);
    if (flag == nullptr) {
      // Looked up only after the table, and any "=" value is ignored.
      if (name == "help" || name == "h") {
        result.outcome = ParsedOptions::Outcome::kHelp;
        return result;
      }
      return fail("flag provided but not defined: -" + std::string(name));
    }
    if (flag->kind == FlagKind::kBool) {
      // A bare option means true; in "-json false" the word "false" is left as a path.
      std::optional<bool> on = value ? ParseBool(*value) : true;
      // Tests for a missing result, not for false: "-json=false" passes.
      if (!on)
        return fail("invalid boolean value " + Quote(*value) + " for -" + std::string(name) +
                    ": parse error");
      BoolTarget(options, name) = *on;
      continue;
    }
    if (!value) {
      if (i == args.size()) return fail("flag needs an argument: -" + std::string(name));
      // Takes the next argument even if it starts with a dash.
      value = args[i++];
    }
    options.defaultDialectFlag = std::string(*value);
  }
  // Options after the first path are not recognized: "a.feature -json" gives two paths.
  for (; i < args.size(); ++i) options.paths.emplace_back(args[i]);
  return result;
}

}  // namespace solvard
