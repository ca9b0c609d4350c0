// Splits the source text at line feeds, front to back, delivering each line as a view into it.
#include "text/scanner.h"

#include <cstring>
#include <string>

namespace solvard {

namespace {

constexpr char LINE_FEED = '\n';
constexpr char CARRIAGE_RETURN = '\r';

std::string_view dropCarriageReturn(std::string_view text) {
  if (!text.empty() && text.back() == CARRIAGE_RETURN) text.remove_suffix(1);
  return text;
}

std::string_view trimIndentation(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

class scanner final : public Scanner {
 public:
  explicit scanner(std::string_view text) : text_(text) {}

  ScanResult Scan() override {
    if (pos_ == text_.size()) return endOfInput();
    const char* start = text_.data() + pos_;
    const size_t rest = text_.size() - pos_;
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, LINE_FEED, rest));
    if (lineFeed == nullptr) return lastLine(rest);
    return lineEndingAt(size_t(lineFeed - start));
  }

 private:
  // A line whose line feed lies length bytes after the current position.
  ScanResult lineEndingAt(size_t length) {
    if (length + 1 > MAX_LINE_SIZE) return tooLong();
    const std::string_view bytes = text_.substr(pos_, length);
    pos_ += length + 1;
    return deliver(bytes);
  }

  // The bytes after the last line feed; the end of the text is noticed only while the splitter's
  // buffer has room for one more byte, so they may fill it at most to one byte short.
  ScanResult lastLine(size_t length) {
    if (length + 1 > MAX_LINE_SIZE) return tooLong();
    const std::string_view bytes = text_.substr(pos_, length);
    pos_ += length;
    return deliver(bytes);
  }

  ScanResult deliver(std::string_view bytes) {
    const std::string_view lineText = dropCarriageReturn(bytes);
    ++line_;
    return ScanResult{Line{lineText, line_, trimIndentation(lineText), false}, false, std::nullopt};
  }

  ScanResult endOfInput() {
    ++line_;
    return ScanResult{Line{std::string_view(), line_, std::string_view(), true}, true,
                      std::nullopt};
  }

  static ScanResult tooLong() {
    return ScanResult{std::nullopt, false, std::string(LINE_TOO_LONG_ERROR)};
  }

  std::string_view text_;
  size_t pos_ = 0;
  int64_t line_ = 0;
};

}  // namespace

std::unique_ptr<Scanner> NewScanner(std::string_view text) {
  return std::make_unique<scanner>(text);
}

}  // namespace solvard
