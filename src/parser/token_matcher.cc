// The token matcher: keyword, tag, table-row, doc-string and language-header recognition.
#include "parser/token_matcher.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "messages/utf8.h"

namespace solvard {

namespace {

// Begins a table row and ends each of its cells.
constexpr char32_t TABLE_CELL_SEPARATOR = '|';
// Inside a table row, gives the next character a literal meaning.
constexpr char32_t ESCAPE_CHAR = '\\';
// After ESCAPE_CHAR in a table row, stands for a line feed.
constexpr char32_t ESCAPED_NEWLINE = 'n';

constexpr std::string_view DOC_STRING_SEPARATOR = "\"\"\"";
constexpr std::string_view ALTERNATIVE_DOC_STRING_SEPARATOR = "```";
// Three double quotes, each behind a backslash: a separator written as doc-string content.
constexpr std::string_view ESCAPED_DOC_STRING_SEPARATOR = "\\\"\\\"\\\"";

constexpr char COMMENT_PREFIX = '#';
constexpr char TAG_PREFIX = '@';
constexpr char TITLE_KEYWORD_SUFFIX = ':';
constexpr std::string_view LANGUAGE_WORD = "language";

std::string_view trimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The white space of the language-header pattern: space, tab, line feed, form feed and carriage
// return (not the vertical tab).
bool isHeaderSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool isLanguageCodeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

size_t skipHeaderSpace(std::string_view text, size_t pos) {
  while (pos < text.size() && isHeaderSpace(text[pos])) ++pos;
  return pos;
}

// Recognises a whole text of the form: optional white space, "#", optional white space,
// "language", optional white space, ":", optional white space, a code of ASCII letters, hyphens
// and underscores, optional white space. Answers the code, or an empty view when the text has
// another form. One pass, since each step's characters exclude the next step's.
std::string_view matchLanguageHeader(std::string_view text) {
  size_t pos = skipHeaderSpace(text, 0);
  if (pos == text.size() || text[pos] != COMMENT_PREFIX) return {};
  pos = skipHeaderSpace(text, pos + 1);
  if (!text.substr(pos).starts_with(LANGUAGE_WORD)) return {};
  pos = skipHeaderSpace(text, pos + LANGUAGE_WORD.size());
  if (pos == text.size() || text[pos] != ':') return {};
  pos = skipHeaderSpace(text, pos + 1);
  const size_t codeStart = pos;
  while (pos < text.size() && isLanguageCodeChar(text[pos])) ++pos;
  const std::string_view code = text.substr(codeStart, pos - codeStart);
  if (skipHeaderSpace(text, pos) != text.size()) return {};
  return code;
}

// The first keyword that begins text directly followed by the title colon, or null.
const std::string* findTitleKeyword(std::string_view text, std::span<const std::string> keywords) {
  for (const std::string& keyword : keywords) {
    if (text.size() > keyword.size() && text.starts_with(keyword) &&
        text[keyword.size()] == TITLE_KEYWORD_SUFFIX) {
      return &keyword;
    }
  }
  return nullptr;
}

// The dialect's keyword lists, fetched once when the dialect comes into force, with the step
// lists joined. Empty when no dialect is in force.
struct dialectKeywords {
  std::span<const std::string> feature;
  std::span<const std::string> rule;
  std::span<const std::string> background;
  std::span<const std::string> scenario;
  std::span<const std::string> scenarioOutline;
  std::span<const std::string> examples;
  std::vector<std::string_view> steps;
};

void appendStepKeywords(std::vector<std::string_view>& steps, const SolvardDialect& dialect,
                        std::string_view kind) {
  const auto found = dialect.Keywords.find(kind);
  if (found == dialect.Keywords.end()) return;
  steps.insert(steps.end(), found->second.begin(), found->second.end());
}

void loadKeywords(dialectKeywords& keywords, const SolvardDialect* dialect) {
  keywords = dialectKeywords{};
  if (dialect == nullptr) return;
  keywords.feature = dialect->FeatureKeywords();
  keywords.rule = dialect->RuleKeywords();
  keywords.background = dialect->BackgroundKeywords();
  keywords.scenario = dialect->ScenarioKeywords();
  keywords.scenarioOutline = dialect->ScenarioOutlineKeywords();
  keywords.examples = dialect->ExamplesKeywords();
  for (const std::string_view kind : {"given", "when", "then", "and", "but"}) {
    appendStepKeywords(keywords.steps, *dialect, kind);
  }
}

class matcher final : public Matcher {
 public:
  matcher(const SolvardDialectProvider& gdp, std::string_view language)
      : gdp_(gdp),
        defaultLang_(language),
        lang_(defaultLang_),
        defaultDialect_(gdp.GetDialect(defaultLang_)),
        dialect_(defaultDialect_) {
    loadKeywords(keywords_, dialect_);
  }

  void Reset() override {
    indentToRemove_ = 0;
    activeDocStringSeparator_ = {};
    lang_ = defaultLang_;
    if (dialect_ != defaultDialect_) useDialect(defaultDialect_);
  }

  MatchResult MatchEOF(const Line& line) override {
    if (!line.IsEof()) return {};
    return fit(newToken(line, TokenTypeEOF));
  }

  MatchResult MatchEmpty(const Line& line) override {
    if (!line.IsEmpty()) return {};
    return fit(newToken(line, TokenTypeEmpty));
  }

  MatchResult MatchComment(const Line& line) override {
    if (!line.TrimmedLineText.starts_with(COMMENT_PREFIX)) return {};
    Token token = newTokenAtLocation(line.LineNumber, 0);
    token.Type = TokenTypeComment;
    token.Text = line.LineText;
    return fit(std::move(token));
  }

  MatchResult MatchTagLine(const Line& line) override {
    if (!line.TrimmedLineText.starts_with(TAG_PREFIX)) return {};
    Token token = newToken(line, TokenTypeTagLine);
    std::vector<LineSpan> tags = splitTags(line);
    if (!tags.empty()) token.Items = std::move(tags);
    return fit(std::move(token));
  }

  MatchResult MatchFeatureLine(const Line& line) override {
    return matchTitleLine(line, TokenTypeFeatureLine, keywords_.feature);
  }

  MatchResult MatchRuleLine(const Line& line) override {
    return matchTitleLine(line, TokenTypeRuleLine, keywords_.rule);
  }

  MatchResult MatchBackgroundLine(const Line& line) override {
    return matchTitleLine(line, TokenTypeBackgroundLine, keywords_.background);
  }

  MatchResult MatchScenarioLine(const Line& line) override {
    MatchResult result = matchTitleLine(line, TokenTypeScenarioLine, keywords_.scenario);
    if (result.ok) return result;
    return matchTitleLine(line, TokenTypeScenarioLine, keywords_.scenarioOutline);
  }

  MatchResult MatchExamplesLine(const Line& line) override {
    return matchTitleLine(line, TokenTypeExamplesLine, keywords_.examples);
  }

  MatchResult MatchStepLine(const Line& line) override {
    const std::string_view text = line.TrimmedLineText;
    for (const std::string_view keyword : keywords_.steps) {
      if (!text.starts_with(keyword)) continue;
      Token token = newToken(line, TokenTypeStepLine);
      token.Keyword = keyword;
      token.Text = trimSpaces(text.substr(keyword.size()));
      return fit(std::move(token));
    }
    return {};
  }

  MatchResult MatchLanguage(const Line& line) override {
    const std::string_view code = matchLanguageHeader(line.TrimmedLineText);
    if (code.empty()) return {};
    Token token = newToken(line, TokenTypeLanguage);
    token.Text = code;
    const SolvardDialect* dialect = gdp_.GetDialect(code);
    if (dialect == nullptr) {
      ParseError error{std::string(LANGUAGE_NOT_SUPPORTED) + std::string(code), token.Location};
      return MatchResult{true, std::move(token), std::move(error)};
    }
    lang_ = code;
    useDialect(dialect);
    return fit(std::move(token));
  }

  MatchResult MatchDocStringSeparator(const Line& line) override {
    return activeDocStringSeparator_.empty() ? matchOpeningSeparator(line)
                                             : matchClosingSeparator(line);
  }

  MatchResult MatchTableRow(const Line& line) override {
    const std::string_view text = line.TrimmedLineText;
    if (text.empty() || DecodeRune(text, 0).value != TABLE_CELL_SEPARATOR) return {};
    Token token = newToken(line, TokenTypeTableRow);
    std::vector<LineSpan> cells = splitCells(text, line.Indent() + 2);
    if (!cells.empty()) token.Items = std::move(cells);
    return fit(std::move(token));
  }

  MatchResult MatchOther(const Line& line) override {
    std::string_view text = line.LineText;
    const size_t spaces = std::min(text.find_first_not_of(' '), text.size());
    text.remove_prefix(int64_t(spaces) > indentToRemove_ ? size_t(indentToRemove_) : spaces);
    Token token = newTokenAtLocation(line.LineNumber, 0);
    token.Type = TokenTypeOther;
    token.Text = unescapeDocString(text);
    return fit(std::move(token));
  }

 private:
  static MatchResult fit(Token token) { return MatchResult{true, std::move(token), std::nullopt}; }

  void useDialect(const SolvardDialect* dialect) {
    dialect_ = dialect;
    loadKeywords(keywords_, dialect_);
  }

  // A token on the given line at column index + 1, carrying the language code in force.
  Token newTokenAtLocation(int64_t lineNumber, int64_t index) const {
    Token token;
    token.Location = TokenLocation{lineNumber, index + 1};
    token.SolvardDialect = lang_;
    return token;
  }

  // A token of the given type at the column of the line's first character after its indentation.
  Token newToken(const Line& line, TokenType type) const {
    Token token = newTokenAtLocation(line.LineNumber, line.Indent());
    token.Type = type;
    return token;
  }

  MatchResult matchTitleLine(const Line& line, TokenType tokenType,
                             std::span<const std::string> keywords) const {
    const std::string_view text = line.TrimmedLineText;
    const std::string* keyword = findTitleKeyword(text, keywords);
    if (keyword == nullptr) return {};
    Token token = newToken(line, tokenType);
    token.Keyword = *keyword;
    token.Text = trimSpaces(text.substr(keyword->size() + 1));
    return fit(std::move(token));
  }

  // The tags of a tag line: the pieces between "@"s, trimmed of spaces, each at the column of the
  // "@" before it; empty pieces give no tag.
  static std::vector<LineSpan> splitTags(const Line& line) {
    const std::string_view text = line.TrimmedLineText;
    std::vector<LineSpan> tags;
    int64_t column = line.Indent();
    size_t start = 0;
    for (;;) {
      const size_t at = text.find(TAG_PREFIX, start);
      const std::string_view piece =
          text.substr(start, at == std::string_view::npos ? text.size() - start : at - start);
      const std::string_view name = trimSpaces(piece);
      if (!name.empty()) tags.push_back(LineSpan{column, "@" + std::string(name)});
      column += RuneCount(piece) + 1;
      if (at == std::string_view::npos) return tags;
      start = at + 1;
    }
  }

  // The closed cells of a table row whose text (without indentation) begins with the leading
  // separator; firstColumn is the column just after it. Text after the last separator is dropped.
  std::vector<LineSpan> splitCells(std::string_view text, int64_t firstColumn) {
    std::vector<LineSpan> cells;
    int64_t startCol = firstColumn;
    int64_t col = firstColumn;
    cell_.clear();
    size_t pos = 1;
    while (pos < text.size()) {
      Rune rune = DecodeRune(text, pos);
      if (rune.value == TABLE_CELL_SEPARATOR) {
        cells.push_back(closeCell(startCol));
        startCol = col + 1;
      } else if (rune.value == ESCAPE_CHAR) {
        pos += rune.width;
        if (pos == text.size()) break;  // nothing left to escape; the unclosed cell is dropped
        rune = DecodeRune(text, pos);
        appendEscaped(rune.value);
        ++col;
      } else {
        AppendRune(cell_, rune.value);
      }
      pos += rune.width;
      ++col;
    }
    return cells;
  }

  void appendEscaped(char32_t value) {
    if (value == ESCAPED_NEWLINE) {
      cell_.push_back('\n');
      return;
    }
    if (value != TABLE_CELL_SEPARATOR && value != ESCAPE_CHAR) AppendRune(cell_, ESCAPE_CHAR);
    AppendRune(cell_, value);
  }

  // The collected cell trimmed of Unicode white space, at startCol plus the code points trimmed
  // from its front; the collection starts anew.
  LineSpan closeCell(int64_t startCol) {
    const std::string_view cell = cell_;
    size_t begin = 0;
    int64_t leading = 0;
    while (begin < cell.size()) {
      const Rune rune = DecodeRune(cell, begin);
      if (!IsWhiteSpace(rune.value)) break;
      begin += rune.width;
      ++leading;
    }
    size_t end = begin;
    for (size_t pos = begin; pos < cell.size();) {
      const Rune rune = DecodeRune(cell, pos);
      pos += rune.width;
      if (!IsWhiteSpace(rune.value)) end = pos;
    }
    LineSpan span{startCol + leading, std::string(cell.substr(begin, end - begin))};
    cell_.clear();
    return span;
  }

  MatchResult matchOpeningSeparator(const Line& line) {
    const std::string_view text = line.TrimmedLineText;
    std::string_view separator;
    if (text.starts_with(DOC_STRING_SEPARATOR)) {
      separator = DOC_STRING_SEPARATOR;
    } else if (text.starts_with(ALTERNATIVE_DOC_STRING_SEPARATOR)) {
      separator = ALTERNATIVE_DOC_STRING_SEPARATOR;
    } else {
      return {};
    }
    activeDocStringSeparator_ = separator;
    indentToRemove_ = line.Indent();
    Token token = newToken(line, TokenTypeDocStringSeparator);
    token.Keyword = separator;
    token.Text = text.substr(separator.size());
    return fit(std::move(token));
  }

  MatchResult matchClosingSeparator(const Line& line) {
    if (!line.TrimmedLineText.starts_with(activeDocStringSeparator_)) return {};
    Token token = newToken(line, TokenTypeDocStringSeparator);
    token.Keyword = activeDocStringSeparator_;
    activeDocStringSeparator_ = {};
    indentToRemove_ = 0;
    return fit(std::move(token));
  }

  // Inside a doc string, each escaped separator becomes three double quotes, left to right.
  std::string unescapeDocString(std::string_view text) const {
    if (activeDocStringSeparator_.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (;;) {
      const size_t found = text.find(ESCAPED_DOC_STRING_SEPARATOR);
      if (found == std::string_view::npos) break;
      out += text.substr(0, found);
      out += DOC_STRING_SEPARATOR;
      text.remove_prefix(found + ESCAPED_DOC_STRING_SEPARATOR.size());
    }
    out += text;
    return out;
  }

  const SolvardDialectProvider& gdp_;
  const std::string defaultLang_;
  std::string_view lang_;  // defaultLang_ or the code of a language header in the source text
  const SolvardDialect* const defaultDialect_;
  const SolvardDialect* dialect_;
  dialectKeywords keywords_;
  std::string_view activeDocStringSeparator_;  // one of the two separator constants, or empty
  int64_t indentToRemove_ = 0;
  std::string cell_;  // the table cell being collected, reused for every cell
};

}  // namespace

std::unique_ptr<Matcher> NewLanguageMatcher(const SolvardDialectProvider& gdp,
                                            std::string_view language) {
  return std::make_unique<matcher>(gdp, language);
}

}  // namespace solvard
