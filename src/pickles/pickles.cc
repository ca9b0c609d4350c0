// The pickle compiler: the walk over a document, pickle steps and tags, and example values.
#include "pickles/pickles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "messages/utf8.h"
#include "pickles/pickle_id.h"

namespace solvard {
namespace {

using messages::Arena;
using messages::List;
using messages::Location;
using messages::Pickle;
using messages::Pickle_PickleStep;
using messages::Pickle_PickleTag;
using messages::PickleStepArgument;
using messages::Text;
using Background = messages::SolvardDocument_Feature_Background;
using DataTable = messages::SolvardDocument_Feature_Step_DataTable;
using DocString = messages::SolvardDocument_Feature_Step_DocString;
using Examples = messages::SolvardDocument_Feature_Scenario_Examples;
using Feature = messages::SolvardDocument_Feature;
using Rule = messages::SolvardDocument_Feature_FeatureChild_Rule;
using Scenario = messages::SolvardDocument_Feature_Scenario;
using Step = messages::SolvardDocument_Feature_Step;
using TableCell = messages::SolvardDocument_Feature_TableRow_TableCell;
using TableRow = messages::SolvardDocument_Feature_TableRow;
using Tag = messages::SolvardDocument_Feature_Tag;
using PickleDocString = messages::PickleStepArgument_PickleDocString;
using PickleTable = messages::PickleStepArgument_PickleTable;
using PickleTableRow = messages::PickleStepArgument_PickleTable_PickleTableRow;
using PickleTableCell = messages::PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell;

constexpr std::string_view kUnexpectedFeatureChild =
    "unexpected SolvardDocument_Feature_FeatureChild feature child";
constexpr std::string_view kUnexpectedRuleChild =
    "unexpected SolvardDocument_Feature_FeatureChild_RuleChild feature child";
constexpr std::string_view kDigestFailed = "the SHA-1 digest of the pickle ids failed";

// The first block of the arena for one pickle's records, reused for every pickle: a pickle of a
// few dozen steps fits it, a larger one takes further blocks that go with the pickle.
constexpr size_t kScratchBlockSize = 16 * 1024;

// The example row whose pickle is being compiled: the header's cells (the names), the row's
// cells (the values) and the row's location.
struct ExampleRow {
  const List<TableCell*>* variableCells;
  const List<TableCell*>* valueCells;
  Location* location;
};

// Fills example values into texts. Its buffers live across calls, so the texts of many pickles
// cost no allocation beyond the copy of each changed text into its arena.
class Interpolator {
 public:
  // Why interpolate answered none.
  enum class Failure { kTooLong, kTooMuchSearching };

  // Takes the header whose rows are filled in next: the pattern "<" name ">" of each of its cells
  // and the pattern's prefix table, made once for all the texts of all its rows.
  void SetHeader(const List<TableCell*>& header) {
    patterns_.clear();
    prefixes_.clear();
    spans_.clear();
    for (const TableCell* cell : header) {
      const size_t start = patterns_.size();
      patterns_.push_back('<');
      patterns_.append(messages::GetValue(cell));
      patterns_.push_back('>');
      spans_.push_back({start, patterns_.size() - start});
      AppendPrefixTable(std::string_view(patterns_).substr(start));
    }
  }

  // Gives the next pickle its full allowance of growth.
  void StartPickle() { growth_left_ = kMaxInterpolationGrowth; }

  // s with each "<" name ">" of the row's header replaced by the row's value at the same place,
  // header cell after header cell; none when the pickle's allowance of growth or the document's
  // allowance of searching would be exceeded (see failure()). A value cell missing from a short
  // row leaves its name's placeholders as written. The row's header is the one last given to
  // SetHeader.
  std::optional<Text> interpolate(Text s, const ExampleRow& row, Arena& arena) {
    if (!row.variableCells->present() || !row.valueCells->present()) return s;
    if (s.find('<') == std::string_view::npos) return s;
    const size_t limit = s.size() + growth_left_;
    const size_t count = std::min(row.variableCells->size(), row.valueCells->size());
    std::string_view current = s;
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
      const Span span = spans_[i];
      if (!ChargeSearch(current.size() + span.size)) {
        failure_ = Failure::kTooMuchSearching;
        return std::nullopt;
      }
      if (current.size() < span.size) continue;  // too short to hold "<" name ">"
      const Pattern pattern{std::string_view(patterns_).substr(span.start, span.size),
                            prefixes_.data() + span.start};
      switch (ReplaceAll(current, pattern, messages::GetValue((*row.valueCells)[i]), limit)) {
        case Replaced::kNone:
          continue;
        case Replaced::kSome:
          text_.swap(next_);
          current = text_;
          changed = true;
          continue;
        case Replaced::kTooLong:
          failure_ = Failure::kTooLong;
          return std::nullopt;
      }
    }
    if (!changed) return s;
    if (current.size() > s.size()) growth_left_ -= current.size() - s.size();
    return arena.Copy(current);
  }

  Failure failure() const { return failure_; }

 private:
  enum class Replaced { kNone, kSome, kTooLong };

  // Where one header cell's pattern lies in patterns_, and its prefix table in prefixes_.
  struct Span {
    size_t start;
    size_t size;
  };

  // A pattern and its prefix table: prefix[i] is the longest proper border of text[0..i].
  struct Pattern {
    std::string_view text;
    const size_t* prefix;
  };

  // Takes bytes from the document's allowance of searching; false when too few are left.
  bool ChargeSearch(uint64_t bytes) {
    if (bytes > search_left_) return false;
    search_left_ -= bytes;
    return true;
  }

  // Appends the prefix table of pattern, for a left-to-right scan, to prefixes_.
  void AppendPrefixTable(std::string_view pattern) {
    const size_t base = prefixes_.size();
    prefixes_.resize(base + pattern.size(), 0);
    size_t* prefix = prefixes_.data() + base;
    size_t k = 0;
    for (size_t i = 1; i < pattern.size(); ++i) {
      while (k > 0 && pattern[i] != pattern[k]) k = prefix[k - 1];
      if (pattern[i] == pattern[k]) ++k;
      prefix[i] = k;
    }
  }

  // Writes text into next_ with every occurrence of the pattern, found from left to right
  // without overlap, replaced by value; the value put in is not searched. One pass over text,
  // in linear time. Answers kNone (and leaves next_ unspecified) when nothing matched.
  Replaced ReplaceAll(std::string_view text, const Pattern& pattern, std::string_view value,
                      size_t limit) {
    next_.clear();
    size_t copied = 0;  // text before this offset is already in next_
    size_t matched = 0;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (matched == 0 && text[i] != '<') {
        // Every occurrence begins with '<'; skip straight to the next one.
        const void* open = std::memchr(text.data() + i, '<', text.size() - i);
        if (open == nullptr) break;
        i = static_cast<const char*>(open) - text.data();
      }
      while (matched > 0 && text[i] != pattern.text[matched]) matched = pattern.prefix[matched - 1];
      if (text[i] == pattern.text[matched]) ++matched;
      if (matched < pattern.text.size()) continue;
      const size_t start = i + 1 - pattern.text.size();
      if (next_.size() + (start - copied) + value.size() > limit) return Replaced::kTooLong;
      next_.append(text, copied, start - copied);
      next_.append(value);
      copied = i + 1;
      matched = 0;
      any = true;
    }
    if (!any) return Replaced::kNone;
    if (next_.size() + (text.size() - copied) > limit) return Replaced::kTooLong;
    next_.append(text, copied);
    return Replaced::kSome;
  }

  size_t growth_left_ = kMaxInterpolationGrowth;
  uint64_t search_left_ = kMaxInterpolationSearch;
  Failure failure_ = Failure::kTooLong;
  std::string patterns_;          // the header's patterns, one after the other
  std::vector<size_t> prefixes_;  // their prefix tables, at the same offsets
  std::vector<Span> spans_;       // one per header cell, in order
  std::string text_;              // the text after the header cells replaced so far
  std::string next_;              // the text being written by one replacement pass
};

// One call of Pickles: the walk over the document and the assembly of each pickle.
class Compiler {
 public:
  Compiler(Text uri, Text language, const List<Tag*>& feature_tags, const PickleIds& ids,
           Arena& shared, const PickleSink& sink)
      : uri_(uri),
        language_(language),
        featureTags_(feature_tags),
        ids_(ids),
        shared_(shared),
        sink_(sink) {}

  // Compiles the feature's children in order; false when compiling stopped (see error()).
  bool compileFeature(const Feature& feature) {
    for (const messages::SolvardDocument_Feature_FeatureChild* child : feature.children) {
      if (const Background* background = messages::GetBackground(child)) {
        AddBackground(*background);
      } else if (const Rule* rule = messages::GetRule(child)) {
        if (!compileRule(*rule)) return false;
      } else if (const Scenario* scenario = messages::GetScenario(child)) {
        if (!CompileScenarioChild(*scenario)) return false;
      } else {
        return Fail(kUnexpectedFeatureChild);
      }
    }
    return true;
  }

  std::string TakeError() { return std::move(*error_); }

 private:
  // The rule's backgrounds extend the feature's background steps for the rule's own scenarios
  // only; the steps they add are dropped again when the rule ends.
  bool compileRule(const Rule& rule) {
    const size_t feature_steps = backgroundSteps_.size();
    bool ok = true;
    for (const messages::SolvardDocument_Feature_FeatureChild_RuleChild* child : rule.children) {
      if (const Background* background = messages::GetBackground(child)) {
        AddBackground(*background);
      } else if (const Scenario* scenario = messages::GetScenario(child)) {
        ok = CompileScenarioChild(*scenario);
      } else {
        ok = Fail(kUnexpectedRuleChild);
      }
      if (!ok) break;
    }
    backgroundSteps_.resize(feature_steps);
    return ok;
  }

  void AddBackground(const Background& background) {
    for (const Step* step : background.steps)
      backgroundSteps_.push_back(pickleStep(step, nullptr, shared_));
  }

  // A scenario with examples is expanded by its rows, whatever keyword introduced it.
  bool CompileScenarioChild(const Scenario& scenario) {
    return scenario.examples.empty() ? compileScenario(scenario) : compileScenarioOutline(scenario);
  }

  bool compileScenario(const Scenario& scenario) {
    Pickle* pickle = NewPickle(scenario.name);
    if (!scenario.steps.empty()) {
      StartSteps(*pickle, scenario.steps.size());
      for (const Step* step : scenario.steps)
        pickle->steps.Append(scratch_, pickleStep(step, nullptr, scratch_));
    }
    AppendTags(*pickle, featureTags_);
    AppendTags(*pickle, scenario.tags);
    pickle->locations.Append(scratch_, scenario.location);
    return Emit(*pickle);
  }

  bool compileScenarioOutline(const Scenario& scenario) {
    for (const Examples* examples : scenario.examples) {
      const TableRow* header = messages::GetTableHeader(examples);
      if (header == nullptr) continue;
      interpolator_.SetHeader(header->cells);
      for (TableRow* body : examples->table_body) {
        const ExampleRow row{&header->cells, &messages::GetCells(body),
                             messages::GetLocation(body)};
        if (!CompileExampleRow(scenario, *examples, row)) return false;
      }
    }
    return true;
  }

  bool CompileExampleRow(const Scenario& scenario, const Examples& examples,
                         const ExampleRow& row) {
    interpolator_.StartPickle();
    Pickle* pickle = NewPickle(Fill(scenario.name, &row, scratch_));
    if (!scenario.steps.empty()) {
      StartSteps(*pickle, scenario.steps.size());
      for (const Step* step : scenario.steps) {
        Pickle_PickleStep* own = pickleStep(step, &row, scratch_);
        own->locations.Append(scratch_, row.location);
        pickle->steps.Append(scratch_, own);
      }
    }
    AppendTags(*pickle, featureTags_);
    AppendTags(*pickle, scenario.tags);
    AppendTags(*pickle, examples.tags);
    pickle->locations.Reserve(scratch_, 2);
    pickle->locations.Append(scratch_, scenario.location);
    pickle->locations.Append(scratch_, row.location);
    return Emit(*pickle);
  }

  // A pickle with its uri, name and language, and present empty steps and tags lists.
  Pickle* NewPickle(Text name) {
    Pickle* pickle = scratch_.New<Pickle>();
    pickle->uri = uri_;
    pickle->name = name;
    pickle->language = language_;
    pickle->steps.MakePresent();
    pickle->tags.MakePresent();
    return pickle;
  }

  // Room for the background steps in force and own_steps more, and the background steps.
  void StartSteps(Pickle& pickle, size_t own_steps) {
    pickle.steps.Reserve(scratch_, backgroundSteps_.size() + own_steps);
    for (Pickle_PickleStep* step : backgroundSteps_) pickle.steps.Append(scratch_, step);
  }

  void AppendTags(Pickle& pickle, const List<Tag*>& tags) {
    pickle.tags.Reserve(scratch_, tags.size());
    for (const Tag* tag : tags) {
      Pickle_PickleTag* pickle_tag = scratch_.New<Pickle_PickleTag>();
      pickle_tag->location = messages::GetLocation(tag);
      pickle_tag->name = messages::GetName(tag);
      pickle.tags.Append(scratch_, pickle_tag);
    }
  }

  // Gives the pickle its id and hands it out; its scratch records are gone afterwards.
  bool Emit(Pickle& pickle) {
    if (error_) return false;
    std::optional<Text> id = ids_.makeId(pickle.locations, scratch_);
    if (!id) return Fail(kDigestFailed);
    pickle.id = *id;
    sink_(&pickle);
    scratch_.Release();
    return true;
  }

  // The pickle step of step, with the row's values filled in when row is given. Its location is
  // the step's, moved past the keyword by the keyword's length in code points.
  Pickle_PickleStep* pickleStep(const Step* step, const ExampleRow* row, Arena& arena) {
    Pickle_PickleStep* pickle_step = arena.New<Pickle_PickleStep>();
    const Location* step_location = messages::GetLocation(step);
    Location* location = arena.New<Location>();
    location->line = messages::GetLine(step_location);
    location->column = messages::GetColumn(step_location) +
                       static_cast<uint32_t>(RuneCount(messages::GetKeyword(step)));
    pickle_step->locations.Append(arena, location);
    pickle_step->text = Fill(messages::GetText(step), row, arena);
    if (const DataTable* table = messages::GetDataTable(step)) {
      pickle_step->argument = arena.New<PickleStepArgument>();
      pickle_step->argument->message =
          messages::PickleStepArgument_DataTable{pickleDataTable(*table, row, arena)};
    } else if (const DocString* doc_string = messages::GetDocString(step)) {
      pickle_step->argument = arena.New<PickleStepArgument>();
      pickle_step->argument->message =
          messages::PickleStepArgument_DocString{pickleDocString(*doc_string, row, arena)};
    }
    return pickle_step;
  }

  PickleTable* pickleDataTable(const DataTable& table, const ExampleRow* row, Arena& arena) {
    PickleTable* pickle_table = arena.New<PickleTable>();
    pickle_table->rows.MakePresent();
    pickle_table->rows.Reserve(arena, table.rows.size());
    for (const TableRow* table_row : table.rows) {
      const List<TableCell*>& cells = messages::GetCells(table_row);
      PickleTableRow* pickle_row = arena.New<PickleTableRow>();
      pickle_row->cells.MakePresent();
      pickle_row->cells.Reserve(arena, cells.size());
      for (const TableCell* cell : cells) {
        PickleTableCell* pickle_cell = arena.New<PickleTableCell>();
        pickle_cell->location = messages::GetLocation(cell);
        pickle_cell->value = Fill(messages::GetValue(cell), row, arena);
        pickle_row->cells.Append(arena, pickle_cell);
      }
      pickle_table->rows.Append(arena, pickle_row);
    }
    return pickle_table;
  }

  PickleDocString* pickleDocString(const DocString& doc_string, const ExampleRow* row,
                                   Arena& arena) {
    PickleDocString* pickle_doc_string = arena.New<PickleDocString>();
    pickle_doc_string->location = doc_string.location;
    pickle_doc_string->contentType = Fill(doc_string.content_type, row, arena);
    pickle_doc_string->content = Fill(doc_string.content, row, arena);
    return pickle_doc_string;
  }

  // s with the row's values filled in; s itself outside an example row, and once compiling has
  // failed (the pickle is then never handed out).
  Text Fill(Text s, const ExampleRow* row, Arena& arena) {
    if (row == nullptr || error_) return s;
    std::optional<Text> filled = interpolator_.interpolate(s, *row, arena);
    if (filled) return *filled;
    if (interpolator_.failure() == Interpolator::Failure::kTooLong) {
      Fail("filling in example values would lengthen the texts of one pickle by more than " +
           std::to_string(kMaxInterpolationGrowth) + " bytes");
    } else {
      Fail("filling in example values would search more than " +
           std::to_string(kMaxInterpolationSearch) + " bytes of text in one document");
    }
    return s;
  }

  bool Fail(std::string_view error) {
    error_ = std::string(error);
    return false;
  }

  const Text uri_;
  const Text language_;
  const List<Tag*>& featureTags_;
  const PickleIds& ids_;
  Arena& shared_;  // the background pickle steps
  const PickleSink& sink_;
  // The records of the pickle being compiled; the first block is kept from pickle to pickle.
  alignas(std::max_align_t) std::array<std::byte, kScratchBlockSize> scratch_block_;
  Arena scratch_{scratch_block_};
  // The background pickle steps in force: the feature's so far, then inside a rule the rule's.
  std::vector<Pickle_PickleStep*> backgroundSteps_;
  Interpolator interpolator_;
  std::optional<std::string> error_;
};

}  // namespace

std::optional<std::string> Pickles(const messages::SolvardDocument* document, Text uri,
                                   std::string_view source, Arena& arena, const PickleSink& sink) {
  const Feature* feature = messages::GetFeature(document);
  if (feature == nullptr) return std::nullopt;
  std::optional<PickleIds> ids = PickleIds::ForSource(source);
  if (!ids) return std::string(kDigestFailed);
  Compiler compiler(uri, feature->language, feature->tags, *ids, arena, sink);
  if (compiler.compileFeature(*feature)) return std::nullopt;
  return compiler.TakeError();
}

}  // namespace solvard
