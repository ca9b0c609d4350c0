// The run itself: sources in, envelopes out, in the fixed order source, then attachments or
// document and pickles.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/record.h"
#include "messages/records.h"
#include "stream/io.h"

namespace solvard {

// What one run writes and where.
struct StreamOptions {
  std::string_view language = "en";  // the default dialect code, passed to every parse
  bool includeSource = true;
  bool includeSolvardDocument = true;
  bool includePickles = true;
  bool json = false;  // JSON lines instead of binary frames
};

// The envelopes kept when no output stream is given: copies that own their records.
struct Collected {
  std::unique_ptr<messages::Arena> arena = std::make_unique<messages::Arena>();
  std::vector<const messages::Envelope*> envelopes;
};

// Both results of a run: the collected envelopes (empty when an output stream was given) and the
// error that ended the run early, if any.
struct MessagesResult {
  Collected collected;
  std::optional<std::string> error;
};

// Processes the named files in order or, when paths is empty, the sources among the envelopes
// framed on sourceStream, writing every envelope to outStream (or collecting it when null).
MessagesResult Messages(const std::vector<std::string>& paths, InputStream& sourceStream,
                        const StreamOptions& options, OutputStream* outStream);

}  // namespace solvard
