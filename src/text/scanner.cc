// Splits the source text at line feeds, front to back, delivering each line as a view into it.
#include "text/scanner.h"

#include <cstring>

namespace solvard {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// Without a branch: with one, the compiler made the line twice over, and zeroed it in one of the
// copies by a string instruction that is slow to start.
std::string_view DropCarriageReturn(std::string_view text) {
  text.remove_suffix(size_t{!text.empty() && text.back() == kCarriageReturn});
  return text;
}

// A plain loop: a set of two characters would cost a library call per character of indentation.
std::string_view TrimIndentation(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
  return text.substr(first);
}

ScanResult TooLong() { return ScanResult{std::nullopt, false, kLineTooLongError}; }

}  // namespace

ScanResult Scanner::Scan() {
  if (pos_ == text_.size()) return EndOfInput();
  const char* start = text_.data() + pos_;
  const size_t rest = text_.size() - pos_;
  const auto* line_feed = static_cast<const char*>(std::memchr(start, kLineFeed, rest));
  if (line_feed == nullptr) return LastLine(rest);
  return LineEndingAt(size_t(line_feed - start));
}

// A line whose line feed lies length bytes after the current position.
ScanResult Scanner::LineEndingAt(size_t length) {
  if (length + 1 > kMaxLineSize) return TooLong();
  const std::string_view bytes = text_.substr(pos_, length);
  pos_ += length + 1;
  return Deliver(bytes);
}

// The bytes after the last line feed, bounded as if a line feed followed them: a last line may
// take at most kMaxLineSize - 1 bytes.
ScanResult Scanner::LastLine(size_t length) {
  if (length + 1 > kMaxLineSize) return TooLong();
  const std::string_view bytes = text_.substr(pos_, length);
  pos_ += length;
  return Deliver(bytes);
}

ScanResult Scanner::Deliver(std::string_view bytes) {
  const std::string_view line_text = DropCarriageReturn(bytes);
  ++line_;
  return ScanResult{Line{line_text, line_, TrimIndentation(line_text), false}, false, std::nullopt};
}

ScanResult Scanner::EndOfInput() {
  ++line_;
  return ScanResult{Line{std::string_view(), line_, std::string_view(), true}, true, std::nullopt};
}

}  // namespace solvard
