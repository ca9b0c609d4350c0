// The envelopes of a generated feature file, shared by the benchmarks of the output forms: its
// source, its parsed document and its compiled pickles, as one run writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messages/records.h"
#include "messages/wire/codec.h"
#include "parser/parse.h"
#include "pickles/pickles.h"

namespace solvard::bench {

// The size of the generated feature: scenarios, and steps per scenario.
inline constexpr int kScenarios = 200;
inline constexpr int kStepsPerScenario = 5;

// A feature of kScenarios tagged scenarios of kStepsPerScenario steps holding `words`, the last
// step with a table.
inline std::string FeatureText(std::string_view words) {
  std::string text = "Feature: Throughput of the output forms\n\n";
  for (int s = 0; s < kScenarios; ++s) {
    text += "  @tag" + std::to_string(s) + "\n  Scenario: scenario number " + std::to_string(s) +
            " with " + std::string(words) + "\n";
    for (int i = 0; i < kStepsPerScenario; ++i)
      text += "    Given the user types \"<value>\" & presses enter " + std::string(words) + "\n";
    text += "      | a | b | c | d |\n      | 1 | 2 | 3 | 4 |\n\n";
  }
  return text;
}

// Every envelope of one source, owned by `arena`. Pickles live only while the compiler hands them
// out, so each is kept as a copy made through the wire form.
struct Envelopes {
  messages::Arena arena;
  std::string text;
  std::vector<messages::Envelope> envelopes;

  explicit Envelopes(std::string_view words = "plain words") : text(FeatureText(words)) {
    auto* media = arena.New<messages::Media>();
    media->encoding = messages::Media_UTF8;
    media->content_type = "text/x.tamberon.solvard+plain";
    auto* source = arena.New<messages::Source>();
    source->uri = "bench.feature";
    source->data = text;
    source->media = media;
    envelopes.push_back(messages::Envelope{.message = messages::Envelope_Source{source}});
    messages::SolvardDocument* document =
        ParseSolvardDocumentForLanguage(text, "en", arena).document;
    document->uri = source->uri;
    envelopes.push_back(
        messages::Envelope{.message = messages::Envelope_SolvardDocument{document}});
    Pickles(document, source->uri, text, arena, [&](messages::Pickle* pickle) {
      messages::Envelope envelope{.message = messages::Envelope_Pickle{pickle}};
      messages::Envelope& copy = envelopes.emplace_back();
      messages::Unmarshal(copy, messages::Marshal(envelope), arena);
    });
  }
};

}  // namespace solvard::bench
