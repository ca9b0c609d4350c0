// The envelopes of the generated suite files, shared by the benchmarks of the output forms: for
// each file its source, its parsed document and its compiled pickles, as one run writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bench_features.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "parser/parse.h"
#include "pickles/pickles.h"

namespace solvard::bench {

// Every envelope of the suite files of SuiteTexts(), owned by `arena`. Pickles live only while
// the compiler hands them out, so each is kept as a copy made through the wire form.
struct Envelopes {
  messages::Arena arena;
  std::vector<std::string> texts = SuiteTexts();
  std::vector<messages::Envelope> envelopes;

  Envelopes() {
    for (const std::string& text : texts) {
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
  }
};

}  // namespace solvard::bench
