// The parser driver: the parse loop, the per-parse context with its read-ahead queue, the token
// tests, the examples lookahead and the one rule that every state of the grammar follows.
#include "parser/parser.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/parser_states.h"

namespace solvard {
namespace {

// What a state answers for one line: the state that follows and the error it met, if any.
struct matchOutcome {
  int64_t newState;
  std::optional<ParseError> err;
};

// Everything one run of Parse works with; made anew by each run.
class parseContext {
 public:
  parseContext(bool stopAtFirstError, Scanner& s, Builder& b, Matcher& m)
      : stopAtFirstError_(stopAtFirstError), s_(s), b_(b), m_(m) {}

  std::optional<ParseErrors> run();

 private:
  ScanResult scan();
  void startRule(RuleType rule) { record(b_.StartRule(rule)); }
  void endRule(RuleType rule) { record(b_.EndRule(rule)); }
  void build(Token token) { record(b_.Build(std::move(token))); }
  void record(std::optional<ParseError> err) {
    if (err) errors_.push_back(std::move(*err));
  }

  matchOutcome match(int64_t state, const Line& line);
  matchOutcome matchState(const parserState& state, const Line& line);
  MatchResult matchToken(TokenType type, const Line& line);
  bool isMatch(TokenType type, const Line& line) { return matchToken(type, line).ok; }
  bool lookahead0();

  bool stopAtFirstError_;
  Scanner& s_;
  Builder& b_;
  Matcher& m_;
  std::deque<ScanResult> queue_;       // lines read ahead, oldest first
  std::vector<ParseError> errors_;     // in the order found
  std::vector<ScanResult> readAhead_;  // one lookahead's reads, kept to reuse its storage
};

// The located error for a line that fits none of the state's tests.
ParseError unexpectedLine(const parserState& state, const Line& line) {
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

ParseError unknownState(int64_t state) {
  return ParseError{"Unknown state: " + std::to_string(state), {}, false};
}

std::optional<ParseErrors> parseContext::run() {
  startRule(RuleTypeSolvardDocument);
  int64_t state = kStartState;
  for (;;) {
    ScanResult next = scan();
    if (next.err) {
      errors_.push_back(ParseError{std::move(*next.err), {}, false});
      break;
    }
    matchOutcome outcome = match(state, *next.line);
    if (outcome.err) {
      errors_.push_back(std::move(*outcome.err));
      if (stopAtFirstError_) break;
    }
    state = outcome.newState;
    if (next.atEof) break;
  }
  endRule(RuleTypeSolvardDocument);
  if (errors_.empty()) return std::nullopt;
  return ParseErrors{std::move(errors_)};
}

ScanResult parseContext::scan() {
  if (queue_.empty()) return s_.Scan();
  ScanResult oldest = std::move(queue_.front());
  queue_.pop_front();
  return oldest;
}

matchOutcome parseContext::match(int64_t state, const Line& line) {
  const parserState* found = findState(state);
  if (found == nullptr) return {state, unknownState(state)};
  return matchState(*found, line);
}

// The rule of every state: the first test that holds ends its rules, starts its rules, hands
// the token to the builder and names the next state; when none holds the line is dropped.
matchOutcome parseContext::matchState(const parserState& state, const Line& line) {
  for (const stateTest& test : state.tests()) {
    MatchResult result = matchToken(test.token, line);
    if (!result.ok) continue;
    if (test.examplesLookahead && !lookahead0()) continue;
    for (RuleType rule : test.ended) endRule(rule);
    for (RuleType rule : test.started) startRule(rule);
    build(std::move(result.token));
    return {test.next, std::move(result.err)};
  }
  return {state.number(), unexpectedLine(state, line)};
}

// The token tests (matchEOF, matchEmpty, ... matchOther): only the end-of-input test looks at
// the end-of-input line; every other kind fails on it without asking the matcher.
MatchResult parseContext::matchToken(TokenType type, const Line& line) {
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
// and tag lines and answers true if an examples line comes next. Every line read is queued, in
// order, for the states to handle afterwards.
bool parseContext::lookahead0() {
  readAhead_.clear();
  bool answer = false;
  for (;;) {
    readAhead_.push_back(scan());
    const ScanResult& next = readAhead_.back();
    if (next.err) break;
    const Line& line = *next.line;
    if (isMatch(TokenTypeExamplesLine, line)) {
      answer = true;
      break;
    }
    if (!isMatch(TokenTypeEmpty, line) && !isMatch(TokenTypeComment, line) &&
        !isMatch(TokenTypeTagLine, line)) {
      break;
    }
  }
  for (ScanResult& read : readAhead_) queue_.push_back(std::move(read));
  return answer;
}

class parser final : public Parser {
 public:
  explicit parser(Builder& builder) : builder_(builder) {}

  std::optional<ParseErrors> Parse(Scanner& scanner, Matcher& matcher) override {
    builder_.Reset();
    matcher.Reset();
    return parseContext(stopAtFirstError_, scanner, builder_, matcher).run();
  }
  void StopAtFirstError(bool flag) override { stopAtFirstError_ = flag; }

 private:
  Builder& builder_;
  bool stopAtFirstError_ = false;
};

}  // namespace

std::unique_ptr<Parser> NewParser(Builder& builder) { return std::make_unique<parser>(builder); }

}  // namespace solvard
