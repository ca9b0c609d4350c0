// The parse entry point: wires a fresh builder, parser, matcher and scanner together for one
// source.
#include "parser/parse.h"

#include <memory>

#include "dialects/dialect.h"
#include "parser/astbuilder.h"
#include "parser/parser.h"
#include "parser/token_matcher.h"
#include "text/scanner.h"

namespace solvard {

ParseResult ParseSolvardDocumentForLanguage(std::string_view in, std::string_view language,
                                            messages::Arena& arena) {
  AstBuilder builder(arena);
  std::unique_ptr<Parser> parser = NewParser(builder);
  parser->StopAtFirstError(false);
  std::unique_ptr<Matcher> matcher = NewLanguageMatcher(SolvardDialectsBuildin(), language);
  std::unique_ptr<Scanner> scanner = NewScanner(in);
  std::optional<ParseErrors> errors = parser->Parse(*scanner, *matcher);
  return ParseResult{builder.GetSolvardDocument(), std::move(errors)};
}

}  // namespace solvard
