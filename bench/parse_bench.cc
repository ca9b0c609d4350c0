// Throughput of parsing and compiling: source bytes per second through the scanner, matcher,
// parser and document builder, and through the pickle compiler on top of them, over the generated
// suite files (English with LF and CRLF, and French). Rates are counters in powers of 1000:
// source_bytes=70M/s is 70 * 10^6 bytes of source per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_features.h"
#include "parser/parse.h"
#include "pickles/pickles.h"

namespace solvard {
namespace {

int64_t TotalSize(const std::vector<std::string>& texts) {
  int64_t size = 0;
  for (const std::string& text : texts) size += static_cast<int64_t>(text.size());
  return size;
}

void BM_Parse(benchmark::State& state) {
  const std::vector<std::string> texts = bench::SuiteTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      messages::Arena arena;
      ParseResult parsed = ParseSolvardDocumentForLanguage(text, "en", arena);
      benchmark::DoNotOptimize(parsed.document);
    }
  }
  bench::SetRate(state, "source_bytes", int64_t(state.iterations()) * TotalSize(texts));
}
BENCHMARK(BM_Parse);

void BM_ParseAndCompile(benchmark::State& state) {
  const std::vector<std::string> texts = bench::SuiteTexts();
  size_t pickles = 0;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      messages::Arena arena;
      ParseResult parsed = ParseSolvardDocumentForLanguage(text, "en", arena);
      Pickles(parsed.document, "bench.feature", text, arena,
              [&](messages::Pickle* pickle) { pickles += pickle != nullptr; });
    }
  }
  benchmark::DoNotOptimize(pickles);
  bench::SetRate(state, "source_bytes", int64_t(state.iterations()) * TotalSize(texts));
}
BENCHMARK(BM_ParseAndCompile);

}  // namespace
}  // namespace solvard
