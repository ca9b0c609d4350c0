// Throughput of the JSON form: bytes of JSON written per second for texts and for the envelopes of
// a generated feature file (its source, its parsed document and its pickles).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_envelopes.h"
#include "messages/json.h"
#include "messages/records.h"

namespace solvard::messages {
namespace {

// Escaping of one whole feature text.
void BM_EscapeText(benchmark::State& state, std::string_view word) {
  const std::string text = bench::FeatureText(word);
  std::string out;
  for (auto _ : state) {
    out.clear();
    AppendJsonString(out, text);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK_CAPTURE(BM_EscapeText, ascii, "plain words");
BENCHMARK_CAPTURE(BM_EscapeText, accented, "caf\xc3\xa9 na\xc3\xafve \xd0\xbf\xd1\x80\xd0\xb8");

// The envelopes of one source: the source, its parsed document and its pickles.
void BM_EnvelopeStream(benchmark::State& state) {
  const bench::Envelopes stream;
  const std::vector<Envelope>& envelopes = stream.envelopes;
  std::string out;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const Envelope& envelope : envelopes) {
      out.clear();
      AppendJson(out, envelope);
      out += '\n';
      bytes += int64_t(out.size());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EnvelopeStream);

}  // namespace
}  // namespace solvard::messages
