// Throughput of the JSON form: bytes of JSON text written per second for whole feature texts and
// for the envelopes of the generated suite files (their sources, documents and pickles). Rates
// are counters in powers of 1000: json_bytes=1.2G/s is 1.2 * 10^9 bytes of JSON per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_envelopes.h"
#include "bench_features.h"
#include "messages/json.h"
#include "messages/records.h"

namespace solvard::messages {
namespace {

// Counts the bytes a sink hands over, as the output stream would take them.
void CountBytes(void* count, std::string_view bytes) {
  *static_cast<int64_t*>(count) += int64_t(bytes.size());
}

// Escaping of whole feature texts: English with LF and CRLF, and French.
void BM_EscapeText(benchmark::State& state) {
  const std::vector<std::string> texts = bench::SuiteTexts();
  int64_t bytes = 0;
  JsonSink sink(CountBytes, &bytes);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      AppendJsonString(sink, text);
      sink.Flush();
    }
  }
  bench::SetRate(state, "json_bytes", bytes);
}
BENCHMARK(BM_EscapeText);

// The envelopes of the suite files as JSON lines.
void BM_EnvelopeStream(benchmark::State& state) {
  const bench::Envelopes stream;
  int64_t bytes = 0;
  JsonSink sink(CountBytes, &bytes);
  for (auto _ : state) {
    for (const Envelope& envelope : stream.envelopes) {
      AppendJson(sink, envelope);
      sink.Append('\n');
      sink.Flush();
    }
  }
  bench::SetRate(state, "json_bytes", bytes);
}
BENCHMARK(BM_EnvelopeStream);

}  // namespace
}  // namespace solvard::messages
