// The document builder's node stack and the transformation of every finished rule into its part
// of the SolvardDocument tree.
#include "parser/astbuilder.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <variant>

#include "messages/utf8.h"

namespace solvard {

using messages::Arena;
using messages::List;
using messages::Location;
using messages::SolvardDocument;
using messages::Text;
using Background = messages::SolvardDocument_Feature_Background;
using Comment = messages::SolvardDocument_Comment;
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
using TableRows = List<TableRow*>;

// Room made in a new node for the values that most rules file (a scenario's steps, tags and
// description) and for the tokens (a title line, or a doc string's two separators), so that few
// nodes grow while a source is parsed. Nodes that need more grow as usual.
constexpr size_t kNodeEntriesReserved = 8;
constexpr size_t kNodeTokensReserved = 2;
// Room made for the nodes of a parse: the open ones and those handed up into them.
constexpr size_t kNodesReserved = 16;

// The message of the one error the transformation finds.
constexpr std::string_view kInconsistentCellCount = "inconsistent cell count within the table";

namespace {

// Whether the text is empty once Unicode white space is removed from both ends.
bool IsBlank(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const Rune rune = DecodeRune(text, i);
    if (!IsWhiteSpace(rune.value)) return false;
    i += rune.width;
  }
  return true;
}

}  // namespace

// A value filed in a node: the record of a table row or of one tag (made by Build from the row's
// or tag line's items), a node handed up as it is, a description text, the rows of an examples
// table, a record, or none (a rule whose node lacked its title).
using AstValue = std::variant<std::monostate, TableRow*, Tag*, astNode*, Text, const TableRows*,
                              SolvardDocument*, Feature*, Rule*, Background*, Scenario*, Examples*,
                              Step*, DataTable*, DocString*>;

struct astNode {
  struct Entry {
    RuleType rule_type;
    AstValue value;
  };

  // The texts of the Other lines built into a node (description and doc-string lines), joined as
  // they come: one entry per line would cost many times a short line's own bytes.
  class Lines {
   public:
    void Add(Text text) {
      if (count_ == 1) joined_.assign(first_);
      if (count_ == 0) {
        first_ = text;
      } else {
        joined_ += '\n';
        joined_ += text;
      }
      ++count_;
      if (!IsBlank(text)) {
        kept_count_ = count_;
        kept_size_ = count_ == 1 ? text.size() : joined_.size();
      }
    }
    // Every line, with one line feed between neighbours.
    Text All(Arena& arena) const { return Joined(arena, count_, joined_.size()); }
    // The lines up to the last that is not blank.
    Text UpToLastNonBlank(Arena& arena) const { return Joined(arena, kept_count_, kept_size_); }
    void Clear() {
      joined_.clear();
      first_ = {};
      count_ = kept_count_ = kept_size_ = 0;
    }

   private:
    // The first `count` lines, `size` bytes once joined: the one line itself, or a copy.
    Text Joined(Arena& arena, size_t count, size_t size) const {
      if (count == 0) return {};
      if (count == 1) return first_;
      return arena.Copy(std::string_view(joined_).substr(0, size));
    }

    Text first_;
    std::string joined_;  // every line once there are two or more
    size_t count_ = 0;
    size_t kept_count_ = 0;
    size_t kept_size_ = 0;
  };

  RuleType ruleType = RuleTypeNone;
  // Everything filed but tokens and lines, in filing order; the values of one rule type keep
  // their relative order.
  std::vector<Entry> subNodes;
  // The tokens filed (title lines and doc-string separators), in filing order.
  std::vector<Token> tokens;
  Lines lines;

  // Files the value, made from what is given.
  template <class V>
  void add(RuleType type, V&& value) {
    subNodes.push_back({type, std::forward<V>(value)});
  }

  void Clear() {
    subNodes.clear();
    tokens.clear();
    lines.Clear();
  }

  // The first value filed under the rule type, or null.
  const AstValue* getSingle(RuleType type) const {
    for (const Entry& e : subNodes)
      if (e.rule_type == type) return &e.value;
    return nullptr;
  }

  // The first value filed under the rule type when it holds a T, or null.
  template <class T>
  const T* GetSingleAs(RuleType type) const {
    const AstValue* value = getSingle(type);
    return value ? std::get_if<T>(value) : nullptr;
  }

  // The node filed under the rule type, or null.
  const astNode* GetNode(RuleType type) const {
    astNode* const* node = GetSingleAs<astNode*>(type);
    return node ? *node : nullptr;
  }

  // The first record of type R filed under the rule type, or null.
  template <class R>
  R* GetRecord(RuleType type) const {
    R* const* record = GetSingleAs<R*>(type);
    return record ? *record : nullptr;
  }

  // The first token of the kind, or null.
  const Token* getToken(TokenType type) const {
    for (const Token& token : tokens)
      if (token.Type == type) return &token;
    return nullptr;
  }

  // Calls f with every record of type R filed under the rule type, in filing order.
  template <class R, class F>
  void ForEachRecord(RuleType type, F&& f) const {
    for (const Entry& e : subNodes)
      if (e.rule_type == type)
        if (R* const* record = std::get_if<R*>(&e.value); record && *record) f(*record);
  }

  // The number of records of type R filed under the rule type.
  template <class R>
  size_t CountRecords(RuleType type) const {
    size_t count = 0;
    ForEachRecord<R>(type, [&](R*) { ++count; });
    return count;
  }
};

namespace {

// A position narrowed to the record's unsigned 32-bit fields (the low bits are kept).
Location* NewLocation(Arena& arena, int64_t line, int64_t column) {
  Location* location = arena.New<Location>();
  location->line = static_cast<uint32_t>(line);
  location->column = static_cast<uint32_t>(column);
  return location;
}

Location* astLocation(Arena& arena, const Token& token) {
  return NewLocation(arena, token.Location.Line, token.Location.Column);
}

// The description filed in the node, or empty.
Text DescriptionOf(const astNode& node) {
  const Text* text = node.GetSingleAs<Text>(RuleTypeDescription);
  return text ? *text : Text{};
}

List<TableCell*> astTableCells(Arena& arena, const Token& token) {
  List<TableCell*> cells;
  cells.MakePresent();
  cells.Reserve(arena, token.Items.size());
  for (const LineSpan& span : token.Items) {
    TableCell* cell = arena.New<TableCell>();
    cell->location = NewLocation(arena, token.Location.Line, span.Column);
    cell->value = span.Text;
    cells.Append(arena, cell);
  }
  return cells;
}

TableRow* AstTableRow(Arena& arena, const Token& token) {
  TableRow* row = arena.New<TableRow>();
  row->location = astLocation(arena, token);
  row->cells = astTableCells(arena, token);
  return row;
}

// The first row whose cell count differs from the first row's, as an error at that row.
std::optional<ParseError> ensureCellCount(const TableRows& rows) {
  if (rows.size() < 2) return std::nullopt;
  const size_t cell_count = rows[0]->cells.size();
  for (const TableRow* row : rows) {
    if (row->cells.size() == cell_count) continue;
    return ParseError{
        .msg = std::string(kInconsistentCellCount),
        .loc = {.Line = int64_t{row->location->line}, .Column = int64_t{row->location->column}}};
  }
  return std::nullopt;
}

// Every record of type R filed under the rule type, as a present list.
template <class R>
List<R*> AstRecords(Arena& arena, const astNode& node, RuleType type) {
  List<R*> records;
  records.MakePresent();
  records.Reserve(arena, node.CountRecords<R>(type));
  node.ForEachRecord<R>(type, [&](R* record) { records.Append(arena, record); });
  return records;
}

std::pair<TableRows, std::optional<ParseError>> astTableRows(Arena& arena, const astNode& node) {
  TableRows rows = AstRecords<TableRow>(arena, node, RuleTypeTableRow);
  std::optional<ParseError> error = ensureCellCount(rows);
  return {rows, std::move(error)};
}

List<Tag*> astTags(Arena& arena, const astNode& node) {
  const astNode* tags_node = node.GetNode(RuleTypeTags);
  if (!tags_node) {
    List<Tag*> tags;
    tags.MakePresent();
    return tags;
  }
  return AstRecords<Tag>(arena, *tags_node, RuleTypeTagLine);
}

List<Step*> astSteps(Arena& arena, const astNode& node) {
  return AstRecords<Step>(arena, node, RuleTypeStep);
}

List<Examples*> astExamples(Arena& arena, const astNode& node) {
  return AstRecords<Examples>(arena, node, RuleTypeExamplesDefinition);
}

SolvardDocument* TransformDocument(Arena& arena, const astNode& node,
                                   const List<Comment*>& comments) {
  SolvardDocument* document = arena.New<SolvardDocument>();
  document->feature = node.GetRecord<Feature>(RuleTypeFeature);
  document->comments = comments;
  return document;
}

// Appends a new child record whose oneof holds `record` as the member of Holder.
template <class Holder, class Child, class R>
void AppendChild(Arena& arena, List<Child*>& children, R* record) {
  Child* child = arena.New<Child>();
  child->value = Holder{record};
  children.Append(arena, child);
}

// Room in children for the node's background and scenario definitions, and its rules.
template <class Child>
void ReserveChildren(Arena& arena, List<Child*>& children, const astNode& node) {
  const size_t count = node.CountRecords<Background>(RuleTypeBackground) +
                       node.CountRecords<Scenario>(RuleTypeScenarioDefinition) +
                       node.CountRecords<Rule>(RuleTypeRule);
  if (count != 0) children.Reserve(arena, count);
}

Feature* TransformFeature(Arena& arena, const astNode& node) {
  const astNode* header = node.GetNode(RuleTypeFeatureHeader);
  if (!header) return nullptr;
  const Token* title = header->getToken(TokenTypeFeatureLine);
  if (!title) return nullptr;
  Feature* feature = arena.New<Feature>();
  feature->location = astLocation(arena, *title);
  feature->tags = astTags(arena, *header);
  feature->language = arena.Copy(title->SolvardDialect);
  feature->keyword = title->Keyword;
  feature->name = title->Text;
  feature->description = DescriptionOf(*header);
  using messages::SolvardDocument_Feature_FeatureChild_Background;
  using messages::SolvardDocument_Feature_FeatureChild_Rule_;
  using messages::SolvardDocument_Feature_FeatureChild_Scenario;
  ReserveChildren(arena, feature->children, node);
  if (Background* background = node.GetRecord<Background>(RuleTypeBackground))
    AppendChild<SolvardDocument_Feature_FeatureChild_Background>(arena, feature->children,
                                                                 background);
  node.ForEachRecord<Scenario>(RuleTypeScenarioDefinition, [&](Scenario* scenario) {
    AppendChild<SolvardDocument_Feature_FeatureChild_Scenario>(arena, feature->children, scenario);
  });
  node.ForEachRecord<Rule>(RuleTypeRule, [&](Rule* rule) {
    AppendChild<SolvardDocument_Feature_FeatureChild_Rule_>(arena, feature->children, rule);
  });
  return feature;
}

Rule* TransformRule(Arena& arena, const astNode& node) {
  const astNode* header = node.GetNode(RuleTypeRuleHeader);
  if (!header) return nullptr;
  const Token* title = header->getToken(TokenTypeRuleLine);
  if (!title) return nullptr;
  Rule* rule = arena.New<Rule>();
  rule->location = astLocation(arena, *title);
  rule->keyword = title->Keyword;
  rule->name = title->Text;
  rule->description = DescriptionOf(*header);
  using messages::SolvardDocument_Feature_FeatureChild_RuleChild_Background;
  using messages::SolvardDocument_Feature_FeatureChild_RuleChild_Scenario;
  ReserveChildren(arena, rule->children, node);
  if (Background* background = node.GetRecord<Background>(RuleTypeBackground))
    AppendChild<SolvardDocument_Feature_FeatureChild_RuleChild_Background>(arena, rule->children,
                                                                           background);
  node.ForEachRecord<Scenario>(RuleTypeScenarioDefinition, [&](Scenario* scenario) {
    AppendChild<SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>(arena, rule->children,
                                                                         scenario);
  });
  return rule;
}

Background* TransformBackground(Arena& arena, const astNode& node) {
  const Token* title = node.getToken(TokenTypeBackgroundLine);
  if (!title) return nullptr;
  Background* background = arena.New<Background>();
  background->location = astLocation(arena, *title);
  background->keyword = title->Keyword;
  background->name = title->Text;
  background->description = DescriptionOf(node);
  background->steps = astSteps(arena, node);
  return background;
}

Scenario* TransformScenarioDefinition(Arena& arena, const astNode& node) {
  const astNode* scenario_node = node.GetNode(RuleTypeScenario);
  if (!scenario_node) return nullptr;
  const Token* title = scenario_node->getToken(TokenTypeScenarioLine);
  if (!title) return nullptr;
  Scenario* scenario = arena.New<Scenario>();
  scenario->location = astLocation(arena, *title);
  scenario->tags = astTags(arena, node);
  scenario->keyword = title->Keyword;
  scenario->name = title->Text;
  scenario->description = DescriptionOf(*scenario_node);
  scenario->steps = astSteps(arena, *scenario_node);
  scenario->examples = astExamples(arena, *scenario_node);
  return scenario;
}

Examples* TransformExamplesDefinition(Arena& arena, const astNode& node) {
  const astNode* examples_node = node.GetNode(RuleTypeExamples);
  if (!examples_node) return nullptr;
  const Token* title = examples_node->getToken(TokenTypeExamplesLine);
  if (!title) return nullptr;
  Examples* examples = arena.New<Examples>();
  examples->location = astLocation(arena, *title);
  examples->tags = astTags(arena, node);
  examples->keyword = title->Keyword;
  examples->name = title->Text;
  examples->description = DescriptionOf(*examples_node);
  const TableRows* const* filed =
      examples_node->GetSingleAs<const TableRows*>(RuleTypeExamplesTable);
  const TableRows* rows = filed ? *filed : nullptr;
  if (rows && !rows->empty()) {
    examples->table_header = (*rows)[0];
    examples->table_body.MakePresent();
    examples->table_body.Reserve(arena, rows->size() - 1);
    for (size_t i = 1; i < rows->size(); ++i) examples->table_body.Append(arena, (*rows)[i]);
  }
  return examples;
}

// Files the rows of the examples table in parent (none when there are none) and answers the
// error of their cell counts.
std::optional<ParseError> FileExamplesTable(Arena& arena, const astNode& node, astNode& parent) {
  auto [rows, error] = astTableRows(arena, node);
  if (rows.empty()) {
    parent.add(RuleTypeExamplesTable, std::monostate{});
    return error;
  }
  TableRows* filed = arena.New<TableRows>();
  *filed = rows;
  parent.add(RuleTypeExamplesTable, static_cast<const TableRows*>(filed));
  return error;
}

Step* TransformStep(Arena& arena, const astNode& node) {
  const Token* title = node.getToken(TokenTypeStepLine);
  if (!title) return nullptr;
  Step* step = arena.New<Step>();
  step->location = astLocation(arena, *title);
  step->keyword = title->Keyword;
  step->text = title->Text;
  if (DataTable* table = node.GetRecord<DataTable>(RuleTypeDataTable))
    step->argument = messages::SolvardDocument_Feature_Step_DataTable_{table};
  else if (DocString* doc_string = node.GetRecord<DocString>(RuleTypeDocString))
    step->argument = messages::SolvardDocument_Feature_Step_DocString_{doc_string};
  return step;
}

// Files the data table in parent (none when it has no rows) and answers the error of its cell
// counts.
std::optional<ParseError> FileDataTable(Arena& arena, const astNode& node, astNode& parent) {
  auto [rows, error] = astTableRows(arena, node);
  if (rows.empty()) {
    parent.add(RuleTypeDataTable, std::monostate{});
    return error;
  }
  DataTable* table = arena.New<DataTable>();
  table->location = rows[0]->location;
  table->rows = rows;
  parent.add(RuleTypeDataTable, table);
  return error;
}

DocString* TransformDocString(Arena& arena, const astNode& node) {
  const Token* separator = node.getToken(TokenTypeDocStringSeparator);
  if (!separator) return nullptr;
  DocString* doc_string = arena.New<DocString>();
  doc_string->location = astLocation(arena, *separator);
  doc_string->content_type = separator->Text;
  doc_string->content = node.lines.All(arena);
  doc_string->delimiter = separator->Keyword;
  return doc_string;
}

// Files a record in parent under the rule type; a missing record (a node without its title line)
// is filed as none.
template <class R>
void FileRecord(astNode& parent, RuleType type, R* record) {
  if (record) {
    parent.add(type, record);
  } else {
    parent.add(type, std::monostate{});
  }
}

// Files the value of the finished node in parent, under the node's rule type, and answers the
// error found on the way. Each value is made where it is filed.
std::optional<ParseError> FileTransformed(Arena& arena, astNode* node, astNode& parent,
                                          const List<Comment*>& comments) {
  const RuleType type = node->ruleType;
  switch (type) {
    case RuleTypeSolvardDocument:
      parent.add(type, TransformDocument(arena, *node, comments));
      break;
    case RuleTypeFeature:
      FileRecord(parent, type, TransformFeature(arena, *node));
      break;
    case RuleTypeRule:
      FileRecord(parent, type, TransformRule(arena, *node));
      break;
    case RuleTypeBackground:
      FileRecord(parent, type, TransformBackground(arena, *node));
      break;
    case RuleTypeScenarioDefinition:
      FileRecord(parent, type, TransformScenarioDefinition(arena, *node));
      break;
    case RuleTypeExamplesDefinition:
      FileRecord(parent, type, TransformExamplesDefinition(arena, *node));
      break;
    case RuleTypeExamplesTable:
      return FileExamplesTable(arena, *node, parent);
    case RuleTypeStep:
      FileRecord(parent, type, TransformStep(arena, *node));
      break;
    case RuleTypeDataTable:
      return FileDataTable(arena, *node, parent);
    case RuleTypeDocString:
      FileRecord(parent, type, TransformDocString(arena, *node));
      break;
    case RuleTypeDescription:
      parent.add(type, node->lines.UpToLastNonBlank(arena));
      break;
    default:
      parent.add(type, node);
      break;
  }
  return std::nullopt;
}

// Whether no transformation reads tokens of the kind: empty lines, the language header and the
// end of input. Keeping them would cost a node entry per blank line and nothing else.
bool IsUnreadToken(TokenType type) {
  return type == TokenTypeEmpty || type == TokenTypeLanguage || type == TokenTypeEOF;
}

}  // namespace

AstBuilder::AstBuilder(Arena& arena) : arena_(arena) {
  nodes_.reserve(kNodesReserved);
  free_.reserve(kNodesReserved);
  stack_.reserve(kNodesReserved);
  Reset();
}

AstBuilder::~AstBuilder() = default;

std::optional<ParseError> AstBuilder::Build(const Token& token) {
  astNode& top = *stack_.back();
  switch (token.Type) {
    case TokenTypeComment: {
      Comment* comment = arena_.New<Comment>();
      comment->location = astLocation(arena_, token);
      comment->text = token.Text;
      comments_.Append(arena_, comment);
      break;
    }
    case TokenTypeTableRow:
      top.add(RuleTypeTableRow, AstTableRow(arena_, token));
      break;
    case TokenTypeTagLine:
      for (const LineSpan& span : token.Items) {
        Tag* tag = arena_.New<Tag>();
        tag->location = NewLocation(arena_, token.Location.Line, span.Column);
        tag->name = span.Text;
        top.add(RuleTypeTagLine, tag);
      }
      break;
    case TokenTypeOther:
      top.lines.Add(token.Text);
      break;
    default:
      if (!IsUnreadToken(token.Type)) top.tokens.push_back(token);
      break;
  }
  return std::nullopt;
}

std::optional<ParseError> AstBuilder::EndRule(RuleType) {
  // The parser never ends more rules than it started; the root stays whatever it is told.
  if (stack_.size() < 2) return std::nullopt;
  astNode* node = stack_.back();
  stack_.pop_back();
  astNode& parent = *stack_.back();
  std::optional<ParseError> error = FileTransformed(arena_, node, parent, comments_);
  if (!std::holds_alternative<astNode*>(parent.subNodes.back().value)) ReleaseNode(node);
  return error;
}

SolvardDocument* AstBuilder::GetSolvardDocument() const {
  return stack_.back()->GetRecord<SolvardDocument>(RuleTypeSolvardDocument);
}

void AstBuilder::Reset() {
  comments_ = {};
  comments_.MakePresent();
  stack_.clear();
  free_.clear();
  for (const std::unique_ptr<astNode>& node : nodes_) {
    node->Clear();
    free_.push_back(node.get());
  }
  stack_.push_back(NewNode(RuleTypeNone));
}

std::optional<ParseError> AstBuilder::StartRule(RuleType type) {
  stack_.push_back(NewNode(type));
  return std::nullopt;
}

// A node from the free ones, or a new one when none is free.
astNode* AstBuilder::NewNode(RuleType type) {
  if (free_.empty()) {
    nodes_.push_back(std::make_unique<astNode>());
    nodes_.back()->subNodes.reserve(kNodeEntriesReserved);
    nodes_.back()->tokens.reserve(kNodeTokensReserved);
    free_.push_back(nodes_.back().get());
  }
  astNode* node = free_.back();
  free_.pop_back();
  node->ruleType = type;
  return node;
}

// Frees the node, with the nodes handed up into it, for reuse.
void AstBuilder::ReleaseNode(astNode* node) {
  for (const astNode::Entry& entry : node->subNodes)
    if (astNode* const* held = std::get_if<astNode*>(&entry.value)) ReleaseNode(*held);
  node->Clear();
  free_.push_back(node);
}

}  // namespace solvard
