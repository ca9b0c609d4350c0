// The solvard program: reads its options, then prints the version, the dialect catalogue, or the
// envelope stream of its sources.
#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/flags.h"
#include "dialects/dialect.h"
#include "messages/registry.h"
#include "stream/io.h"
#include "stream/message_stream.h"

namespace {

constexpr std::string_view kVersion = "8.0.0";

constexpr int kStatusOk = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;

// Reported when memory runs out, after the output written so far.
constexpr std::string_view kOutOfMemory = "solvard: out of memory\n";

void WriteStderr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(size_t(n));
  }
}

// Writes text to standard output through a writer of its own and answers the exit status: a
// failed write is reported instead of being lost.
int PrintAndExit(std::string_view text) {
  solvard::BufferedWriter out(STDOUT_FILENO);
  out.Write(text);
  out.Flush();
  if (!out.error()) return kStatusOk;
  WriteStderr("solvard: " + *out.error() + "\n");
  return kStatusFailed;
}

int UsageError(std::string_view program, std::string_view message) {
  WriteStderr(std::string(message) + "\n" + solvard::UsageText(program));
  return kStatusUsage;
}

int Run(const solvard::Options& options) {
  solvard::StreamOptions stream;
  stream.language = options.defaultDialectFlag;
  stream.includeSource = !options.noSource;
  stream.includeSolvardDocument = !options.noAst;
  stream.includePickles = !options.noPickles;
  stream.json = options.printJson;

  solvard::BufferedWriter out(STDOUT_FILENO);
  solvard::FdInput in(STDIN_FILENO, "standard input");
  std::optional<std::string> error;
  bool out_of_memory = false;
  try {
    error = solvard::Messages(options.paths, in, stream, out);
  } catch (const std::bad_alloc&) {
    // What reached the writer before memory ran out is still flushed below.
    out_of_memory = true;
  }
  if (error) WriteStderr("failed to parse Solvard: " + *error + "\n");
  out.Flush();
  if (out.error()) WriteStderr("solvard: " + *out.error() + "\n");
  if (out_of_memory) WriteStderr(kOutOfMemory);
  return error || out.error() || out_of_memory ? kStatusFailed : kStatusOk;
}

int Main(int argc, char** argv) {
  solvard::messages::InitMessages();
  solvard::SolvardDialectsBuildin();

  std::string_view program = argc > 0 ? argv[0] : "solvard";
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  solvard::ParsedOptions parsed = solvard::ParseOptions(args);
  if (parsed.outcome == solvard::ParsedOptions::Outcome::kHelp) {
    WriteStderr(solvard::UsageText(program));
    return kStatusUsage;
  }
  if (parsed.outcome == solvard::ParsedOptions::Outcome::kError)
    return UsageError(program, parsed.error);

  const solvard::Options& options = parsed.options;
  if (options.versionFlag) return PrintAndExit("solvard " + std::string(kVersion) + "\n");
  if (options.dialectsFlag) return PrintAndExit(std::string(solvard::solvardDialects()) + "\n");
  const std::string& language = options.defaultDialectFlag;
  if (solvard::SolvardDialectsBuildin().GetDialect(language) == nullptr)
    return UsageError(program,
                      "invalid value " + solvard::Quote(language) +
                          " for flag -default-dialect: Language not supported: " + language);
  return Run(options);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    WriteStderr(kOutOfMemory);
    return kStatusFailed;
  }
}
