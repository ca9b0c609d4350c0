// The parse entry point: wires a fresh builder, parser, matcher and scanner together for one
// source.
#include "parser/parse.h"

#include "dialects/dialect.h"
#include "parser/astbuilder.h"
#include "parser/matcher.h"
#include "parser/parser.h"
#include "text/scanner.h"

namespace solvard {

ParseResult ParseSolvardDocumentForLanguage(std::string_view in, std::string_view language,
                                            messages::Arena& arena) {
  AstBuilder builder(arena);
  Parser parser = NewParser(builder);
  parser.StopAtFirstError(false);
  Matcher matcher = NewLanguageMatcher(SolvardDialectsBuildin(), language, arena);
  Scanner scanner = NewScanner(in);
  std::optional<ParseErrors> errors = parser.Parse(scanner, matcher);
  return ParseResult{builder.GetSolvardDocument(), std::move(errors)};
}

}  // namespace solvard
