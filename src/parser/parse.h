// The parse entry point: one source text into its SolvardDocument tree and its parse errors.
#pragma once

#include <optional>
#include <string_view>

#include "messages/record.h"
#include "messages/records.h"
#include "parser/parse_error.h"

namespace solvard {

// Both results of one parse. After a clean parse the document is present and there is no error
// list. With errors the document is still present when the parse reached its end (the source's
// bad lines were dropped), and null when the input ended, or could not be read further, with
// inner rules open. The error list, when present, is never empty.
struct ParseResult {
  messages::SolvardDocument* document = nullptr;
  std::optional<ParseErrors> errors;
};

// Parses the whole text with language as the dialect code in force until a language header
// changes it. A code that the built-in catalogue lacks leaves no dialect in force: no line then
// fits a title or step keyword, so such lines are reported as unexpected, while empty sources,
// sources of comments only and sources that open with a language header naming a known code parse
// as usual. The records are made in arena; in must outlive them, and so must the arena.
ParseResult ParseSolvardDocumentForLanguage(std::string_view in, std::string_view language,
                                            messages::Arena& arena);

}  // namespace solvard
