// Throughput of the JSON form: bytes of JSON written per second for texts and for the envelopes of
// a generated feature file (its source, its parsed document and pickles built by hand from it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "json.h"
#include "parse.h"
#include "records.h"

namespace solvard::messages {
namespace {

using solvard::ParseResult;
using solvard::ParseSolvardDocumentForLanguage;

// The size of the generated feature: scenarios, and steps per scenario.
constexpr int kScenarios = 200;
constexpr int kStepsPerScenario = 5;

// A feature text of kScenarios scenarios, each with kStepsPerScenario steps, the last with a table.
std::string FeatureText(std::string_view word) {
  std::string text = "# language: en\nFeature: Throughput of the JSON writer\n\n";
  for (int s = 0; s < kScenarios; ++s) {
    text +=
        "  Scenario: scenario number " + std::to_string(s) + " with " + std::string(word) + "\n";
    for (int i = 0; i < kStepsPerScenario; ++i)
      text += "    Given the user types \"<value>\" & presses enter " + std::string(word) + "\n";
    text += "      | a | b | c | d |\n      | 1 | 2 | 3 | 4 |\n\n";
  }
  return text;
}

void BM_EscapeText(benchmark::State& state, std::string_view word) {
  const std::string text = FeatureText(word);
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

// One pickle per scenario of the document, referring to its texts and locations.
void AppendPickles(Arena& arena, const SolvardDocument& document, std::vector<Envelope>& out) {
  for (const SolvardDocument_Feature_FeatureChild* child : document.feature->children) {
    const auto* scenario = GetScenario(child);
    auto* pickle = arena.New<Pickle>();
    pickle->id = "3f2a9c0d1e5b7a4c8d6e0f1a2b3c4d5e6f708192";
    pickle->uri = document.uri;
    pickle->name = scenario->name;
    pickle->language = "en";
    pickle->tags.MakePresent();
    pickle->locations.Append(arena, scenario->location);
    for (const SolvardDocument_Feature_Step* step : scenario->steps) {
      auto* pickle_step = arena.New<Pickle_PickleStep>();
      pickle_step->text = step->text;
      pickle_step->locations.Append(arena, step->location);
      pickle->steps.Append(arena, pickle_step);
    }
    Envelope envelope;
    envelope.message = Envelope_Pickle{pickle};
    out.push_back(envelope);
  }
}

// The envelopes of one source: the source, its parsed document and one pickle per scenario.
void BM_EnvelopeStream(benchmark::State& state) {
  Arena arena;
  const std::string text = FeatureText("plain words");
  auto* media = arena.New<Media>();
  media->encoding = Media_UTF8;
  media->content_type = "text/x.tamberon.solvard+plain";
  auto* source = arena.New<Source>();
  source->uri = "bench.feature";
  source->data = text;
  source->media = media;
  ParseResult parsed = ParseSolvardDocumentForLanguage(text, "en", arena);
  if (parsed.errors || parsed.document == nullptr) {
    state.SkipWithError("the generated feature does not parse");
    return;
  }
  parsed.document->uri = source->uri;

  std::vector<Envelope> envelopes(2);
  envelopes[0].message = Envelope_Source{source};
  envelopes[1].message = Envelope_SolvardDocument{parsed.document};
  AppendPickles(arena, *parsed.document, envelopes);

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
