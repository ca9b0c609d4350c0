// The parser driver: the parse loop, the per-parse context, the token tests, the examples
// lookahead and the one rule that every state of the grammar follows.
#include "parser/parser.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/parser_states.h"

namespace solvard {
namespace {

// What a state answers for one line: the state that follows and the error it met, if any.
struct MatchOutcome {
  int64_t new_state;
  std::optional<ParseError> err;
};

// Everything one run of Parse works with; made anew by each run.
class parseContext {
 public:
  parseContext(bool stop_at_first_error, Scanner& s, Builder& b, Matcher& m)
      : stopAtFirstError_(stop_at_first_error), s_(s), b_(b), m_(m) {}

  std::optional<ParseErrors> Run();

 private:
  void startRule(RuleType rule) { Record(b_.StartRule(rule)); }
  void endRule(RuleType rule) { Record(b_.EndRule(rule)); }
  void build(const Token& token) { Record(b_.Build(token)); }
  void Record(std::optional<ParseError> err) {
    if (err) errors_.push_back(std::move(*err));
  }

  MatchOutcome match(int64_t state, const Line& line);
  MatchOutcome MatchState(const ParserState& state, const Line& line);
  MatchResult MatchToken(TokenType type, const Line& line);
  // Whether the line, which may be the given kinds, is a token of the type.
  bool IsMatch(TokenType type, const Line& line, TokenKinds may_fit) {
    return (may_fit & KindBit(type)) != 0 && MatchToken(type, line).ok;
  }
  bool lookahead0();

  bool stopAtFirstError_;
  Scanner& s_;
  Builder& b_;
  Matcher& m_;
  std::vector<ParseError> errors_;  // in the order found
};

// The located error for a line that fits none of the state's tests.
ParseError UnexpectedLine(const ParserState& state, const Line& line) {
  if (line.AtEof) {
    std::string msg = "unexpected end of file, expected: ";
    msg += state.expected();
    return ParseError{std::move(msg), {line.LineNumber, 0}};
  }
  constexpr std::string_view kExpected = "expected: ";
  constexpr std::string_view kGot = ", got '";
  std::string msg;
  msg.reserve(kExpected.size() + state.expected().size() + kGot.size() + line.LineText.size() + 1);
  msg += kExpected;
  msg += state.expected();
  msg += kGot;
  msg += line.LineText;
  msg += '\'';
  return ParseError{std::move(msg), {line.LineNumber, line.Indent() + 1}};
}

ParseError UnknownState(int64_t state) {
  return ParseError{"Unknown state: " + std::to_string(state), {}, false};
}

std::optional<ParseErrors> parseContext::Run() {
  startRule(RuleTypeSolvardDocument);
  int64_t state = kStartState;
  for (;;) {
    const ScanResult next = s_.Scan();
    if (next.err) {
      errors_.push_back(ParseError{std::string(*next.err), {}, false});
      break;
    }
    MatchOutcome outcome = match(state, *next.line);
    if (outcome.err) {
      errors_.push_back(std::move(*outcome.err));
      if (stopAtFirstError_) break;
    }
    state = outcome.new_state;
    if (next.atEof) break;
  }
  endRule(RuleTypeSolvardDocument);
  if (errors_.empty()) return std::nullopt;
  return ParseErrors{std::move(errors_)};
}

MatchOutcome parseContext::match(int64_t state, const Line& line) {
  const ParserState* found = FindState(state);
  if (found == nullptr) return {state, UnknownState(state)};
  return MatchState(*found, line);
}

// The rule of every state: the first test that holds ends its rules, starts its rules, hands
// the token to the builder and names the next state; when none holds the line is dropped. Kinds
// that the line cannot be are passed over without asking the matcher.
MatchOutcome parseContext::MatchState(const ParserState& state, const Line& line) {
  const TokenKinds may_fit = m_.KindsThatMayFit(line);
  for (const StateTest& test : state.tests()) {
    if ((may_fit & KindBit(test.token)) == 0) continue;
    MatchResult result = MatchToken(test.token, line);
    if (!result.ok) continue;
    if (test.examples_lookahead) {
      if (!lookahead0()) continue;
      // The lookahead asked the matcher about later lines, which reuses the storage of the
      // token's items: ask again about this line, which a tag test leaves the matcher unchanged by.
      result = MatchToken(test.token, line);
    }
    for (RuleType rule : test.ended) endRule(rule);
    for (RuleType rule : test.started) startRule(rule);
    build(result.token);
    return {test.next, std::move(result.err)};
  }
  return {state.number(), UnexpectedLine(state, line)};
}

// The token tests, one Matcher operation per kind (MatchEOF to MatchOther): only the end-of-input
// test looks at the end-of-input line; every other kind fails on it without asking the matcher.
MatchResult parseContext::MatchToken(TokenType type, const Line& line) {
  if (line.AtEof && type != TokenTypeEOF) return {};
  switch (type) {
    case TokenTypeEOF:
      return m_.MatchEOF(line);
    case TokenTypeEmpty:
      return m_.MatchEmpty(line);
    case TokenTypeComment:
      return m_.MatchComment(line);
    case TokenTypeTagLine:
      return m_.MatchTagLine(line);
    case TokenTypeFeatureLine:
      return m_.MatchFeatureLine(line);
    case TokenTypeRuleLine:
      return m_.MatchRuleLine(line);
    case TokenTypeBackgroundLine:
      return m_.MatchBackgroundLine(line);
    case TokenTypeScenarioLine:
      return m_.MatchScenarioLine(line);
    case TokenTypeExamplesLine:
      return m_.MatchExamplesLine(line);
    case TokenTypeStepLine:
      return m_.MatchStepLine(line);
    case TokenTypeDocStringSeparator:
      return m_.MatchDocStringSeparator(line);
    case TokenTypeTableRow:
      return m_.MatchTableRow(line);
    case TokenTypeLanguage:
      return m_.MatchLanguage(line);
    case TokenTypeOther:
      return m_.MatchOther(line);
    case TokenTypeNone:
      break;
  }
  return {};
}

// Whether the tag line just matched belongs to an examples block: reads on over empty, comment
// and tag lines and answers true if an examples line comes next. The scanner is then rewound, so
// the states handle every line read, in order, as if none had been read: keeping the lines instead
// would cost memory in proportion to a run of blank lines.
bool parseContext::lookahead0() {
  const Scanner::Mark mark = s_.Tell();
  bool answer = false;
  for (;;) {
    const ScanResult next = s_.Scan();
    if (next.err) break;
    const Line& line = *next.line;
    const TokenKinds may_fit = m_.KindsThatMayFit(line);
    if (IsMatch(TokenTypeExamplesLine, line, may_fit)) {
      answer = true;
      break;
    }
    if (!IsMatch(TokenTypeEmpty, line, may_fit) && !IsMatch(TokenTypeComment, line, may_fit) &&
        !IsMatch(TokenTypeTagLine, line, may_fit))
      break;
  }
  s_.Rewind(mark);
  return answer;
}

}  // namespace

std::optional<ParseErrors> Parser::Parse(Scanner& scanner, Matcher& matcher) {
  builder_.Reset();
  matcher.Reset();
  return parseContext(stopAtFirstError_, scanner, builder_, matcher).Run();
}

}  // namespace solvard
