// Throughput of the binary wire codec: bytes of envelopes encoded and decoded per second, for the
// envelopes of a generated feature file (its source, its parsed document and pickles built by
// hand from it) and for group trees of growing depth.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "parse.h"
#include "records.h"
#include "wire/decode.h"
#include "wire/encode.h"
#include "wire/size.h"

namespace solvard::messages {
namespace {

// The size of the generated feature: scenarios, and steps per scenario.
constexpr int kScenarios = 200;
constexpr int kStepsPerScenario = 5;

// A feature of kScenarios tagged scenarios of kStepsPerScenario steps, the last with a table.
std::string FeatureText() {
  std::string text = "Feature: Throughput of the wire codec\n\n";
  for (int s = 0; s < kScenarios; ++s) {
    text +=
        "  @tag" + std::to_string(s) + "\n  Scenario: scenario number " + std::to_string(s) + "\n";
    for (int i = 0; i < kStepsPerScenario; ++i)
      text += "    Given the user types \"value " + std::to_string(i) + "\" and presses enter\n";
    text += "      | a | b | c | d |\n      | 1 | 2 | 3 | 4 |\n\n";
  }
  return text;
}

// One pickle per scenario, referring to the document's texts and locations.
void AppendPickles(Arena& arena, const SolvardDocument& document, std::vector<Envelope>& out) {
  for (const SolvardDocument_Feature_FeatureChild* child : document.feature->children) {
    const auto* scenario = GetScenario(child);
    auto* pickle = arena.New<Pickle>();
    pickle->id = "3f2a9c0d1e5b7a4c8d6e0f1a2b3c4d5e6f708192";
    pickle->uri = document.uri;
    pickle->name = scenario->name;
    pickle->language = "en";
    pickle->locations.Append(arena, scenario->location);
    for (const SolvardDocument_Feature_Step* step : scenario->steps) {
      auto* pickle_step = arena.New<Pickle_PickleStep>();
      pickle_step->text = step->text;
      pickle_step->locations.Append(arena, step->location);
      pickle->steps.Append(arena, pickle_step);
    }
    out.push_back(Envelope{.message = Envelope_Pickle{pickle}});
  }
}

// The envelopes of one source: the source, its document and its pickles.
struct Stream {
  Arena arena;
  std::string text = FeatureText();
  std::vector<Envelope> envelopes;

  Stream() {
    auto* media = arena.New<Media>();
    media->encoding = Media_UTF8;
    media->content_type = "text/x.tamberon.solvard+plain";
    auto* source = arena.New<Source>();
    source->uri = "bench.feature";
    source->data = text;
    source->media = media;
    envelopes.push_back(Envelope{.message = Envelope_Source{source}});
    SolvardDocument* document = ParseSolvardDocumentForLanguage(text, "en", arena).document;
    document->uri = source->uri;
    envelopes.push_back(Envelope{.message = Envelope_SolvardDocument{document}});
    AppendPickles(arena, *document, envelopes);
  }
};

// Encodes every envelope as the binary output does: size, then one buffer of that size.
void BM_EncodeEnvelopes(benchmark::State& state) {
  Stream stream;
  std::string buffer;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const Envelope& envelope : stream.envelopes) {
      buffer.resize(static_cast<size_t>(Size(&envelope)));
      bytes += static_cast<int64_t>(MarshalToSizedBuffer(envelope, buffer));
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EncodeEnvelopes);

// Decodes every encoded envelope into a fresh arena.
void BM_DecodeEnvelopes(benchmark::State& state) {
  Stream stream;
  std::vector<std::string> frames;
  for (const Envelope& envelope : stream.envelopes) frames.push_back(Marshal(envelope));
  int64_t bytes = 0;
  for (auto _ : state) {
    Arena arena;
    for (const std::string& frame : frames) {
      Envelope envelope;
      benchmark::DoNotOptimize(Unmarshal(envelope, frame, arena));
      bytes += static_cast<int64_t>(frame.size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DecodeEnvelopes);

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
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EncodeDeepGroups)->Arg(10)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace solvard::messages
