// The built-in catalogue's embedded text and the reader that turns such a text into dialects.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dialects/dialect.h"

namespace solvard {

// The catalogue as compact JSON, generated at build time from dialects.json; the same text that
// solvardDialects answers.
extern const std::string_view DIALECTS_JSON;

// Reads a catalogue text of exactly the printed shape: one object of dialects keyed by code in
// strictly ascending byte order, each with the members "and", "background", "but", "examples",
// "feature", "given", "name", "native", "rule", "scenario", "scenarioOutline", "then" and "when"
// in this order, no whitespace between tokens, strings without escapes or control characters,
// and one line feed at the end. Answers the dialects in the text's order, or nothing when the text
// departs from that shape anywhere.
std::optional<std::vector<SolvardDialect>> ParseDialectsJson(std::string_view text);

}  // namespace solvard
