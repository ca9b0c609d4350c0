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

// The message of the one error the transformation finds.
constexpr std::string_view INCONSISTENT_CELL_COUNT = "inconsistent cell count within the table";

// A value filed in a node: a token (filed by Build), a node handed up as it is, a description
// text, the rows of an examples table, a record, or none (a rule whose node lacked its title).
using astValue =
    std::variant<std::monostate, Token, std::unique_ptr<astNode>, Text, TableRows, SolvardDocument*,
                 Feature*, Rule*, Background*, Scenario*, Examples*, Step*, DataTable*, DocString*>;

struct astNode {
  struct entry {
    RuleType ruleType;
    astValue value;
  };

  RuleType ruleType = RuleTypeNone;
  // Everything filed, in filing order; the values of one rule type keep their relative order.
  std::vector<entry> subNodes;

  void add(RuleType type, astValue value) { subNodes.push_back({type, std::move(value)}); }

  // The first value filed under the rule type, or null.
  const astValue* getSingle(RuleType type) const {
    for (const entry& e : subNodes)
      if (e.ruleType == type) return &e.value;
    return nullptr;
  }

  // The first value filed under the rule type when it holds a T, or null.
  template <class T>
  const T* getSingleAs(RuleType type) const {
    const astValue* value = getSingle(type);
    return value ? std::get_if<T>(value) : nullptr;
  }

  // The node filed under the rule type, or null.
  const astNode* getNode(RuleType type) const {
    const auto* node = getSingleAs<std::unique_ptr<astNode>>(type);
    return node ? node->get() : nullptr;
  }

  // The first record of type R filed under the rule type, or null.
  template <class R>
  R* getRecord(RuleType type) const {
    R* const* record = getSingleAs<R*>(type);
    return record ? *record : nullptr;
  }

  const Token* getToken(TokenType type) const { return getSingleAs<Token>(ToRuleType(type)); }

  // Calls f with every record of type R filed under the rule type, in filing order.
  template <class R, class F>
  void forEachRecord(RuleType type, F&& f) const {
    for (const entry& e : subNodes)
      if (e.ruleType == type)
        if (R* const* record = std::get_if<R*>(&e.value); record && *record) f(*record);
  }

  // Calls f with every token of the kind, in filing order.
  template <class F>
  void forEachToken(TokenType type, F&& f) const {
    const RuleType rule = ToRuleType(type);
    for (const entry& e : subNodes)
      if (e.ruleType == rule)
        if (const Token* token = std::get_if<Token>(&e.value)) f(*token);
  }
};

namespace {

// A position narrowed to the record's unsigned 32-bit fields (the low bits are kept).
Location* newLocation(Arena& arena, int64_t line, int64_t column) {
  Location* location = arena.New<Location>();
  location->line = static_cast<uint32_t>(line);
  location->column = static_cast<uint32_t>(column);
  return location;
}

Location* astLocation(Arena& arena, const Token& token) {
  return newLocation(arena, token.Location.Line, token.Location.Column);
}

// Whether the text is empty once Unicode white space is removed from both ends.
bool isBlank(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const Rune rune = DecodeRune(text, i);
    if (!IsWhiteSpace(rune.value)) return false;
    i += rune.width;
  }
  return true;
}

// The texts of the node's first `count` tokens of the kind, with one line feed between
// neighbours, in one piece of the arena.
Text joinTokenTexts(Arena& arena, const astNode& node, TokenType type, size_t count) {
  size_t size = 0;
  size_t seen = 0;
  node.forEachToken(type, [&](const Token& token) {
    if (seen < count) size += token.Text.size() + (seen == 0 ? 0 : 1);
    ++seen;
  });
  if (size == 0) return {};
  char* out = static_cast<char*>(arena.Allocate(size, 1));
  size_t at = 0;
  seen = 0;
  node.forEachToken(type, [&](const Token& token) {
    if (seen >= count) return;
    if (seen != 0) out[at++] = '\n';
    std::memcpy(out + at, token.Text.data(), token.Text.size());
    at += token.Text.size();
    ++seen;
  });
  return {out, size};
}

// A description: its lines as read, blank lines at the end dropped.
Text astDescription(Arena& arena, const astNode& node) {
  size_t kept = 0;
  size_t seen = 0;
  node.forEachToken(TokenTypeOther, [&](const Token& token) {
    ++seen;
    if (!isBlank(token.Text)) kept = seen;
  });
  return joinTokenTexts(arena, node, TokenTypeOther, kept);
}

// The description filed in the node, or empty.
Text descriptionOf(const astNode& node) {
  const Text* text = node.getSingleAs<Text>(RuleTypeDescription);
  return text ? *text : Text{};
}

List<TableCell*> astTableCells(Arena& arena, const Token& token) {
  List<TableCell*> cells;
  cells.MakePresent();
  if (!token.Items) return cells;
  cells.Reserve(arena, token.Items->size());
  for (const LineSpan& span : *token.Items) {
    TableCell* cell = arena.New<TableCell>();
    cell->location = newLocation(arena, token.Location.Line, span.Column);
    cell->value = arena.Copy(span.Text);
    cells.Append(arena, cell);
  }
  return cells;
}

// The first row whose cell count differs from the first row's, as an error at that row.
std::optional<ParseError> ensureCellCount(const TableRows& rows) {
  if (rows.size() < 2) return std::nullopt;
  const size_t cellCount = rows[0]->cells.size();
  for (const TableRow* row : rows) {
    if (row->cells.size() == cellCount) continue;
    return ParseError{
        .msg = std::string(INCONSISTENT_CELL_COUNT),
        .loc = {.Line = int64_t{row->location->line}, .Column = int64_t{row->location->column}}};
  }
  return std::nullopt;
}

std::pair<TableRows, std::optional<ParseError>> astTableRows(Arena& arena, const astNode& node) {
  TableRows rows;
  rows.MakePresent();
  node.forEachToken(TokenTypeTableRow, [&](const Token& token) {
    TableRow* row = arena.New<TableRow>();
    row->location = astLocation(arena, token);
    row->cells = astTableCells(arena, token);
    rows.Append(arena, row);
  });
  std::optional<ParseError> error = ensureCellCount(rows);
  return {rows, std::move(error)};
}

List<Tag*> astTags(Arena& arena, const astNode& node) {
  List<Tag*> tags;
  tags.MakePresent();
  const astNode* tagsNode = node.getNode(RuleTypeTags);
  if (!tagsNode) return tags;
  tagsNode->forEachToken(TokenTypeTagLine, [&](const Token& token) {
    if (!token.Items) return;
    for (const LineSpan& span : *token.Items) {
      Tag* tag = arena.New<Tag>();
      tag->location = newLocation(arena, token.Location.Line, span.Column);
      tag->name = arena.Copy(span.Text);
      tags.Append(arena, tag);
    }
  });
  return tags;
}

// Every record of type R filed under the rule type, as a present list.
template <class R>
List<R*> astRecords(Arena& arena, const astNode& node, RuleType type) {
  List<R*> records;
  records.MakePresent();
  node.forEachRecord<R>(type, [&](R* record) { records.Append(arena, record); });
  return records;
}

List<Step*> astSteps(Arena& arena, const astNode& node) {
  return astRecords<Step>(arena, node, RuleTypeStep);
}

List<Examples*> astExamples(Arena& arena, const astNode& node) {
  return astRecords<Examples>(arena, node, RuleTypeExamplesDefinition);
}

// The value of a finished rule and the error found on the way.
struct transformed {
  astValue value;
  std::optional<ParseError> error;
};

SolvardDocument* transformDocument(Arena& arena, const astNode& node,
                                   const List<Comment*>& comments) {
  SolvardDocument* document = arena.New<SolvardDocument>();
  document->feature = node.getRecord<Feature>(RuleTypeFeature);
  document->comments = comments;
  return document;
}

// Appends a new child record whose oneof holds `record` as the member of Holder.
template <class Holder, class Child, class R>
void appendChild(Arena& arena, List<Child*>& children, R* record) {
  Child* child = arena.New<Child>();
  child->value = Holder{record};
  children.Append(arena, child);
}

Feature* transformFeature(Arena& arena, const astNode& node) {
  const astNode* header = node.getNode(RuleTypeFeatureHeader);
  if (!header) return nullptr;
  const Token* title = header->getToken(TokenTypeFeatureLine);
  if (!title) return nullptr;
  Feature* feature = arena.New<Feature>();
  feature->location = astLocation(arena, *title);
  feature->tags = astTags(arena, *header);
  feature->language = arena.Copy(title->SolvardDialect);
  feature->keyword = title->Keyword;
  feature->name = arena.Copy(title->Text);
  feature->description = descriptionOf(*header);
  using messages::SolvardDocument_Feature_FeatureChild_Background;
  using messages::SolvardDocument_Feature_FeatureChild_Rule_;
  using messages::SolvardDocument_Feature_FeatureChild_Scenario;
  if (Background* background = node.getRecord<Background>(RuleTypeBackground))
    appendChild<SolvardDocument_Feature_FeatureChild_Background>(arena, feature->children,
                                                                 background);
  node.forEachRecord<Scenario>(RuleTypeScenarioDefinition, [&](Scenario* scenario) {
    appendChild<SolvardDocument_Feature_FeatureChild_Scenario>(arena, feature->children, scenario);
  });
  node.forEachRecord<Rule>(RuleTypeRule, [&](Rule* rule) {
    appendChild<SolvardDocument_Feature_FeatureChild_Rule_>(arena, feature->children, rule);
  });
  return feature;
}

Rule* transformRule(Arena& arena, const astNode& node) {
  const astNode* header = node.getNode(RuleTypeRuleHeader);
  if (!header) return nullptr;
  const Token* title = header->getToken(TokenTypeRuleLine);
  if (!title) return nullptr;
  Rule* rule = arena.New<Rule>();
  rule->location = astLocation(arena, *title);
  rule->keyword = title->Keyword;
  rule->name = arena.Copy(title->Text);
  rule->description = descriptionOf(*header);
  using messages::SolvardDocument_Feature_FeatureChild_RuleChild_Background;
  using messages::SolvardDocument_Feature_FeatureChild_RuleChild_Scenario;
  if (Background* background = node.getRecord<Background>(RuleTypeBackground))
    appendChild<SolvardDocument_Feature_FeatureChild_RuleChild_Background>(arena, rule->children,
                                                                           background);
  node.forEachRecord<Scenario>(RuleTypeScenarioDefinition, [&](Scenario* scenario) {
    appendChild<SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>(arena, rule->children,
                                                                         scenario);
  });
  return rule;
}

Background* transformBackground(Arena& arena, const astNode& node) {
  const Token* title = node.getToken(TokenTypeBackgroundLine);
  if (!title) return nullptr;
  Background* background = arena.New<Background>();
  background->location = astLocation(arena, *title);
  background->keyword = title->Keyword;
  background->name = arena.Copy(title->Text);
  background->description = descriptionOf(node);
  background->steps = astSteps(arena, node);
  return background;
}

Scenario* transformScenarioDefinition(Arena& arena, const astNode& node) {
  const astNode* scenarioNode = node.getNode(RuleTypeScenario);
  if (!scenarioNode) return nullptr;
  const Token* title = scenarioNode->getToken(TokenTypeScenarioLine);
  if (!title) return nullptr;
  Scenario* scenario = arena.New<Scenario>();
  scenario->location = astLocation(arena, *title);
  scenario->tags = astTags(arena, node);
  scenario->keyword = title->Keyword;
  scenario->name = arena.Copy(title->Text);
  scenario->description = descriptionOf(*scenarioNode);
  scenario->steps = astSteps(arena, *scenarioNode);
  scenario->examples = astExamples(arena, *scenarioNode);
  return scenario;
}

Examples* transformExamplesDefinition(Arena& arena, const astNode& node) {
  const astNode* examplesNode = node.getNode(RuleTypeExamples);
  if (!examplesNode) return nullptr;
  const Token* title = examplesNode->getToken(TokenTypeExamplesLine);
  if (!title) return nullptr;
  Examples* examples = arena.New<Examples>();
  examples->location = astLocation(arena, *title);
  examples->tags = astTags(arena, node);
  examples->keyword = title->Keyword;
  examples->name = arena.Copy(title->Text);
  examples->description = descriptionOf(*examplesNode);
  const TableRows* rows = examplesNode->getSingleAs<TableRows>(RuleTypeExamplesTable);
  if (rows && !rows->empty()) {
    examples->table_header = (*rows)[0];
    examples->table_body.MakePresent();
    examples->table_body.Reserve(arena, rows->size() - 1);
    for (size_t i = 1; i < rows->size(); ++i) examples->table_body.Append(arena, (*rows)[i]);
  }
  return examples;
}

transformed transformExamplesTable(Arena& arena, const astNode& node) {
  auto [rows, error] = astTableRows(arena, node);
  if (rows.empty()) return {std::monostate{}, std::move(error)};
  return {rows, std::move(error)};
}

Step* transformStep(Arena& arena, const astNode& node) {
  const Token* title = node.getToken(TokenTypeStepLine);
  if (!title) return nullptr;
  Step* step = arena.New<Step>();
  step->location = astLocation(arena, *title);
  step->keyword = title->Keyword;
  step->text = arena.Copy(title->Text);
  if (DataTable* table = node.getRecord<DataTable>(RuleTypeDataTable))
    step->argument = messages::SolvardDocument_Feature_Step_DataTable_{table};
  else if (DocString* docString = node.getRecord<DocString>(RuleTypeDocString))
    step->argument = messages::SolvardDocument_Feature_Step_DocString_{docString};
  return step;
}

transformed transformDataTable(Arena& arena, const astNode& node) {
  auto [rows, error] = astTableRows(arena, node);
  if (rows.empty()) return {std::monostate{}, std::move(error)};
  DataTable* table = arena.New<DataTable>();
  table->location = rows[0]->location;
  table->rows = rows;
  return {table, std::move(error)};
}

DocString* transformDocString(Arena& arena, const astNode& node) {
  const Token* separator = node.getToken(TokenTypeDocStringSeparator);
  if (!separator) return nullptr;
  DocString* docString = arena.New<DocString>();
  docString->location = astLocation(arena, *separator);
  docString->content_type = arena.Copy(separator->Text);
  docString->content = joinTokenTexts(arena, node, TokenTypeOther, SIZE_MAX);
  docString->delimiter = separator->Keyword;
  return docString;
}

// A record pointer as a value; a missing record (a node without its title line) is none.
template <class R>
astValue recordValue(R* record) {
  if (!record) return std::monostate{};
  return record;
}

transformed transformNode(Arena& arena, std::unique_ptr<astNode> node,
                          const List<Comment*>& comments) {
  switch (node->ruleType) {
    case RuleTypeSolvardDocument:
      return {transformDocument(arena, *node, comments), std::nullopt};
    case RuleTypeFeature:
      return {recordValue(transformFeature(arena, *node)), std::nullopt};
    case RuleTypeRule:
      return {recordValue(transformRule(arena, *node)), std::nullopt};
    case RuleTypeBackground:
      return {recordValue(transformBackground(arena, *node)), std::nullopt};
    case RuleTypeScenarioDefinition:
      return {recordValue(transformScenarioDefinition(arena, *node)), std::nullopt};
    case RuleTypeExamplesDefinition:
      return {recordValue(transformExamplesDefinition(arena, *node)), std::nullopt};
    case RuleTypeExamplesTable:
      return transformExamplesTable(arena, *node);
    case RuleTypeStep:
      return {recordValue(transformStep(arena, *node)), std::nullopt};
    case RuleTypeDataTable:
      return transformDataTable(arena, *node);
    case RuleTypeDocString:
      return {recordValue(transformDocString(arena, *node)), std::nullopt};
    case RuleTypeDescription:
      return {astDescription(arena, *node), std::nullopt};
    default:
      return {std::move(node), std::nullopt};
  }
}

// Whether no transformation reads tokens of the kind: empty lines, the language header and the
// end of input. Keeping them would cost a node entry per blank line and nothing else.
bool isUnreadToken(TokenType type) {
  return type == TokenTypeEmpty || type == TokenTypeLanguage || type == TokenTypeEOF;
}

std::unique_ptr<astNode> newNode(RuleType type) {
  auto node = std::make_unique<astNode>();
  node->ruleType = type;
  return node;
}

}  // namespace

AstBuilder::AstBuilder(Arena& arena) : arena_(arena) { Reset(); }

AstBuilder::~AstBuilder() = default;

std::optional<ParseError> AstBuilder::Build(Token token) {
  if (token.Type == TokenTypeComment) {
    Comment* comment = arena_.New<Comment>();
    comment->location = astLocation(arena_, token);
    comment->text = arena_.Copy(token.Text);
    comments_.Append(arena_, comment);
    return std::nullopt;
  }
  if (isUnreadToken(token.Type)) return std::nullopt;
  const RuleType type = ToRuleType(token.Type);
  stack_.back()->add(type, std::move(token));
  return std::nullopt;
}

std::optional<ParseError> AstBuilder::EndRule(RuleType) {
  // The parser never ends more rules than it started; the root stays whatever it is told.
  if (stack_.size() < 2) return std::nullopt;
  std::unique_ptr<astNode> node = std::move(stack_.back());
  stack_.pop_back();
  const RuleType type = node->ruleType;
  transformed result = transformNode(arena_, std::move(node), comments_);
  stack_.back()->add(type, std::move(result.value));
  return std::move(result.error);
}

SolvardDocument* AstBuilder::GetSolvardDocument() const {
  return stack_.back()->getRecord<SolvardDocument>(RuleTypeSolvardDocument);
}

void AstBuilder::Reset() {
  comments_ = {};
  comments_.MakePresent();
  stack_.clear();
  stack_.push_back(newNode(RuleTypeNone));
}

std::optional<ParseError> AstBuilder::StartRule(RuleType type) {
  stack_.push_back(newNode(type));
  return std::nullopt;
}

}  // namespace solvard
