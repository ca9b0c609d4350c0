// The document builder: grows the SolvardDocument record tree from the rule starts, tokens and
// rule ends that the parser reports.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "messages/record.h"
#include "messages/records.h"
#include "parser/builder.h"
#include "parser/parse_error.h"
#include "parser/token.h"

namespace solvard {

// One open or finished rule: what was filed in it, by rule type, in filing order.
struct astNode;

// Keeps one node per open rule. A token is filed in the innermost open node; a rule that ends is
// transformed into its record (or its list of rows, its text, or the node itself) and filed in
// the node that encloses it. Comment lines bypass the nodes and go to one list for the whole
// source. Every record, list and made text is in the arena given at construction, which must
// outlive the builder's use of the records; the records' texts view the tokens' texts, so what
// those view (the source text, the arena) must outlive the records as well. Nodes are reused from
// one rule to the next, so a parse under way allocates none.
class AstBuilder final : public Builder {
 public:
  explicit AstBuilder(messages::Arena& arena);
  ~AstBuilder() override;
  AstBuilder(const AstBuilder&) = delete;
  AstBuilder& operator=(const AstBuilder&) = delete;

  // Files the token in the innermost open node; a comment token becomes a comment record, a table
  // row its row record and a tag line its tag records, and the tokens that no rule reads (empty
  // lines, the language header, the end of input) are dropped.
  std::optional<ParseError> Build(const Token& token) override;
  // Ends the innermost open rule, whatever type is named, and files its value in the enclosing
  // node. Answers the transformation's error: only a table whose rows differ in cell count.
  std::optional<ParseError> EndRule(RuleType type) override;
  // The finished document; null before the document rule has ended, and when the parse left
  // inner rules open.
  messages::SolvardDocument* GetSolvardDocument() const;
  // Drops every open node and starts a new comment list; records handed out are untouched.
  void Reset() override;
  // Opens a node for the rule.
  std::optional<ParseError> StartRule(RuleType type) override;

 private:
  astNode* NewNode(RuleType type);
  void ReleaseNode(astNode* node);

  messages::Arena& arena_;
  // The open nodes; the bottom one is the root (RuleTypeNone), the top one the innermost rule.
  std::vector<astNode*> stack_;
  std::vector<std::unique_ptr<astNode>> nodes_;  // every node made: open, held by one, or free
  std::vector<astNode*> free_;                   // nodes ready for reuse
  messages::List<messages::SolvardDocument_Comment*> comments_;
};

}  // namespace solvard
