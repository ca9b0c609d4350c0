// A compact one-line dump of a SolvardDocument tree for tests, showing list presence, sharing and
// every text.
//
// Form: a record is its kind, "@", its location as line:column and then its fields. Texts that
// every record of a kind has (keyword, name, ...) stand in order, quoted, even when empty; other
// texts and sub-records appear as key=value only when set, and a list as key=[...] only when
// present, so an absent list and a present empty one ([]) stay apart. A data table whose location
// is its first row's own record prints "DataTable@row".
//
//   Document   comments=[...] feature=...
//   Comment    Comment@L:C"text"
//   Feature    Feature@L:C "language" "keyword" "name" desc=".." tags=[..] children=[..]
//   children   background:Background@.. | scenario:Scenario@.. | rule:Rule@.. | none
//   Rule       Rule@L:C "keyword" "name" desc=".." children=[..]
//   Background Background@L:C "keyword" "name" desc=".." steps=[..]
//   Scenario   Scenario@L:C "keyword" "name" desc=".." tags=[..] steps=[..] examples=[..]
//   Examples   Examples@L:C "keyword" "name" desc=".." tags=[..] header=Row.. body=[..]
//   Step       Step@L:C "keyword" "text" doc=DocString.. | table=DataTable..
//   DocString  DocString@L:C "delimiter" type=".." content=".."
//   DataTable  DataTable@L:C rows=[..]
//   Row        Row@L:C["value"@L:C ...]   (no brackets when cells are absent)
//   Tag        "name"@L:C
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "messages/records.h"

namespace solvard::testing {

class TreeDump {
 public:
  static std::string Of(const messages::SolvardDocument* document) {
    if (!document) return "null";
    TreeDump dump;
    dump.document(*document);
    return dump.out_;
  }

 private:
  void quoted(std::string_view text) {
    out_ += '"';
    for (char c : text) {
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\t':
          out_ += "\\t";
          break;
        case '\r':
          out_ += "\\r";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out_ += hex;
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  void at(std::string_view kind, const messages::Location* location) {
    out_ += kind;
    out_ += '@';
    if (!location) {
      out_ += '?';
      return;
    }
    out_ += std::to_string(location->line) + ":" + std::to_string(location->column);
  }

  void positional(std::string_view text) {
    out_ += ' ';
    quoted(text);
  }

  void optionalText(std::string_view key, std::string_view text) {
    if (text.empty()) return;
    out_ += ' ';
    out_ += key;
    out_ += '=';
    quoted(text);
  }

  template <class T, class F>
  void list(std::string_view key, const messages::List<T>& items, F&& each) {
    if (!items.present()) return;
    if (!key.empty()) {
      out_ += ' ';
      out_ += key;
      out_ += '=';
    }
    out_ += '[';
    bool first = true;
    for (const T& item : items) {
      if (!first) out_ += ' ';
      first = false;
      each(item);
    }
    out_ += ']';
  }

  void document(const messages::SolvardDocument& d) {
    optionalText("uri", d.uri);
    list("comments", d.comments, [&](const messages::SolvardDocument_Comment* c) {
      at("Comment", c->location);
      quoted(c->text);
    });
    if (d.feature) {
      out_ += " feature=";
      feature(*d.feature);
    }
    if (!out_.empty() && out_[0] == ' ') out_.erase(0, 1);
  }

  void tags(const messages::List<messages::SolvardDocument_Feature_Tag*>& items) {
    list("tags", items, [&](const messages::SolvardDocument_Feature_Tag* t) {
      quoted(t->name);
      at("", t->location);
    });
  }

  void feature(const messages::SolvardDocument_Feature& f) {
    at("Feature", f.location);
    positional(f.language);
    positional(f.keyword);
    positional(f.name);
    optionalText("desc", f.description);
    tags(f.tags);
    list("children", f.children, [&](const messages::SolvardDocument_Feature_FeatureChild* c) {
      std::visit(
          [&](const auto& holder) {
            using H = std::decay_t<decltype(holder)>;
            if constexpr (std::is_same_v<H, messages::SolvardDocument_Feature_FeatureChild_Rule_>) {
              out_ += "rule:";
              rule(*holder.Rule);
            } else if constexpr (std::is_same_v<
                                     H,
                                     messages::SolvardDocument_Feature_FeatureChild_Background>) {
              out_ += "background:";
              background(*holder.Background);
            } else if constexpr (std::is_same_v<
                                     H, messages::SolvardDocument_Feature_FeatureChild_Scenario>) {
              out_ += "scenario:";
              scenario(*holder.Scenario);
            } else {
              out_ += "none";
            }
          },
          c->value);
    });
  }

  void rule(const messages::SolvardDocument_Feature_FeatureChild_Rule& r) {
    at("Rule", r.location);
    positional(r.keyword);
    positional(r.name);
    optionalText("desc", r.description);
    list("children", r.children,
         [&](const messages::SolvardDocument_Feature_FeatureChild_RuleChild* c) {
           std::visit(
               [&](const auto& holder) {
                 using H = std::decay_t<decltype(holder)>;
                 if constexpr (
                     std::is_same_v<
                         H, messages::SolvardDocument_Feature_FeatureChild_RuleChild_Background>) {
                   out_ += "background:";
                   background(*holder.Background);
                 } else if constexpr (
                     std::is_same_v<
                         H, messages::SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>) {
                   out_ += "scenario:";
                   scenario(*holder.Scenario);
                 } else {
                   out_ += "none";
                 }
               },
               c->value);
         });
  }

  void background(const messages::SolvardDocument_Feature_Background& b) {
    at("Background", b.location);
    positional(b.keyword);
    positional(b.name);
    optionalText("desc", b.description);
    steps(b.steps);
  }

  void scenario(const messages::SolvardDocument_Feature_Scenario& s) {
    at("Scenario", s.location);
    positional(s.keyword);
    positional(s.name);
    optionalText("desc", s.description);
    tags(s.tags);
    steps(s.steps);
    list("examples", s.examples,
         [&](const messages::SolvardDocument_Feature_Scenario_Examples* e) { examples(*e); });
  }

  void examples(const messages::SolvardDocument_Feature_Scenario_Examples& e) {
    at("Examples", e.location);
    positional(e.keyword);
    positional(e.name);
    optionalText("desc", e.description);
    tags(e.tags);
    if (e.table_header) {
      out_ += " header=";
      row(*e.table_header);
    }
    rows("body", e.table_body);
  }

  void rows(std::string_view key,
            const messages::List<messages::SolvardDocument_Feature_TableRow*>& items) {
    list(key, items, [&](const messages::SolvardDocument_Feature_TableRow* r) { row(*r); });
  }

  void row(const messages::SolvardDocument_Feature_TableRow& r) {
    at("Row", r.location);
    list("", r.cells, [&](const messages::SolvardDocument_Feature_TableRow_TableCell* c) {
      quoted(c->value);
      at("", c->location);
    });
  }

  void steps(const messages::List<messages::SolvardDocument_Feature_Step*>& items) {
    list("steps", items, [&](const messages::SolvardDocument_Feature_Step* s) { step(*s); });
  }

  void step(const messages::SolvardDocument_Feature_Step& s) {
    at("Step", s.location);
    positional(s.keyword);
    positional(s.text);
    std::visit(
        [&](const auto& holder) {
          using H = std::decay_t<decltype(holder)>;
          if constexpr (std::is_same_v<H, messages::SolvardDocument_Feature_Step_DocString_>) {
            out_ += " doc=";
            docString(*holder.DocString);
          } else if constexpr (std::is_same_v<H,
                                              messages::SolvardDocument_Feature_Step_DataTable_>) {
            out_ += " table=";
            dataTable(*holder.DataTable);
          }
        },
        s.argument);
  }

  void docString(const messages::SolvardDocument_Feature_Step_DocString& d) {
    at("DocString", d.location);
    positional(d.delimiter);
    optionalText("type", d.content_type);
    optionalText("content", d.content);
  }

  void dataTable(const messages::SolvardDocument_Feature_Step_DataTable& t) {
    if (!t.rows.empty() && t.location == t.rows[0]->location)
      out_ += "DataTable@row";
    else
      at("DataTable", t.location);
    rows("rows", t.rows);
  }

  std::string out_;
};

}  // namespace solvard::testing
