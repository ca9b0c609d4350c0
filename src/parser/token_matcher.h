// The token matcher: classifies lines into tokens under the dialect in force.
#pragma once

#include <memory>
#include <string_view>

#include "dialects/dialect.h"
#include "parser/matcher.h"

namespace solvard {

// The message of the error a language header gets when the provider has no dialect for its code;
// the code follows it.
inline constexpr std::string_view LANGUAGE_NOT_SUPPORTED = "Language not supported: ";

// A matcher with the dialect that gdp holds for language in force; gdp must outlive the matcher
// and the tokens it makes. When gdp holds no dialect for language, no dialect is in force: the
// title and step tests then find no keyword and fit no line, while every other kind is matched as
// usual and a language header naming a code that gdp holds switches to that dialect.
std::unique_ptr<Matcher> NewLanguageMatcher(const SolvardDialectProvider& gdp,
                                            std::string_view language);

}  // namespace solvard
