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

// Counts the bytes a sink hands over, as the output stream would take them.
void CountBytes(void* count, std::string_view bytes) {
  *static_cast<int64_t*>(count) += int64_t(bytes.size());
}

// Escaping of one whole feature text.
void BM_EscapeText(benchmark::State& state, std::string_view word) {
  const std::string text = bench::FeatureText(word);
  int64_t bytes = 0;
  JsonSink sink(CountBytes, &bytes);
  for (auto _ : state) {
    AppendJsonString(sink, text);
    sink.Flush();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK_CAPTURE(BM_EscapeText, ascii, "plain words");
BENCHMARK_CAPTURE(BM_EscapeText, accented, "caf\xc3\xa9 na\xc3\xafve \xd0\xbf\xd1\x80\xd0\xb8");

// The envelopes of one source as JSON lines: the source, its parsed document and its pickles.
void BM_EnvelopeStream(benchmark::State& state) {
  const bench::Envelopes stream;
  const std::vector<Envelope>& envelopes = stream.envelopes;
  int64_t bytes = 0;
  JsonSink sink(CountBytes, &bytes);
  for (auto _ : state) {
    for (const Envelope& envelope : envelopes) {
      AppendJson(sink, envelope);
      sink.Append('\n');
      sink.Flush();
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EnvelopeStream);

}  // namespace
}  // namespace solvard::messages
