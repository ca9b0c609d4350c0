// Throughput of parsing and compiling: source bytes per second through the scanner, matcher,
// parser and document builder, and through the pickle compiler on top of them.
#include <benchmark/benchmark.h>

#include <string>

#include "parser/parse.h"
#include "pickles/pickles.h"

namespace solvard {
namespace {

// The size of the generated feature.
constexpr int kScenarios = 500;
constexpr int kStepsPerScenario = 6;
constexpr int kExampleRows = 4;

// A feature with a background, plain scenarios with tables and doc strings, and outlines.
std::string FeatureText() {
  std::string text =
      "# language: en\n@suite\nFeature: Throughput of the parser\n  A description line.\n\n"
      "  Background:\n    Given a fresh system\n\n";
  for (int s = 0; s < kScenarios; ++s) {
    bool outline = s % 2 == 1;
    text += "  @tag" + std::to_string(s) + " @smoke\n";
    text += outline ? "  Scenario Outline: outline " : "  Scenario: scenario ";
    text += std::to_string(s) + "\n";
    for (int i = 0; i < kStepsPerScenario; ++i)
      text += "    When the user enters \"<value>\" into field " + std::to_string(i) + "\n";
    text += "    Then the table holds:\n      | name | value |\n      | a    | 1     |\n";
    text += "    And the text is:\n      \"\"\"\n      some <value> text\n      \"\"\"\n";
    if (outline) {
      text += "\n    Examples:\n      | value |\n";
      for (int r = 0; r < kExampleRows; ++r) text += "      | v" + std::to_string(r) + " |\n";
    }
    text += "\n";
  }
  return text;
}

void BM_Parse(benchmark::State& state) {
  const std::string text = FeatureText();
  for (auto _ : state) {
    messages::Arena arena;
    ParseResult parsed = ParseSolvardDocumentForLanguage(text, "en", arena);
    benchmark::DoNotOptimize(parsed.document);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Parse);

void BM_ParseAndCompile(benchmark::State& state) {
  const std::string text = FeatureText();
  size_t pickles = 0;
  for (auto _ : state) {
    messages::Arena arena;
    ParseResult parsed = ParseSolvardDocumentForLanguage(text, "en", arena);
    Pickles(parsed.document, "bench.feature", text, arena,
            [&](messages::Pickle* pickle) { pickles += pickle != nullptr; });
  }
  benchmark::DoNotOptimize(pickles);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseAndCompile);

}  // namespace
}  // namespace solvard
