// The token matcher: keyword, tag, table-row, doc-string and language-header recognition.
#include "parser/matcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "messages/utf8.h"

namespace solvard {

namespace {

// Begins a table row and ends each of its cells.
constexpr char32_t TABLE_CELL_SEPARATOR = '|';
// Inside a table row, gives the next character a literal meaning.
constexpr char32_t ESCAPE_CHAR = '\\';
// After ESCAPE_CHAR in a table row, stands for a line feed.
constexpr char32_t ESCAPED_NEWLINE = 'n';

constexpr std::string_view kDocStringSeparator = "\"\"\"";
constexpr std::string_view kAlternativeDocStringSeparator = "```";
// Three double quotes, each behind a backslash: a separator written as doc-string content.
constexpr std::string_view kEscapedDocStringSeparator = "\\\"\\\"\\\"";

constexpr char kCommentPrefix = '#';
constexpr char kTagPrefix = '@';
constexpr char kTitleKeywordSuffix = ':';
constexpr std::string_view kLanguageWord = "language";

std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The white space of the language-header pattern: space, tab, line feed, form feed and carriage
// return (not the vertical tab).
constexpr bool IsHeaderSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The kinds that a line with text after its indentation may be by the first byte of that text,
// keywords aside: what the fixed prefixes allow (a language header may begin with white space that
// the indentation leaves) and other lines, which fit anything.
constexpr std::array<TokenKinds, 256> kKindsByFixedFirstByte = [] {
  std::array<TokenKinds, 256> table{};
  for (size_t value = 0; value < table.size(); ++value) {
    const auto byte = static_cast<char>(value);
    TokenKinds kinds = KindBit(TokenTypeOther);
    if (byte == kCommentPrefix) kinds |= KindBit(TokenTypeComment);
    if (byte == kCommentPrefix || IsHeaderSpace(byte)) kinds |= KindBit(TokenTypeLanguage);
    if (byte == kTagPrefix) kinds |= KindBit(TokenTypeTagLine);
    if (byte == static_cast<char>(TABLE_CELL_SEPARATOR)) kinds |= KindBit(TokenTypeTableRow);
    if (byte == kDocStringSeparator[0] || byte == kAlternativeDocStringSeparator[0])
      kinds |= KindBit(TokenTypeDocStringSeparator);
    table[value] = kinds;
  }
  return table;
}();

bool IsLanguageCodeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

size_t SkipHeaderSpace(std::string_view text, size_t pos) {
  while (pos < text.size() && IsHeaderSpace(text[pos])) ++pos;
  return pos;
}

// Recognises a whole text of the form: optional white space, "#", optional white space,
// "language", optional white space, ":", optional white space, a code of ASCII letters, hyphens
// and underscores, optional white space. Answers the code, or an empty view when the text has
// another form. One pass, since each step's characters exclude the next step's.
std::string_view MatchLanguageHeader(std::string_view text) {
  size_t pos = SkipHeaderSpace(text, 0);
  if (pos == text.size() || text[pos] != kCommentPrefix) return {};
  pos = SkipHeaderSpace(text, pos + 1);
  if (!text.substr(pos).starts_with(kLanguageWord)) return {};
  pos = SkipHeaderSpace(text, pos + kLanguageWord.size());
  if (pos == text.size() || text[pos] != ':') return {};
  pos = SkipHeaderSpace(text, pos + 1);
  const size_t code_start = pos;
  while (pos < text.size() && IsLanguageCodeChar(text[pos])) ++pos;
  const std::string_view code = text.substr(code_start, pos - code_start);
  if (SkipHeaderSpace(text, pos) != text.size()) return {};
  return code;
}

// The end of text[begin, end) once its trailing Unicode white space is removed, decoding forward
// from begin.
size_t EndBeforeWhiteSpace(std::string_view text, size_t begin, size_t end) {
  size_t kept = begin;
  for (size_t pos = begin; pos < end;) {
    const Rune rune = DecodeRune(text, pos);
    pos += rune.width;
    if (!IsWhiteSpace(rune.value)) kept = pos;
  }
  return kept;
}

// The text with Unicode white space removed from both ends, and the number of code points removed
// from its front. Trailing ASCII white space is removed from the back byte by byte, since an ASCII
// byte is always a code point of its own; only a text that then ends in a longer sequence is
// decoded forward.
std::pair<std::string_view, int64_t> TrimWhiteSpace(std::string_view text) {
  size_t begin = 0;
  int64_t leading = 0;
  while (begin < text.size()) {
    const Rune rune = DecodeRune(text, begin);
    if (!IsWhiteSpace(rune.value)) break;
    begin += rune.width;
    ++leading;
  }
  size_t end = text.size();
  while (end > begin && IsAsciiWhiteSpace(text[end - 1])) --end;
  if (end > begin && static_cast<unsigned char>(text[end - 1]) >= 0x80)
    end = EndBeforeWhiteSpace(text, begin, end);
  return {text.substr(begin, end - begin), leading};
}

}  // namespace

Matcher::Matcher(const SolvardDialectProvider& gdp, std::string_view language,
                 messages::Arena& arena)
    : gdp_(gdp),
      defaultLang_(language),
      lang_(defaultLang_),
      default_dialect_(gdp.GetDialect(defaultLang_)),
      dialect_(nullptr),
      arena_(arena) {
  UseDialect(default_dialect_);
}

void Matcher::Reset() {
  indentToRemove_ = 0;
  activeDocStringSeparator_ = {};
  lang_ = defaultLang_;
  if (dialect_ != default_dialect_) UseDialect(default_dialect_);
}

MatchResult Matcher::MatchEOF(const Line& line) {
  if (!line.IsEof()) return {};
  return Fit(line, TokenTypeEOF);
}

MatchResult Matcher::MatchEmpty(const Line& line) {
  if (!line.IsEmpty()) return {};
  return Fit(line, TokenTypeEmpty);
}

MatchResult Matcher::MatchComment(const Line& line) {
  if (!line.TrimmedLineText.starts_with(kCommentPrefix)) return {};
  MatchResult result = FitAt(line.LineNumber, 0, TokenTypeComment);
  Token& token = result.token;
  token.Text = line.LineText;
  return result;
}

MatchResult Matcher::MatchTagLine(const Line& line) {
  if (!line.TrimmedLineText.starts_with(kTagPrefix)) return {};
  MatchResult result = Fit(line, TokenTypeTagLine);
  Token& token = result.token;
  SplitTags(line);
  token.Items = spans_;
  return result;
}

MatchResult Matcher::MatchFeatureLine(const Line& line) {
  return matchTitleLine(line, TokenTypeFeatureLine, keywords_.feature);
}

MatchResult Matcher::MatchRuleLine(const Line& line) {
  return matchTitleLine(line, TokenTypeRuleLine, keywords_.rule);
}

MatchResult Matcher::MatchBackgroundLine(const Line& line) {
  return matchTitleLine(line, TokenTypeBackgroundLine, keywords_.background);
}

MatchResult Matcher::MatchScenarioLine(const Line& line) {
  return matchTitleLine(line, TokenTypeScenarioLine, keywords_.scenario);
}

MatchResult Matcher::MatchExamplesLine(const Line& line) {
  return matchTitleLine(line, TokenTypeExamplesLine, keywords_.examples);
}

MatchResult Matcher::MatchStepLine(const Line& line) {
  const std::string_view text = line.TrimmedLineText;
  const std::string_view* keyword = keywords_.steps.FindPrefix(text);
  if (keyword == nullptr) return {};
  MatchResult result = Fit(line, TokenTypeStepLine);
  Token& token = result.token;
  token.Keyword = *keyword;
  token.Text = TrimSpaces(text.substr(keyword->size()));
  return result;
}

MatchResult Matcher::MatchLanguage(const Line& line) {
  const std::string_view code = MatchLanguageHeader(line.TrimmedLineText);
  if (code.empty()) return {};
  MatchResult result = Fit(line, TokenTypeLanguage);
  Token& token = result.token;
  token.Text = code;
  const SolvardDialect* dialect = gdp_.GetDialect(code);
  if (dialect == nullptr) {
    std::string message(kLanguageNotSupported);
    message += code;
    result.err = ParseError{std::move(message), token.Location};
    return result;
  }
  lang_ = code;
  UseDialect(dialect);
  return result;
}

MatchResult Matcher::MatchDocStringSeparator(const Line& line) {
  return activeDocStringSeparator_.empty() ? MatchOpeningSeparator(line)
                                           : MatchClosingSeparator(line);
}

MatchResult Matcher::MatchTableRow(const Line& line) {
  const std::string_view text = line.TrimmedLineText;
  if (text.empty() || DecodeRune(text, 0).value != TABLE_CELL_SEPARATOR) return {};
  MatchResult result = Fit(line, TokenTypeTableRow);
  Token& token = result.token;
  SplitCells(text, line.Indent() + 2);
  token.Items = spans_;
  return result;
}

MatchResult Matcher::MatchOther(const Line& line) {
  std::string_view text = line.LineText;
  const size_t spaces = std::min(text.find_first_not_of(' '), text.size());
  text.remove_prefix(int64_t(spaces) > indentToRemove_ ? size_t(indentToRemove_) : spaces);
  MatchResult result = FitAt(line.LineNumber, 0, TokenTypeOther);
  Token& token = result.token;
  token.Text = unescapeDocString(text);
  return result;
}

void Matcher::UseDialect(const SolvardDialect* dialect) {
  dialect_ = dialect;
  if (dialect == nullptr) {
    for (KeywordSet* set : {&keywords_.feature, &keywords_.rule, &keywords_.background,
                            &keywords_.scenario, &keywords_.examples, &keywords_.steps})
      set->Clear();
    FillKindsByFirstByte();
    return;
  }
  keywords_.feature.Assign({dialect->FeatureKeywords()});
  keywords_.rule.Assign({dialect->RuleKeywords()});
  keywords_.background.Assign({dialect->BackgroundKeywords()});
  keywords_.scenario.Assign({dialect->ScenarioKeywords(), dialect->ScenarioOutlineKeywords()});
  keywords_.examples.Assign({dialect->ExamplesKeywords()});
  const KeywordMap& map = dialect->Keywords;
  keywords_.steps.Assign(
      {map.Find("given"), map.Find("when"), map.Find("then"), map.Find("and"), map.Find("but")});
  FillKindsByFirstByte();
}

// A line with text after its indentation may be an other line, and, by the first byte of that
// text, a line of every kind whose keywords begin with the byte. A line without such text is empty
// (or a step line, should a step keyword be empty).
void Matcher::FillKindsByFirstByte() {
  kinds_by_first_byte_ = kKindsByFixedFirstByte;
  kinds_of_empty_line_ = KindBit(TokenTypeEmpty) | KindBit(TokenTypeOther);
  if (keywords_.steps.FindPrefix({}) != nullptr) kinds_of_empty_line_ |= KindBit(TokenTypeStepLine);
  const std::pair<const KeywordSet*, TokenType> sets[] = {
      {&keywords_.feature, TokenTypeFeatureLine},
      {&keywords_.rule, TokenTypeRuleLine},
      {&keywords_.background, TokenTypeBackgroundLine},
      {&keywords_.scenario, TokenTypeScenarioLine},
      {&keywords_.examples, TokenTypeExamplesLine},
      {&keywords_.steps, TokenTypeStepLine},
  };
  for (const auto& [set, type] : sets) {
    const TokenKinds kind = KindBit(type);
    set->ForEachFirstByte([&](unsigned char byte) { kinds_by_first_byte_[byte] |= kind; });
  }
}

// A token on the given line at column index + 1, carrying the language code in force.
Token Matcher::newTokenAtLocation(int64_t line_number, int64_t index) const {
  Token token;
  token.Location = TokenLocation{line_number, index + 1};
  token.SolvardDialect = lang_;
  return token;
}

// A fit with a token of the type at column index + 1, made in place: the caller completes the
// token where it stands rather than copying it in.
MatchResult Matcher::FitAt(int64_t line_number, int64_t index, TokenType type) const {
  MatchResult result{true, newTokenAtLocation(line_number, index), std::nullopt};
  result.token.Type = type;
  return result;
}

// A fit with a token of the type at the column of the line's first character after its
// indentation.
MatchResult Matcher::Fit(const Line& line, TokenType type) const {
  return FitAt(line.LineNumber, line.Indent(), type);
}

MatchResult Matcher::matchTitleLine(const Line& line, TokenType token_type,
                                    const KeywordSet& keywords) const {
  const std::string_view text = line.TrimmedLineText;
  const std::string_view* keyword = keywords.FindPrefixBefore(text, kTitleKeywordSuffix);
  if (keyword == nullptr) return {};
  MatchResult result = Fit(line, token_type);
  Token& token = result.token;
  token.Keyword = *keyword;
  token.Text = TrimSpaces(text.substr(keyword->size() + 1));
  return result;
}

// The tags of a tag line: the pieces between "@"s, trimmed of spaces, each at the column of the
// "@" before it; empty pieces give no tag. A tag is the "@" and the name as the line holds them,
// unless blanks stand between the two.
void Matcher::SplitTags(const Line& line) {
  spans_.clear();
  const std::string_view text = line.TrimmedLineText;
  int64_t column = line.Indent();
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(kTagPrefix, start);
    const std::string_view piece =
        text.substr(start, at == std::string_view::npos ? text.size() - start : at - start);
    const std::string_view name = TrimSpaces(piece);
    if (!name.empty()) {
      // The first piece, before the line's leading "@", is empty: a named piece follows an "@".
      if (name.data() == piece.data()) {
        spans_.push_back(LineSpan{column, text.substr(start - 1, name.size() + 1)});
      } else {
        char* tag = static_cast<char*>(arena_.Allocate(name.size() + 1, 1));
        tag[0] = kTagPrefix;
        std::memcpy(tag + 1, name.data(), name.size());
        spans_.push_back(LineSpan{column, std::string_view(tag, name.size() + 1)});
      }
    }
    column += RuneCount(piece) + 1;
    if (at == std::string_view::npos) return;
    start = at + 1;
  }
}

// The closed cells of a table row whose text (without indentation) begins with the leading
// separator; first_column is the column just after it. Text after the last separator is dropped.
// A cell is a view of its bytes in the line until an escape or an invalid byte changes them; from
// there on it is collected, unescaped, in cell_.
void Matcher::SplitCells(std::string_view text, int64_t first_column) {
  spans_.clear();
  int64_t start_col = first_column;
  int64_t col = first_column;
  size_t cell_start = 1;
  bool made = false;
  size_t pos = 1;
  const auto start_making = [&] {
    if (made) return;
    cell_.assign(text.substr(cell_start, pos - cell_start));
    made = true;
  };
  while (pos < text.size()) {
    Rune rune = DecodeRune(text, pos);
    if (rune.value == TABLE_CELL_SEPARATOR) {
      CloseCell(text.substr(cell_start, pos - cell_start), made, start_col);
      made = false;
      start_col = col + 1;
      cell_start = pos + 1;
    } else if (rune.value == ESCAPE_CHAR) {
      start_making();
      pos += rune.width;
      if (pos == text.size()) break;  // nothing left to escape; the unclosed cell is dropped
      rune = DecodeRune(text, pos);
      AppendEscaped(rune.value);
      ++col;
    } else if (!rune.IsValid()) {
      start_making();
      AppendRune(cell_, rune.value);
    } else if (made) {
      cell_.append(text.substr(pos, rune.width));
    }
    pos += rune.width;
    ++col;
  }
}

void Matcher::AppendEscaped(char32_t value) {
  if (value == ESCAPED_NEWLINE) {
    cell_.push_back('\n');
    return;
  }
  if (value != TABLE_CELL_SEPARATOR && value != ESCAPE_CHAR) AppendRune(cell_, ESCAPE_CHAR);
  AppendRune(cell_, value);
}

// Adds the cell, trimmed of Unicode white space, at start_col plus the code points trimmed from
// its front: a view of raw, or, when made, a copy in the arena of what cell_ collected.
void Matcher::CloseCell(std::string_view raw, bool made, int64_t start_col) {
  const auto [value, leading] = TrimWhiteSpace(made ? std::string_view(cell_) : raw);
  spans_.push_back(LineSpan{start_col + leading, made ? arena_.Copy(value) : value});
}

MatchResult Matcher::MatchOpeningSeparator(const Line& line) {
  const std::string_view text = line.TrimmedLineText;
  std::string_view separator;
  if (text.starts_with(kDocStringSeparator)) {
    separator = kDocStringSeparator;
  } else if (text.starts_with(kAlternativeDocStringSeparator)) {
    separator = kAlternativeDocStringSeparator;
  } else {
    return {};
  }
  activeDocStringSeparator_ = separator;
  indentToRemove_ = line.Indent();
  MatchResult result = Fit(line, TokenTypeDocStringSeparator);
  Token& token = result.token;
  token.Keyword = separator;
  token.Text = text.substr(separator.size());
  return result;
}

MatchResult Matcher::MatchClosingSeparator(const Line& line) {
  if (!line.TrimmedLineText.starts_with(activeDocStringSeparator_)) return {};
  MatchResult result = Fit(line, TokenTypeDocStringSeparator);
  Token& token = result.token;
  token.Keyword = activeDocStringSeparator_;
  activeDocStringSeparator_ = {};
  indentToRemove_ = 0;
  return result;
}

// Inside a doc string, each escaped separator becomes three double quotes, left to right. The
// text itself when nothing changes; otherwise the unescaped text, made in the arena.
std::string_view Matcher::unescapeDocString(std::string_view text) {
  if (activeDocStringSeparator_.empty()) return text;
  size_t found = text.find(kEscapedDocStringSeparator);
  if (found == std::string_view::npos) return text;
  size_t count = 0;
  for (size_t at = found; at != std::string_view::npos;
       at = text.find(kEscapedDocStringSeparator, at + kEscapedDocStringSeparator.size())) {
    ++count;
  }
  const size_t size =
      text.size() - count * (kEscapedDocStringSeparator.size() - kDocStringSeparator.size());
  char* out = static_cast<char*>(arena_.Allocate(size, 1));
  size_t written = 0;
  while (found != std::string_view::npos) {
    std::memcpy(out + written, text.data(), found);
    written += found;
    std::memcpy(out + written, kDocStringSeparator.data(), kDocStringSeparator.size());
    written += kDocStringSeparator.size();
    text.remove_prefix(found + kEscapedDocStringSeparator.size());
    found = text.find(kEscapedDocStringSeparator);
  }
  std::memcpy(out + written, text.data(), text.size());
  return std::string_view(out, size);
}

}  // namespace solvard
