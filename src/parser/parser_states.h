// The grammar as data: every parser state's ordered tests and its expected list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "parser/token.h"

namespace solvard {

// The state every parse starts in.
inline constexpr int64_t kStartState = 0;
// The state after the end-of-input line; it has no tests.
inline constexpr int64_t kEndState = 41;
// States are numbered 0 to kStateCount - 1.
inline constexpr int64_t kStateCount = 50;
// Most rules one test ends (the end of input in an examples block's description inside a rule).
inline constexpr size_t kMaxRulesEnded = 7;
// Most rules one test starts (a tag line that opens the feature).
inline constexpr size_t kMaxRulesStarted = 3;
// Most tests one state asks (after a step of a scenario).
inline constexpr size_t kMaxTestsPerState = 11;

// A short, fixed-capacity list of rule types, in the order they are ended or started.
template <size_t Capacity>
class RuleList {
 public:
  constexpr RuleList() = default;
  constexpr RuleList(std::initializer_list<RuleType> rules) {
    for (RuleType rule : rules) items_[size_++] = rule;
  }
  constexpr const RuleType* begin() const { return items_.data(); }
  constexpr const RuleType* end() const { return items_.data() + size_; }
  constexpr size_t size() const { return size_; }

 private:
  std::array<RuleType, Capacity> items_{};
  size_t size_ = 0;
};

// One test of a state: the token kind asked for, whether the examples lookahead must hold as
// well, the rules to end (innermost first), the rules to start (outermost first) and the state
// that follows.
struct StateTest {
  TokenType token = TokenTypeNone;
  bool examples_lookahead = false;
  RuleList<kMaxRulesEnded> ended;
  RuleList<kMaxRulesStarted> started;
  int64_t next = kStartState;
};

// One state: its number, its tests in the order asked, and the expected list that a line
// fitting none of them is reported with (the token rule names, joined by ", ").
class ParserState {
 public:
  constexpr ParserState(int64_t number, std::string_view expected,
                        std::initializer_list<StateTest> tests)
      : number_(number), expected_(expected) {
    for (const StateTest& test : tests) tests_[size_++] = test;
  }
  constexpr int64_t number() const { return number_; }
  constexpr std::string_view expected() const { return expected_; }
  constexpr std::span<const StateTest> tests() const { return {tests_.data(), size_}; }

 private:
  int64_t number_;
  std::string_view expected_;
  std::array<StateTest, kMaxTestsPerState> tests_{};
  size_t size_ = 0;
};

// The state of that number, or null for the end state and for numbers outside the table.
const ParserState* FindState(int64_t number);

// Every state that has tests, in ascending order of number.
std::span<const ParserState> ParserStates();

}  // namespace solvard
