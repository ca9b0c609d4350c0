// The built-in catalogue's tables and printed text, generated at build time from dialects.json.
#pragma once

#include <span>
#include <string_view>

#include "dialects/dialect.h"

namespace solvard {

// The 74 dialects in ascending byte order of code.
extern const std::span<const SolvardDialect> kBuiltinDialects;

// The catalogue as compact JSON, the same rows in the same orders; the text solvardDialects
// answers.
extern const std::string_view kDialectsJson;

}  // namespace solvard
