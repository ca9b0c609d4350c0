// Tests of the JSON form of records: string escaping, presence, keys, values of every kind.
#include "messages/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/records.h"

namespace solvard::messages {
namespace {

using namespace std::string_view_literals;

// Compares the JSON written for strings and records with exact expected bytes. The first tests go
// through a std::string: Escaped and Json start from an empty buffer on each call, and the record
// tests list cases that build a record in an arena and return its text. The last tests write
// through a JsonSink, whose callback stores each piece it is handed, so that both the joined bytes
// and the places where the output was cut can be checked. A sink's remaining bytes arrive only
// with Flush, so these tests flush before they look at the full result.
std::string Escaped(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

struct EscapeCase {
  const char* name;
  // A view rather than a C string, because the NUL case needs its length: "\0"sv has one byte,
  // whereas a conversion from a plain literal would stop at the NUL and test the empty text.
  std::string_view text;
  std::string_view json;  // without the enclosing quotes
};

TEST(AppendJsonStringTest, EscapesByteByByte) {
  const EscapeCase cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "Feature: A", "Feature: A"},
      {"quote", "\"", R"(\")"},
      {"backslash", "\\", R"(\\)"},
      {"line feed", "\n", R"(\n)"},
      {"carriage return", "\r", R"(\r)"},
      {"tab", "\t", R"(\t)"},
      {"NUL", "\0"sv, R"(\u0000)"},
      {"backspace has no short form", "\b", R"(\u0008)"},
      {"form feed has no short form", "\f", R"(\u000c)"},
      {"escape uses lower-case hex", "\x1b", R"(\u001b)"},
      {"last control byte", "\x1f", R"(\u001f)"},
      {"space, slash and DEL unchanged", " /\x7f", " /\x7f"},
      {"less than", "<", R"(\u003c)"},
      {"greater than", ">", R"(\u003e)"},
      {"ampersand", "&", R"(\u0026)"},
      {"step text", "<name> & \"x\"", R"(\u003cname\u003e \u0026 \"x\")"},
      {"two-byte character", "\xc3\xa9", "\xc3\xa9"},
      {"three-byte character", "\xe2\x82\xac", "\xe2\x82\xac"},
      {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"U+FFFD itself", "\xef\xbf\xbd", "\xef\xbf\xbd"},
      {"neighbours of the separators", "\xe2\x80\xa7\xe2\x80\xaa", "\xe2\x80\xa7\xe2\x80\xaa"},
      {"line separator", "\xe2\x80\xa8", R"(\u2028)"},
      {"paragraph separator", "\xe2\x80\xa9", R"(\u2029)"},
      {"byte FF", "\xff", R"(\ufffd)"},
      {"byte FE", "\xfe", R"(\ufffd)"},
      {"stray continuation byte", "\x80", R"(\ufffd)"},
      {"run of continuation bytes", "\x80\xbf", R"(\ufffd\ufffd)"},
      {"overlong two-byte, lead C0", "\xc0\x80", R"(\ufffd\ufffd)"},
      {"overlong two-byte, lead C1", "\xc1\xbf", R"(\ufffd\ufffd)"},
      {"overlong three-byte", "\xe0\x80\xaf", R"(\ufffd\ufffd\ufffd)"},
      {"overlong four-byte", "\xf0\x8f\xbf\xbf", R"(\ufffd\ufffd\ufffd\ufffd)"},
      {"first surrogate", "\xed\xa0\x80", R"(\ufffd\ufffd\ufffd)"},
      {"last surrogate", "\xed\xbf\xbf", R"(\ufffd\ufffd\ufffd)"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", R"(\ufffd\ufffd\ufffd\ufffd)"},
      {"lead F5", "\xf5\x80\x80\x80", R"(\ufffd\ufffd\ufffd\ufffd)"},
      {"two-byte cut by the end", "a\xc3", R"(a\ufffd)"},
      {"three-byte cut by the end", "\xe2\x82", R"(\ufffd\ufffd)"},
      {"four-byte cut by the end", "\xf0\x9f\x98", R"(\ufffd\ufffd\ufffd)"},
      {"line separator cut by the end", "\xe2\x80", R"(\ufffd\ufffd)"},
      {"sequence cut by ASCII",
       "\xe2\x82"
       "A",
       R"(\ufffd\ufffdA)"},
      {"lead before a valid character", "\xc3\xc3\xa9", "\\ufffd\xc3\xa9"},
      {"invalid byte between text",
       "a\xff"
       "b",
       R"(a\ufffdb)"},
  };
  // The case name goes into the failure message because many of these texts hold control or
  // invalid bytes that would print badly.
  for (const EscapeCase& c : cases)
    EXPECT_EQ(Escaped(c.text), "\"" + std::string(c.json) + "\"") << c.name;
}

// The plain-byte runs are scanned a word at a time; every byte that needs attention must be found
// wherever it falls relative to those words and to the end of the text.
TEST(AppendJsonStringTest, FindsSpecialBytesAtEveryOffset) {
  // The text to plant among plain bytes and the form it must take in the output; the two are equal
  // for a valid two-byte character, which must pass through unchanged.
  struct Special {
    std::string_view text;
    std::string_view json;
  };
  const Special specials[] = {
      {"\"", R"(\")"},
      {"\\", R"(\\)"},
      {"\n", R"(\n)"},
      {"\x01", R"(\u0001)"},
      {"\x1f", R"(\u001f)"},
      {"<", R"(\u003c)"},
      {">", R"(\u003e)"},
      {"&", R"(\u0026)"},
      {"\xc3\xa9", "\xc3\xa9"},
      {"\xff", R"(\ufffd)"},
      {"\xe2\x80\xa8", R"(\u2028)"},
  };
  // Long enough for three words of eight bytes. With lengths from 0 to 24 on both sides and a sum
  // of at most 24, each special text is tried in 325 surroundings, among them alone, at the very
  // start and at the very end.
  constexpr size_t kMaxLength = 24;
  for (const Special& special : specials) {
    for (size_t before = 0; before <= kMaxLength; ++before) {
      for (size_t after = 0; before + after <= kMaxLength; ++after) {
        // Different fillers before and after, so that output with the two runs exchanged or cut at
        // the wrong place cannot match by chance.
        const std::string text =
            std::string(before, 'x') + std::string(special.text) + std::string(after, 'y');
        const std::string json = "\"" + std::string(before, 'x') + std::string(special.json) +
                                 std::string(after, 'y') + "\"";
        // ASSERT stops at the first mismatch; one broken offset would otherwise be likely to
        // repeat in hundreds of the combinations.
        ASSERT_EQ(Escaped(text), json) << "special " << special.json << " after " << before;
      }
    }
  }
}

// Bytes that differ from a special byte by one bit must not be mistaken for it.
TEST(AppendJsonStringTest, CopiesNeighboursOfSpecialBytes) {
  // For example '#' (23) is one bit from the quote (22), '=' (3D) from '<' (3C), '\'' (27) from
  // '&' (26) and ']' (5D) from the backslash (5C). Nothing in this text needs escaping, so it
  // serves as its own expected output; a byte that does need it must not be added here.
  const std::string text = "0123456789:;=?@AZ[]^_`az{|}~ !#$%'()*+,-./\x7f";
  EXPECT_EQ(Escaped(text), "\"" + text + "\"");
}

TEST(AppendJsonStringTest, AppendsToWhatTheBufferHolds) {
  // The buffer starts with part of an object to show that the call neither clears it nor closes
  // anything: only the quoted string is added, and the object stays open.
  std::string out = "{\"a\":";
  AppendJsonString(out, "b\n");
  EXPECT_EQ(out, R"({"a":"b\n")");
}

// Accepts whichever record type has an AppendJson overload, so the same helper serves whole
// envelopes and single nested records.
template <class R>
std::string Json(const R& record) {
  std::string out;
  AppendJson(out, record);
  return out;
}

// The location lives in the arena, so the pointer may be stored in records for as long as that
// arena exists. A column of 0 is the zero state and leaves no key: At(arena, 9, 0) is written as
// {"line":9}.
Location* At(Arena& arena, uint32_t line, uint32_t column) {
  Location* location = arena.New<Location>();
  location->line = line;
  location->column = column;
  return location;
}

// One record built in an arena and its expected JSON object.
struct RecordCase {
  const char* name;
  // Called only when the case runs. It must return finished text and not a record, since the
  // records it builds belong to an arena that ends with the case.
  std::function<std::string(Arena&)> json;
  // Views a string literal in the tables here; a temporary std::string would be gone by the time
  // the case is run.
  std::string_view expected;
};

void ExpectCases(const std::vector<RecordCase>& cases) {
  for (const RecordCase& c : cases) {
    // A new arena for each case keeps records of one case from reaching the next, and it outlives
    // the call that writes them.
    Arena arena;
    EXPECT_EQ(c.json(arena), c.expected) << c.name;
  }
}

TEST(AppendJsonTest, EnvelopeMembers) {
  // What decides whether a key appears is the member that is set, not how much it contains. The
  // cases go from no member, through a set but empty one, to full records.
  ExpectCases({
      {"no member set", [](Arena&) { return Json(Envelope{}); }, "{}"},
      {"empty source",
       [](Arena& arena) {
         Envelope envelope;
         // A record in its zero state still counts as set, hence "source":{} and not an empty
         // envelope.
         envelope.message = Envelope_Source{arena.New<Source>()};
         return Json(envelope);
       },
       R"({"source":{}})"},
      {"member holder without its record",
       [](Arena&) {
         Envelope envelope;
         // The holder is chosen but its record pointer is null. There is nothing to write, so the
         // result is the same as with no member at all.
         envelope.message = Envelope_Pickle{};
         return Json(envelope);
       },
       "{}"},
      {"empty text member",
       [](Arena&) {
         Envelope envelope;
         // A text member has no pointer that could be null, so choosing the holder is enough: the
         // empty text is written, unlike an empty text in an ordinary field, which is left out.
         envelope.message = Envelope_CommandError{};
         return Json(envelope);
       },
       R"({"commandError":""})"},
      {"text member",
       [](Arena&) {
         Envelope envelope;
         envelope.message = Envelope_CommandError{"bad <input>"};
         return Json(envelope);
       },
       R"({"commandError":"bad \u003cinput\u003e"})"},
      {"member above 15",
       [](Arena& arena) {
         auto* matched = arena.New<TestStepMatched>();
         matched->pickleId = "p";
         matched->index = 2;
         Envelope envelope;
         envelope.message = Envelope_TestStepMatched{matched};
         return Json(envelope);
       },
       R"({"testStepMatched":{"pickleId":"p","index":2}})"},
      {"file source",
       [](Arena& arena) {
         auto* media = arena.New<Media>();
         // The enumeration appears by name, and the field content_type below appears under the key
         // contentType.
         media->encoding = Media_UTF8;
         media->content_type = "text/x.tamberon.solvard+plain";
         auto* source = arena.New<Source>();
         source->uri = "a.feature";
         source->data = "Feature: A\n";
         source->media = media;
         Envelope envelope;
         envelope.message = Envelope_Source{source};
         return Json(envelope);
       },
       R"({"source":{"uri":"a.feature","data":"Feature: A\n","media":{"encoding":"UTF8",)"
       R"("contentType":"text/x.tamberon.solvard+plain"}}})"},
      {"parse error attachment",
       [](Arena& arena) {
         auto* reference = arena.New<SourceReference>();
         reference->uri = "b.feature";
         // Column 0 drops out of the location object, while the message text further down keeps
         // its "(9:0)", because that is plain text and not a number field.
         reference->location = At(arena, 9, 0);
         auto* attachment = arena.New<Attachment>();
         attachment->source = reference;
         attachment->data = "(9:0): unexpected end of file";
         Envelope envelope;
         envelope.message = Envelope_Attachment{attachment};
         return Json(envelope);
       },
       R"({"attachment":{"source":{"uri":"b.feature","location":{"line":9}},)"
       R"("data":"(9:0): unexpected end of file"}})"},
  });
}

TEST(AppendJsonTest, NumbersAndFlags) {
  // Integers of 32 bits are bare numbers and those of 64 bits are quoted, because many JSON
  // readers hold numbers as doubles, which are exact only up to 2^53. The extremes INT64_MIN and
  // UINT64_MAX check that no digit or sign is lost.
  ExpectCases({
      {"location", [](Arena& arena) { return Json(*At(arena, 3, 7)); }, R"({"line":3,"column":7})"},
      {"location with column 0", [](Arena& arena) { return Json(*At(arena, 3, 0)); },
       R"({"line":3})"},
      {"largest uint32", [](Arena& arena) { return Json(*At(arena, 4294967295u, 1)); },
       R"({"line":4294967295,"column":1})"},
      {"int64 quoted, int32 bare",
       [](Arena&) { return Json(Timestamp{.seconds = -5, .nanos = -1}); },
       R"({"seconds":"-5","nanos":-1})"},
      {"extreme int64",
       [](Arena&) { return Json(Duration{.seconds = INT64_MIN, .nanos = INT32_MAX}); },
       R"({"seconds":"-9223372036854775808","nanos":2147483647})"},
      {"flags and uint64",
       [](Arena&) {
         return Json(
             RuntimeConfig{.isFailFast = true, .isStrict = true, .maxParallel = UINT64_MAX});
       },
       R"({"isFailFast":true,"isStrict":true,"maxParallel":"18446744073709551615"})"},
      {"all zero", [](Arena&) { return Json(RuntimeConfig{}); }, "{}"},
  });
}

// Takes a plain int32_t so that values without a name, such as 5 and -1, can be passed as well as
// the named constants.
std::string MediaJson(int32_t encoding) {
  Media media;
  media.encoding = encoding;
  return Json(media);
}

std::string StatusJson(int32_t status) {
  TestResult result;
  result.status = status;
  return Json(result);
}

TEST(AppendJsonTest, Enumerations) {
  // A value with a name is written as a quoted name, and one without as a bare number, so unknown
  // values are not lost. Zero is left out even when it has a name, as Media_BASE64 shows.
  ExpectCases({
      {"named", [](Arena&) { return MediaJson(Media_UTF8); }, R"({"encoding":"UTF8"})"},
      {"unnamed", [](Arena&) { return MediaJson(5); }, R"({"encoding":5})"},
      {"negative unnamed", [](Arena&) { return MediaJson(-1); }, R"({"encoding":-1})"},
      {"zero is absent", [](Arena&) { return MediaJson(Media_BASE64); }, "{}"},
      {"status", [](Arena&) { return StatusJson(TestResult_FAILED); }, R"({"status":"FAILED"})"},
      {"status without name", [](Arena&) { return StatusJson(7); }, R"({"status":7})"},
      {"top-level enumeration and uint64",
       [](Arena&) { return Json(SourcesOrder{.type = SourcesOrderType_RANDOM, .seed = 42}); },
       R"({"type":"RANDOM","seed":"42"})"},
      {"enumeration after a text",
       [](Arena&) {
         StepDefinitionPattern pattern;
         pattern.source = "^a$";
         pattern.type = StepDefinitionPatternType_REGULAR_EXPRESSION;
         return Json(pattern);
       },
       R"({"source":"^a$","type":"REGULAR_EXPRESSION"})"},
  });
}

TEST(AppendJsonTest, ListPresence) {
  ExpectCases({
      {"document without comments keeps its empty list",
       [](Arena&) {
         SolvardDocument document;
         // Marks the list as present without adding an element. That is the difference between
         // "comments":[] here and the missing key in the next case, where the list was never
         // touched.
         document.comments.MakePresent();
         return Json(document);
       },
       R"({"comments":[]})"},
      {"absent list is left out", [](Arena&) { return Json(SolvardDocument{}); }, "{}"},
      {"document with uri, feature and comments",
       [](Arena& arena) {
         auto* comment = arena.New<SolvardDocument_Comment>();
         comment->location = At(arena, 1, 1);
         comment->text = "# c";
         auto* feature = arena.New<SolvardDocument_Feature>();
         feature->location = At(arena, 2, 1);
         // Only the tags are made present; the feature's children are left untouched, so the
         // expected text has "tags":[] but no "children" key.
         feature->tags.MakePresent();
         feature->language = "en";
         feature->keyword = "Feature";
         feature->name = "A";
         SolvardDocument document;
         document.uri = "a.feature";
         document.feature = feature;
         // Appending is enough to make a list present; MakePresent is needed only for a list that
         // stays empty.
         document.comments.Append(arena, comment);
         return Json(document);
       },
       R"({"uri":"a.feature","feature":{"location":{"line":2,"column":1},"tags":[],)"
       R"("language":"en","keyword":"Feature","name":"A"},)"
       R"("comments":[{"location":{"line":1,"column":1},"text":"# c"}]})"},
      {"texts in a list are written even when empty",
       [](Arena& arena) {
         SourcesConfig config;
         config.absolutePaths.Append(arena, "a<b");
         // An empty text is dropped as a field but kept as a list element, since leaving it out
         // would shorten the list and shift the elements after it.
         config.absolutePaths.Append(arena, "");
         return Json(config);
       },
       R"({"absolutePaths":["a\u003cb",""]})"},
      {"packed uint64 list is quoted element by element",
       [](Arena& arena) {
         UriToLinesMapping mapping;
         mapping.absolutePath = "/a";
         mapping.lines.Append(arena, 1);
         // The quotes go around each number, not around the list, so 1 becomes "1" just as the
         // largest value does.
         mapping.lines.Append(arena, UINT64_MAX);
         return Json(mapping);
       },
       R"({"absolutePath":"/a","lines":["1","18446744073709551615"]})"},
      {"present empty uint64 list",
       [](Arena&) {
         UriToLinesMapping mapping;
         mapping.lines.MakePresent();
         return Json(mapping);
       },
       R"({"lines":[]})"},
      {"list of shared locations",
       [](Arena& arena) {
         Location* shared = At(arena, 4, 5);
         Pickle_PickleStep step;
         step.text = "a step";
         // The same pointer is appended twice. The writer does not look for shared records and
         // writes the location in full each time.
         step.locations.Append(arena, shared);
         step.locations.Append(arena, shared);
         return Json(step);
       },
       R"({"text":"a step","locations":[{"line":4,"column":5},{"line":4,"column":5}]})"},
  });
}

TEST(AppendJsonTest, OneofMembersInsideTheTree) {
  ExpectCases({
      {"feature child with an empty background",
       [](Arena& arena) {
         SolvardDocument_Feature_FeatureChild child;
         // The background is set but empty. Its key must still appear, as it is the only sign of
         // which kind of child this is.
         child.value = SolvardDocument_Feature_FeatureChild_Background{
             arena.New<SolvardDocument_Feature_Background>()};
         return Json(child);
       },
       R"({"background":{}})"},
      {"unset children are empty objects",
       [](Arena& arena) {
         SolvardDocument_Feature feature;
         // No value is set in this child, yet it takes its place in the list as {}; dropping it
         // would change the number of children.
         feature.children.Append(arena, arena.New<SolvardDocument_Feature_FeatureChild>());
         return Json(feature);
       },
       R"({"children":[{}]})"},
      {"rule child scenario",
       [](Arena& arena) {
         auto* scenario = arena.New<SolvardDocument_Feature_Scenario>();
         scenario->keyword = "Scenario";
         auto* child = arena.New<SolvardDocument_Feature_FeatureChild_RuleChild>();
         // The holder type wraps the record pointer and names the chosen member; assigning it to
         // value is what selects the key "scenario".
         child->value = SolvardDocument_Feature_FeatureChild_RuleChild_Scenario{scenario};
         SolvardDocument_Feature_FeatureChild_Rule rule;
         rule.keyword = "Rule";
         rule.children.Append(arena, child);
         return Json(rule);
       },
       R"({"keyword":"Rule","children":[{"scenario":{"keyword":"Scenario"}}]})"},
      {"step with a doc string comes after the text",
       [](Arena& arena) {
         auto* doc = arena.New<SolvardDocument_Feature_Step_DocString>();
         doc->location = At(arena, 3, 5);
         doc->content_type = "json";
         // The content is itself JSON, so its quotes must be escaped once more: {"a":1} becomes
         // {\"a\":1} inside the string.
         doc->content = "{\"a\":1}";
         doc->delimiter = "```";
         SolvardDocument_Feature_Step step;
         step.location = At(arena, 2, 3);
         step.keyword = "Given ";
         step.text = "x";
         // The name with the trailing underscore is the holder, while the one without it, used for
         // doc above, is the record. The chosen argument is written after the step's text,
         // whatever order the fields were assigned in.
         step.argument = SolvardDocument_Feature_Step_DocString_{doc};
         return Json(step);
       },
       R"({"location":{"line":2,"column":3},"keyword":"Given ","text":"x","docString":)"
       R"({"location":{"line":3,"column":5},"contentType":"json","content":"{\"a\":1}",)"
       R"("delimiter":"```"}})"},
      {"step with a data table",
       [](Arena& arena) {
         auto* cell = arena.New<SolvardDocument_Feature_TableRow_TableCell>();
         cell->location = At(arena, 3, 7);
         cell->value = "v";
         auto* row = arena.New<SolvardDocument_Feature_TableRow>();
         row->location = At(arena, 3, 5);
         row->cells.Append(arena, cell);
         auto* table = arena.New<SolvardDocument_Feature_Step_DataTable>();
         table->location = row->location;
         table->rows.Append(arena, row);
         SolvardDocument_Feature_Step step;
         step.argument = SolvardDocument_Feature_Step_DataTable_{table};
         return Json(step);
       },
       R"({"dataTable":{"location":{"line":3,"column":5},"rows":[{"location":{"line":3,)"
       R"("column":5},"cells":[{"location":{"line":3,"column":7},"value":"v"}]}]}})"},
      {"examples keys",
       [](Arena& arena) {
         SolvardDocument_Feature_Scenario_Examples examples;
         examples.keyword = "Examples";
         // The header is a pointer to an empty row and the body a present, empty list, so one
         // gives {} and the other []. A null header would leave no key.
         examples.table_header = arena.New<SolvardDocument_Feature_TableRow>();
         examples.table_body.MakePresent();
         return Json(examples);
       },
       R"({"keyword":"Examples","tableHeader":{},"tableBody":[]})"},
      {"pickle step with a table argument",
       [](Arena& arena) {
         auto* cell = arena.New<PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell>();
         cell->location = At(arena, 5, 9);
         cell->value = "1";
         auto* row = arena.New<PickleStepArgument_PickleTable_PickleTableRow>();
         row->cells.Append(arena, cell);
         auto* table = arena.New<PickleStepArgument_PickleTable>();
         table->rows.Append(arena, row);
         auto* argument = arena.New<PickleStepArgument>();
         // Two layers are needed here: the holder selects the table inside the argument record,
         // and the step then points to that record. In the output this gives "argument" around
         // "dataTable".
         argument->message = PickleStepArgument_DataTable{table};
         auto* step = arena.New<Pickle_PickleStep>();
         step->text = "t";
         step->argument = argument;
         Pickle pickle;
         pickle.id = "0a";
         pickle.uri = "a.feature";
         pickle.name = "n";
         pickle.language = "en";
         pickle.steps.Append(arena, step);
         pickle.tags.MakePresent();
         pickle.locations.Append(arena, At(arena, 4, 3));
         return Json(pickle);
       },
       R"({"id":"0a","uri":"a.feature","name":"n","language":"en","steps":[{"text":"t",)"
       R"("argument":{"dataTable":{"rows":[{"cells":[{"location":{"line":5,"column":9},)"
       R"("value":"1"}]}]}}}],"tags":[],"locations":[{"line":4,"column":3}]})"},
      {"pickle doc string",
       [](Arena& arena) {
         auto* doc = arena.New<PickleStepArgument_PickleDocString>();
         // This field is spelled contentType, whereas the document's doc string has content_type;
         // both are written under the key "contentType".
         doc->contentType = "text";
         PickleStepArgument argument;
         argument.message = PickleStepArgument_DocString{doc};
         return Json(argument);
       },
       R"({"docString":{"contentType":"text"}})"},
      {"empty snippet member follows the other fields",
       [](Arena&) {
         CommandActionComplete complete;
         complete.completedId = "c";
         // The snippet is a text member, so choosing it with an empty text still writes its key,
         // after the ordinary field completedId.
         complete.result = CommandActionComplete_Snippet{};
         return Json(complete);
       },
       R"({"completedId":"c","snippet":""})"},
      {"empty record member",
       [](Arena& arena) {
         CommandActionComplete complete;
         complete.result = CommandActionComplete_TestResult{arena.New<TestResult>()};
         return Json(complete);
       },
       R"({"testResult":{}})"},
  });
}

TEST(AppendJsonTest, RecordsOfTheirOwnKindNest) {
  Arena arena;
  auto* leaf = arena.New<StepMatchArgument_Group>();
  leaf->start = 4;
  leaf->value = "b";
  auto* group = arena.New<StepMatchArgument_Group>();
  group->value = "ab";
  group->children.Append(arena, leaf);
  // A second child in its zero state must show as {} behind the first. The parent's own start is 0
  // and leaves no key, unlike the 4 of the leaf.
  group->children.Append(arena, arena.New<StepMatchArgument_Group>());
  StepMatchArgument argument;
  argument.parameterTypeName = "word";
  argument.group = group;
  EXPECT_EQ(Json(argument), R"({"parameterTypeName":"word","group":{"value":"ab","children":)"
                            R"([{"start":4,"value":"b"},{}]}})");
}

// Writing every record type of the schema in its zero state gives an object without members.
template <class R>
void ExpectEmptyObject() {
  // The record's full name is added to a failure, because the helper runs for many types from the
  // same line.
  EXPECT_EQ(Json(R{}), "{}") << R::kFullName;
}

// The argument carries no data that is used; it only lets the compiler deduce the list of types,
// and the fold then calls the check once for each. A type added to the list passed in is covered
// without a change here.
template <class... R>
void ExpectEmptyObjects(RecordTypes<R...>) {
  (ExpectEmptyObject<R>(), ...);
}

TEST(AppendJsonTest, EveryRecordTypeInItsZeroStateIsEmpty) { ExpectEmptyObjects(SchemaRecords{}); }

TEST(AppendJsonTest, ReusedBufferHoldsOneRecordAfterAnother) {
  Arena arena;
  Envelope first;
  first.message = Envelope_Source{arena.New<Source>()};
  Envelope second;
  second.message = Envelope_CommandError{"e"};

  // One buffer takes several records in turn. The writer adds no separator, so the caller puts the
  // line feed between them, and after clear() nothing of the earlier records may show.
  std::string out;
  AppendJson(out, first);
  out += '\n';
  AppendJson(out, second);
  EXPECT_EQ(out, "{\"source\":{}}\n{\"commandError\":\"e\"}");
  out.clear();
  AppendJson(out, second);
  EXPECT_EQ(out, R"({"commandError":"e"})");
}

// A consumer that keeps each piece the sink hands it.
void KeepPiece(void* pieces, std::string_view bytes) {
  // The pointer must be the address of a vector of strings, as the cast is not checked. Each piece
  // is copied, so the checks do not depend on how long the sink keeps the bytes it handed out.
  static_cast<std::vector<std::string>*>(pieces)->emplace_back(bytes);
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

// Every piece but the last one of a flush is a full buffer; none is empty.
void ExpectFullPiecesThenRest(const std::vector<std::string>& pieces) {
  // Guards the call of back() below, which needs at least one piece. ASSERT leaves only this
  // helper; the test that called it goes on.
  ASSERT_FALSE(pieces.empty());
  // Written as i + 1 < size() so that the last piece is skipped without subtracting from an
  // unsigned size. The rule suits output made of runs shorter than the buffer; a longer run is
  // handed over as one larger piece.
  for (size_t i = 0; i + 1 < pieces.size(); ++i)
    EXPECT_EQ(pieces[i].size(), JsonSink::kBufferSize) << i;
  EXPECT_FALSE(pieces.back().empty());
}

TEST(JsonSinkTest, EscapesAcrossTheBufferEdgeKeepTheirBytes) {
  // The escapes take 6 + 6 + 6 + 2 = 20 bytes and begin at lead + 1, after the quote. With the
  // smallest lead they end one byte before the edge, and with the largest they begin exactly on
  // it, so the lengths between cut them at each position.
  constexpr size_t kEdge = JsonSink::kBufferSize;
  // After the opening quote, the 20 bytes of escapes straddle the buffer's edge at every offset.
  for (size_t lead = kEdge - 22; lead < kEdge; ++lead) {
    // At most one byte shorter than the buffer, so neither of the two plain runs is long enough to
    // bypass it.
    const std::string plain(lead, 'a');
    const std::string text = plain + "<\xff\xe2\x80\xa8\n" + plain;
    std::vector<std::string> pieces;
    JsonSink sink(KeepPiece, &pieces);
    AppendJsonString(sink, text);
    sink.Flush();
    EXPECT_EQ(Joined(pieces), "\"" + plain + "\\u003c\\ufffd\\u2028\\n" + plain + "\"") << lead;
    ExpectFullPiecesThenRest(pieces);
  }
}

TEST(JsonSinkTest, RecordLargerThanTheBufferGivesTheSameBytesAsWhole) {
  Arena arena;
  auto* source = arena.New<Source>();
  std::string data;
  while (data.size() < 3 * JsonSink::kBufferSize) data += "Given <a> & \"b\"\t\x01 caf\xc3\xa9\n";
  source->uri = "u";
  source->data = data;
  Envelope envelope;
  envelope.message = Envelope_Source{source};

  // Written out by hand, without the code under test. Comparing with Json(envelope) shows only
  // that both ways of writing agree; this text shows that the bytes themselves are right.
  std::string expected = "{\"source\":{\"uri\":\"u\",\"data\":\"";
  while (expected.size() < 3 * JsonSink::kBufferSize)
    expected += "Given \\u003ca\\u003e \\u0026 \\\"b\\\"\\t\\u0001 caf\xc3\xa9\\n";
  std::vector<std::string> pieces;
  JsonSink sink(KeepPiece, &pieces);
  AppendJson(sink, envelope);
  // The line feed goes through the sink like the record, so it follows the closing braces and is
  // held until the flush.
  sink.Append('\n');
  sink.Flush();
  const std::string joined = Joined(pieces);
  EXPECT_EQ(joined, Json(envelope) + "\n");
  // Two buffers' length of the expected text is compared, which takes in the first two edges. The
  // end is checked separately, with the braces that close the source and the envelope.
  EXPECT_TRUE(joined.starts_with(expected.substr(0, 2 * JsonSink::kBufferSize)));
  EXPECT_TRUE(joined.ends_with("caf\xc3\xa9\\n\"}}\n"));
  ExpectFullPiecesThenRest(pieces);
  // The data alone fills three buffers and escaping only makes it longer, so with the keys around
  // it there must be a fourth piece.
  EXPECT_GE(pieces.size(), 4u);
}

TEST(JsonSinkTest, RunAsLargeAsTheBufferGoesStraightToTheConsumer) {
  // A single plain run ten bytes longer than the buffer, with nothing to escape that would split
  // it.
  const std::string text(JsonSink::kBufferSize + 10, 'x');
  std::vector<std::string> pieces;
  JsonSink sink(KeepPiece, &pieces);
  AppendJsonString(sink, text);
  sink.Flush();
  // The opening quote was already held, so it has to be handed over before the run to keep the
  // order; the closing quote comes with the flush. The run arrives whole, not cut to the buffer's
  // size.
  EXPECT_EQ(pieces, (std::vector<std::string>{"\"", text, "\""}));
}

TEST(JsonSinkTest, FlushHandsOverOnlyWhatIsHeld) {
  std::vector<std::string> pieces;
  JsonSink sink(KeepPiece, &pieces);
  // A flush with nothing held must not call the consumer at all, not even with an empty piece.
  sink.Flush();
  EXPECT_TRUE(pieces.empty());
  AppendJsonString(sink, "a");
  EXPECT_TRUE(pieces.empty());
  sink.Flush();
  // The first flush emptied the sink, so this one adds no piece, and the sink can still be written
  // to afterwards.
  sink.Flush();
  AppendJsonString(sink, "b");
  sink.Flush();
  EXPECT_EQ(pieces, (std::vector<std::string>{"\"a\"", "\"b\""}));
}

}  // namespace
}  // namespace solvard::messages
