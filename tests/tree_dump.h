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
    dump.Document(*document);
    return dump.out_;
  }

 private:
  void Quoted(std::string_view text) {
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

  void At(std::string_view kind, const messages::Location* location) {
    out_ += kind;
    out_ += '@';
    if (!location) {
      out_ += '?';
      return;
    }
    out_ += std::to_string(location->line) + ":" + std::to_string(location->column);
  }

  void Positional(std::string_view text) {
    out_ += ' ';
    Quoted(text);
  }

  void OptionalText(std::string_view key, std::string_view text) {
    if (text.empty()) return;
    out_ += ' ';
    out_ += key;
    out_ += '=';
    Quoted(text);
  }

  template <class T, class F>
  void EachOf(std::string_view key, const messages::List<T>& items, F&& each) {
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

  void Document(const messages::SolvardDocument& d) {
    OptionalText("uri", d.uri);
    EachOf("comments", d.comments, [&](const messages::SolvardDocument_Comment* c) {
      At("Comment", c->location);
      Quoted(c->text);
    });
    if (d.feature) {
      out_ += " feature=";
      Feature(*d.feature);
    }
    if (!out_.empty() && out_[0] == ' ') out_.erase(0, 1);
  }

  void Tags(const messages::List<messages::SolvardDocument_Feature_Tag*>& items) {
    EachOf("tags", items, [&](const messages::SolvardDocument_Feature_Tag* t) {
      Quoted(t->name);
      At("", t->location);
    });
  }

  void Feature(const messages::SolvardDocument_Feature& f) {
    At("Feature", f.location);
    Positional(f.language);
    Positional(f.keyword);
    Positional(f.name);
    OptionalText("desc", f.description);
    Tags(f.tags);
    EachOf("children", f.children, [&](const messages::SolvardDocument_Feature_FeatureChild* c) {
      std::visit(
          [&](const auto& holder) {
            using H = std::decay_t<decltype(holder)>;
            if constexpr (std::is_same_v<H, messages::SolvardDocument_Feature_FeatureChild_Rule_>) {
              out_ += "rule:";
              Rule(*holder.Rule);
            } else if constexpr (std::is_same_v<
                                     H,
                                     messages::SolvardDocument_Feature_FeatureChild_Background>) {
              out_ += "background:";
              Background(*holder.Background);
            } else if constexpr (std::is_same_v<
                                     H, messages::SolvardDocument_Feature_FeatureChild_Scenario>) {
              out_ += "scenario:";
              Scenario(*holder.Scenario);
            } else {
              out_ += "none";
            }
          },
          c->value);
    });
  }

  void Rule(const messages::SolvardDocument_Feature_FeatureChild_Rule& r) {
    At("Rule", r.location);
    Positional(r.keyword);
    Positional(r.name);
    OptionalText("desc", r.description);
    EachOf(
        "children", r.children,
        [&](const messages::SolvardDocument_Feature_FeatureChild_RuleChild* c) {
          std::visit(
              [&](const auto& holder) {
                using H = std::decay_t<decltype(holder)>;
                if constexpr (
                    std::is_same_v<
                        H, messages::SolvardDocument_Feature_FeatureChild_RuleChild_Background>) {
                  out_ += "background:";
                  Background(*holder.Background);
                } else if constexpr (
                    std::is_same_v<
                        H, messages::SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>) {
                  out_ += "scenario:";
                  Scenario(*holder.Scenario);
                } else {
                  out_ += "none";
                }
              },
              c->value);
        });
  }

  void Background(const messages::SolvardDocument_Feature_Background& b) {
    At("Background", b.location);
    Positional(b.keyword);
    Positional(b.name);
    OptionalText("desc", b.description);
    Steps(b.steps);
  }

  void Scenario(const messages::SolvardDocument_Feature_Scenario& s) {
    At("Scenario", s.location);
    Positional(s.keyword);
    Positional(s.name);
    OptionalText("desc", s.description);
    Tags(s.tags);
    Steps(s.steps);
    EachOf("examples", s.examples,
           [&](const messages::SolvardDocument_Feature_Scenario_Examples* e) { Examples(*e); });
  }

  void Examples(const messages::SolvardDocument_Feature_Scenario_Examples& e) {
    At("Examples", e.location);
    Positional(e.keyword);
    Positional(e.name);
    OptionalText("desc", e.description);
    Tags(e.tags);
    if (e.table_header) {
      out_ += " header=";
      Row(*e.table_header);
    }
    Rows("body", e.table_body);
  }

  void Rows(std::string_view key,
            const messages::List<messages::SolvardDocument_Feature_TableRow*>& items) {
    EachOf(key, items, [&](const messages::SolvardDocument_Feature_TableRow* r) { Row(*r); });
  }

  void Row(const messages::SolvardDocument_Feature_TableRow& r) {
    At("Row", r.location);
    EachOf("", r.cells, [&](const messages::SolvardDocument_Feature_TableRow_TableCell* c) {
      Quoted(c->value);
      At("", c->location);
    });
  }

  void Steps(const messages::List<messages::SolvardDocument_Feature_Step*>& items) {
    EachOf("steps", items, [&](const messages::SolvardDocument_Feature_Step* s) { Step(*s); });
  }

  void Step(const messages::SolvardDocument_Feature_Step& s) {
    At("Step", s.location);
    Positional(s.keyword);
    Positional(s.text);
    std::visit(
        [&](const auto& holder) {
          using H = std::decay_t<decltype(holder)>;
          if constexpr (std::is_same_v<H, messages::SolvardDocument_Feature_Step_DocString_>) {
            out_ += " doc=";
            DocString(*holder.DocString);
          } else if constexpr (std::is_same_v<H,
                                              messages::SolvardDocument_Feature_Step_DataTable_>) {
            out_ += " table=";
            DataTable(*holder.DataTable);
          }
        },
        s.argument);
  }

  void DocString(const messages::SolvardDocument_Feature_Step_DocString& d) {
    At("DocString", d.location);
    Positional(d.delimiter);
    OptionalText("type", d.content_type);
    OptionalText("content", d.content);
  }

  void DataTable(const messages::SolvardDocument_Feature_Step_DataTable& t) {
    if (!t.rows.empty() && t.location == t.rows[0]->location)
      out_ += "DataTable@row";
    else
      At("DataTable", t.location);
    Rows("rows", t.rows);
  }

  std::string out_;
};

}  // namespace solvard::testing
