// Throughput of the binary wire codec: bytes of envelopes encoded and decoded per second, for the
// envelopes of the generated suite files (their sources, documents and pickles) and for group
// trees of growing depth. Rates are counters in powers of 1000: envelope_bytes=1G/s is 10^9
// bytes of envelopes per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_envelopes.h"
#include "bench_features.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"

namespace solvard::messages {
namespace {

// Encodes every envelope as the binary output does: size, then one buffer of that size.
void BM_EncodeEnvelopes(benchmark::State& state) {
  const bench::Envelopes stream;
  std::string buffer;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const Envelope& envelope : stream.envelopes) {
      buffer.resize(static_cast<size_t>(Size(&envelope)));
      bytes += static_cast<int64_t>(MarshalToSizedBuffer(envelope, buffer));
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  bench::SetRate(state, "envelope_bytes", bytes);
}
BENCHMARK(BM_EncodeEnvelopes);

// Decodes every encoded envelope, each in an arena of its own as the program reads its input:
// with texts copied, or viewing the frame.
void BM_DecodeEnvelopes(benchmark::State& state, bool view) {
  const bench::Envelopes stream;
  std::vector<std::string> frames;
  for (const Envelope& envelope : stream.envelopes) frames.push_back(Marshal(envelope));
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& frame : frames) {
      Arena arena;
      Envelope envelope;
      benchmark::DoNotOptimize(view ? UnmarshalView(envelope, frame, arena)
                                    : Unmarshal(envelope, frame, arena));
      bytes += static_cast<int64_t>(frame.size());
    }
  }
  bench::SetRate(state, "envelope_bytes", bytes);
}
BENCHMARK_CAPTURE(BM_DecodeEnvelopes, copied, false);
BENCHMARK_CAPTURE(BM_DecodeEnvelopes, viewed, true);

// Takes the source out of every frame as the program's envelope input does: the frames of
// documents and pickles are passed over.
void BM_DecodeEnvelopeSources(benchmark::State& state) {
  const bench::Envelopes stream;
  std::vector<std::string> frames;
  for (const Envelope& envelope : stream.envelopes) frames.push_back(Marshal(envelope));
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& frame : frames) {
      Arena arena;
      benchmark::DoNotOptimize(DecodeEnvelopeSource(frame, arena));
      bytes += static_cast<int64_t>(frame.size());
    }
  }
  bench::SetRate(state, "envelope_bytes", bytes);
}
BENCHMARK(BM_DecodeEnvelopeSources);

// A group tree of the given depth with a text in every group: encoding stays linear in the depth,
// so bytes per second do not fall as the tree deepens.
void BM_EncodeDeepGroups(benchmark::State& state) {
  Arena arena;
  auto* root = arena.New<StepMatchArgument_Group>();
  StepMatchArgument_Group* group = root;
  for (int64_t level = 1; level < state.range(0); ++level) {
    group->value = "group value";
    auto* child = arena.New<StepMatchArgument_Group>();
    group->children.Append(arena, child);
    group = child;
  }
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string encoded = Marshal(*root);
    bytes += static_cast<int64_t>(encoded.size());
    benchmark::DoNotOptimize(encoded.data());
  }
  bench::SetRate(state, "envelope_bytes", bytes);
}
BENCHMARK(BM_EncodeDeepGroups)->Arg(10)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace solvard::messages
