// The line scanner: splits an in-memory source text into numbered lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/line.h"

namespace solvard {

// The most bytes one line may take together with its line end (the line feed and a carriage
// return dropped before it). A last line without a line feed may take one byte less.
inline constexpr size_t kMaxLineSize = 65536;

// The read error for a line over kMaxLineSize.
inline constexpr std::string_view kLineTooLongError = "line scanner: token too long";

// Delivers the lines of a text front to back, each as a view into the text, then the
// end-of-input line (again on every further call, numbered on). A line over the size limit is a
// read error, answered again on every further call. A reader that looks ahead rewinds rather than
// keeping the lines it read.
class Scanner {
 public:
  // The text must outlive every Line the scanner delivers.
  explicit Scanner(std::string_view text) : text_(text) {}

  ScanResult Scan();

  // Where the scanner stands: the first byte not yet delivered and the lines delivered so far.
  struct Mark {
    size_t pos = 0;
    int64_t line = 0;
  };
  Mark Tell() const { return Mark{pos_, line_}; }
  // Back to a mark that Tell answered: the lines from there on are delivered again, the same
  // views with the same numbers (and a read error met again).
  void Rewind(Mark mark) {
    pos_ = mark.pos;
    line_ = mark.line;
  }

 private:
  ScanResult LineEndingAt(size_t length);
  ScanResult LastLine(size_t length);
  ScanResult Deliver(std::string_view bytes);
  ScanResult EndOfInput();

  std::string_view text_;
  size_t pos_ = 0;    // the first byte not yet delivered
  int64_t line_ = 0;  // lines delivered so far
};

// A scanner over text (the same as constructing one).
inline Scanner NewScanner(std::string_view text) { return Scanner(text); }

}  // namespace solvard
