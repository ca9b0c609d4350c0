// The built-in dialect catalogue: read once from the embedded JSON text into a hash map by code.
#include "dialects/dialects_builtin.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

namespace solvard {

namespace {

// The members of one dialect in the text, in their fixed order.
constexpr std::array<std::string_view, 13> DIALECT_MEMBERS = {
    "and",    "background", "but",      "examples",        "feature", "given", "name",
    "native", "rule",       "scenario", "scenarioOutline", "then",    "when"};

// The two members that hold a text; every other member holds a keyword list.
constexpr std::string_view NAME_MEMBER = "name";
constexpr std::string_view NATIVE_MEMBER = "native";

// A cursor over a catalogue text. Every read either consumes what it expects and answers true (or
// a value), or answers false (or nothing) and leaves the text to be rejected.
class catalogueReader {
 public:
  explicit catalogueReader(std::string_view text) : text_(text) {}

  std::optional<std::vector<SolvardDialect>> readCatalogue() {
    std::vector<SolvardDialect> dialects;
    if (!consume('{')) return std::nullopt;
    do {
      SolvardDialect dialect;
      if (!readCode(dialect, dialects) || !consume(':') || !readDialect(dialect)) {
        return std::nullopt;
      }
      dialects.push_back(std::move(dialect));
    } while (consume(','));
    if (!consume('}') || !consume('\n') || pos_ != text_.size()) return std::nullopt;
    return dialects;
  }

 private:
  bool consume(char expected) {
    if (pos_ >= text_.size() || text_[pos_] != expected) return false;
    ++pos_;
    return true;
  }

  // A string without escapes or control characters; its bytes are taken unchanged.
  std::optional<std::string_view> readString() {
    if (!consume('"')) return std::nullopt;
    const size_t start = pos_;
    for (; pos_ < text_.size(); ++pos_) {
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      if (byte == '"') return text_.substr(start, pos_++ - start);
      if (byte == '\\' || byte < 0x20) return std::nullopt;
    }
    return std::nullopt;
  }

  // A dialect's code, which must sort after the code of the dialect before it.
  bool readCode(SolvardDialect& dialect, const std::vector<SolvardDialect>& before) {
    const auto code = readString();
    if (!code || (!before.empty() && !(before.back().Language < *code))) return false;
    dialect.Language = *code;
    return true;
  }

  bool readText(std::string& out) {
    const auto text = readString();
    if (!text) return false;
    out = *text;
    return true;
  }

  bool readKeywordList(std::vector<std::string>& out) {
    if (!consume('[')) return false;
    do {
      const auto keyword = readString();
      if (!keyword) return false;
      out.emplace_back(*keyword);
    } while (consume(','));
    return consume(']');
  }

  bool readMember(SolvardDialect& dialect, std::string_view member) {
    const auto key = readString();
    if (key != member || !consume(':')) return false;
    if (member == NAME_MEMBER) return readText(dialect.Name);
    if (member == NATIVE_MEMBER) return readText(dialect.Native);
    return readKeywordList(dialect.Keywords[std::string(member)]);
  }

  bool readDialect(SolvardDialect& dialect) {
    if (!consume('{')) return false;
    for (size_t i = 0; i < DIALECT_MEMBERS.size(); ++i) {
      if (i > 0 && !consume(',')) return false;
      if (!readMember(dialect, DIALECT_MEMBERS[i])) return false;
    }
    return consume('}');
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// The system's one provider: the dialects, and an index from code to dialect over them.
class solvardDialectMap final : public SolvardDialectProvider {
 public:
  explicit solvardDialectMap(std::vector<SolvardDialect> dialects)
      : dialects_(std::move(dialects)) {
    byCode_.reserve(dialects_.size());
    for (const SolvardDialect& dialect : dialects_) byCode_.emplace(dialect.Language, &dialect);
  }
  // The index points into dialects_, so the map stays where it was made.
  solvardDialectMap(const solvardDialectMap&) = delete;
  solvardDialectMap& operator=(const solvardDialectMap&) = delete;

  const SolvardDialect* GetDialect(std::string_view language) const override {
    const auto found = byCode_.find(language);
    return found == byCode_.end() ? nullptr : found->second;
  }

 private:
  std::vector<SolvardDialect> dialects_;
  std::unordered_map<std::string_view, const SolvardDialect*> byCode_;
};

// The embedded text is checked by the tests; a build that broke it cannot run at all.
solvardDialectMap loadBuildinDialects() {
  auto dialects = ParseDialectsJson(DIALECTS_JSON);
  if (!dialects) {
    std::fputs("solvard: the built-in dialect catalogue is malformed\n", stderr);
    std::abort();
  }
  return solvardDialectMap(std::move(*dialects));
}

}  // namespace

std::optional<std::vector<SolvardDialect>> ParseDialectsJson(std::string_view text) {
  return catalogueReader(text).readCatalogue();
}

const SolvardDialectProvider& SolvardDialectsBuildin() {
  static const solvardDialectMap buildinDialects = loadBuildinDialects();
  return buildinDialects;
}

std::string_view solvardDialects() { return DIALECTS_JSON; }

}  // namespace solvard
