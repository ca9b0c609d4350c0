// libFuzzer target for the road of one source as the program takes it from standard input: the
// source's frame through the message stream in memory. Its checks need no expected output:
// - every frame of the binary output decodes and encodes again to its own bytes;
// - the binary output fed back as standard input gives the same bytes and the same error;
// - the JSON output, under the include options and dialect that the first input byte picks, is
//   the JSON of the binary output's envelopes that those options keep (but for the empty lists,
//   which the binary form does not carry), and each of its lines is in the form the JSON writer
//   must keep (see json_check.h);
// - a second run over the same input writes the same bytes and ends with the same error.
// The input: one byte of options (bits 0 to 2 leave out sources, documents and pickles, bits 3 and
// 4 pick the default dialect), then the source's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialects/dialect.h"
#include "json_check.h"
#include "messages/registry.h"
#include "stream_run.h"

namespace {

using solvard::StreamOptions;
using solvard::fuzz::RunOutput;
using solvard::fuzz::RunStream;

// Default dialects of four scripts.
constexpr std::string_view kDialects[] = {"en", "fr", "ja", "ru"};

StreamOptions Chosen(uint8_t choice) {
  StreamOptions options;
  options.language = kDialects[(choice >> 3) & 3];
  options.includeSource = (choice & 1) == 0;
  options.includeSolvardDocument = (choice & 2) == 0;
  options.includePickles = (choice & 4) == 0;
  options.json = true;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  solvard::messages::InitMessages();
  solvard::SolvardDialectsBuildin();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const StreamOptions chosen = Chosen(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string input = solvard::fuzz::SourceFrame("fuzz.feature", text);

  StreamOptions all;
  all.language = chosen.language;
  const RunOutput binary = RunStream(input, all);
  SOLVARD_FUZZ_CHECK(RunStream(binary.out, all) == binary);

  std::string kept;
  for (const auto& envelope : solvard::fuzz::DecodeOutput(binary.out, chosen))
    if (envelope.kept) kept += envelope.json;
  const RunOutput json = RunStream(input, chosen);
  SOLVARD_FUZZ_CHECK(RunStream(input, chosen) == json);
  SOLVARD_FUZZ_CHECK(solvard::fuzz::WithoutEmptyLists(json.out) == kept);
  solvard::fuzz::JsonCheck::Lines(json.out);
  // Without pickles nothing is compiled, so a compilation's error cannot happen.
  const bool compile_error_left_out =
      !chosen.includePickles && binary.error && binary.error->starts_with("compile feature file: ");
  SOLVARD_FUZZ_CHECK(json.error == (compile_error_left_out ? std::nullopt : binary.error));
  return 0;
}
