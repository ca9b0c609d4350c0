// The token matcher: decides whether a line is a given kind of token under the dialect in force,
// and makes the token.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialects/dialect.h"
#include "messages/record.h"
#include "parser/keyword_set.h"
#include "parser/parse_error.h"
#include "parser/token.h"
#include "text/line.h"

namespace solvard {

// The message of the error a language header gets when the provider has no dialect for its code;
// the code follows it.
inline constexpr std::string_view kLanguageNotSupported = "Language not supported: ";

struct MatchResult {
  bool ok = false;
  Token token;
  std::optional<ParseError> err;  // only "Language not supported", with ok set
};

// One matcher per parse. Every operation but Reset answers whether the line is a token of its
// kind and, if so, the token. The end-of-input line is for MatchEOF only.
class Matcher {
 public:
  // A matcher with the dialect that gdp holds for language in force; gdp must outlive the matcher
  // and the tokens it makes. When gdp holds no dialect for language, no dialect is in force: the
  // title and step tests then find no keyword and fit no line, while every other kind is matched
  // as usual and a language header naming a code that gdp holds switches to that dialect. The few
  // texts that a line does not hold as they stand (unescaped cells and doc-string lines, tags
  // written with blanks after their "@") are made in arena, which must outlive the tokens.
  Matcher(const SolvardDialectProvider& gdp, std::string_view language, messages::Arena& arena);
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  MatchResult MatchBackgroundLine(const Line& line);
  MatchResult MatchComment(const Line& line);
  MatchResult MatchDocStringSeparator(const Line& line);
  MatchResult MatchEOF(const Line& line);
  MatchResult MatchEmpty(const Line& line);
  MatchResult MatchExamplesLine(const Line& line);
  MatchResult MatchFeatureLine(const Line& line);
  MatchResult MatchLanguage(const Line& line);
  MatchResult MatchOther(const Line& line);
  MatchResult MatchRuleLine(const Line& line);
  MatchResult MatchScenarioLine(const Line& line);
  MatchResult MatchStepLine(const Line& line);
  MatchResult MatchTableRow(const Line& line);
  MatchResult MatchTagLine(const Line& line);
  // The kinds that the line may be, going by its first byte after the indentation under the
  // dialect in force: every kind whose operation would fit the line is in the set, whatever doc
  // string is open, so a kind outside it need not be asked for.
  TokenKinds KindsThatMayFit(const Line& line) const {
    if (line.AtEof) return KindBit(TokenTypeEOF);
    if (line.TrimmedLineText.empty()) return kinds_of_empty_line_;
    return kinds_by_first_byte_[static_cast<unsigned char>(line.TrimmedLineText[0])];
  }
  // Back to the state at construction: the default language in force, no doc string open.
  void Reset();

 private:
  // The dialect's keywords, gathered once when the dialect comes into force: the scenario list
  // joined with the scenario-outline list after it, and the five step lists joined in order.
  // Empty when no dialect is in force.
  struct DialectKeywords {
    KeywordSet feature;
    KeywordSet rule;
    KeywordSet background;
    KeywordSet scenario;
    KeywordSet examples;
    KeywordSet steps;
  };

  void UseDialect(const SolvardDialect* dialect);
  void FillKindsByFirstByte();
  Token newTokenAtLocation(int64_t line_number, int64_t index) const;
  MatchResult FitAt(int64_t line_number, int64_t index, TokenType type) const;
  MatchResult Fit(const Line& line, TokenType type) const;
  MatchResult matchTitleLine(const Line& line, TokenType token_type,
                             const KeywordSet& keywords) const;
  void SplitTags(const Line& line);
  void SplitCells(std::string_view text, int64_t first_column);
  void CloseCell(std::string_view raw, bool made, int64_t start_col);
  void AppendEscaped(char32_t value);
  MatchResult MatchOpeningSeparator(const Line& line);
  MatchResult MatchClosingSeparator(const Line& line);
  std::string_view unescapeDocString(std::string_view text);

  const SolvardDialectProvider& gdp_;
  const std::string defaultLang_;
  std::string_view lang_;  // defaultLang_ or the code of a language header in the source text
  const SolvardDialect* const default_dialect_;
  const SolvardDialect* dialect_;
  DialectKeywords keywords_;
  // What KindsThatMayFit answers for a line with text after its indentation, by the first byte
  // of that text, and for a line without.
  std::array<TokenKinds, 256> kinds_by_first_byte_{};
  TokenKinds kinds_of_empty_line_ = 0;
  std::string_view activeDocStringSeparator_;  // one of the two separators, or empty
  int64_t indentToRemove_ = 0;
  messages::Arena& arena_;
  std::vector<LineSpan> spans_;  // the tags or cells of the last tag line or table row
  std::string cell_;             // an unescaped table cell being collected
};

// A matcher over gdp with language as the default (the same as constructing one).
inline Matcher NewLanguageMatcher(const SolvardDialectProvider& gdp, std::string_view language,
                                  messages::Arena& arena) {
  return Matcher(gdp, language, arena);
}

}  // namespace solvard
