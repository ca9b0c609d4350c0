// The run itself: sources in, envelopes out, in the fixed order source, then attachments or
// document and pickles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Processes the named files in order or, when paths is empty, the sources among the envelopes
// framed on sourceStream, writing every envelope to outStream. Answers the error that ended the run
// early, if any: a file that cannot be read, a failure of sourceStream, an unexpected error of the
// parser, or a pickle compilation that stopped.
std::optional<std::string> Messages(const std::vector<std::string>& paths,
                                    InputStream& sourceStream, const StreamOptions& options,
                                    OutputStream& outStream);

}  // namespace solvard
