// Tests of the record types: getters, oneofs, Reset, holder lists, descriptor paths, enumerations,
// the text form and, over all 68 records, the naming rules and field descriptions.
#include "messages/records.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "messages/descriptor.h"
#include "messages/enums.h"
#include "messages/text_format.h"

namespace solvard::messages {
namespace {

// Checks the record functions in two ways. The earlier tests build a few records by hand, mostly
// in an Arena because records point to one another, and compare single results of the getters,
// Reset, HolderList, Descriptor and String. The last test walks the type list SchemaRecords in
// step with kNamingRows: ForEachField visits a record's compile-time field descriptions, FieldText
// and KindText turn them into text, and CheckNaming compares that text with the row at the same
// position. A change of the schema therefore has to reach both the record types and the table, in
// the same order.
constexpr std::string_view kPackagePrefix = "io.tamberon.messages.";

// The unqualified C++ name of a type.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  // Given a null buffer, __cxa_demangle allocates the result with malloc, so it has to be released
  // with std::free and not with delete. The unique_ptr does this on every way out of the function.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // On failure the demangler returns null and a nonzero status. Building a std::string from null
  // is undefined, so the status is looked at first and the mangled name stands in.
  std::string name = status == 0 ? demangled.get() : type.name();
  // Keeps what follows the last colon, so "solvard::messages::Envelope" gives "Envelope". Without
  // a colon rfind answers npos, and npos + 1 wraps to 0, which keeps the whole name. A template
  // type with a qualified argument would be cut inside its argument list, so this suits plain
  // types only.
  return name.substr(name.rfind(':') + 1);
}

// "io.tamberon.messages.A.B" -> "A_B": the type name a schema name gives.
std::string TypeNameOf(std::string_view full_name) {
  // The prefix is cut by length and not compared. A name shorter than the prefix makes substr
  // throw, and a name from another package would lose its first 21 characters, so callers must
  // pass a full name of this package.
  std::string name(full_name.substr(kPackagePrefix.size()));
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

std::string Join(const std::vector<int>& path) {
  std::string out;
  // The separator depends on whether anything has been written yet, which works because each
  // number adds at least one character. {7, 1, 1} gives "7,1,1", and an empty path gives an empty
  // string.
  for (int n : path) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

// ---- Getters on absent records ----

TEST(GettersTest, AbsentRecordAnswersZeroValues) {
  // The getters are overloaded by record type, GetUri for instance taking a Source or a
  // SolvardDocument, so a bare nullptr would not say which one is meant. The cast picks the
  // overload and keeps the pointer null.
  EXPECT_EQ(GetUri(static_cast<const Source*>(nullptr)), "");
  EXPECT_EQ(GetLine(static_cast<const Location*>(nullptr)), 0u);
  EXPECT_EQ(GetLocation(static_cast<const SourceReference*>(nullptr)), nullptr);
  // A list getter answers a list even when there is no record, so absence shows in present() and
  // not in a null pointer.
  EXPECT_FALSE(GetComments(static_cast<const SolvardDocument*>(nullptr)).present());
  EXPECT_EQ(GetMessage(static_cast<const Envelope*>(nullptr)), nullptr);
  // An enum getter has to name some value for a missing record. It answers the one numbered 0,
  // which for Media_Encoding is BASE64, so the caller cannot tell "no record" from "BASE64" by
  // this result alone.
  EXPECT_EQ(GetEncoding(static_cast<const Media*>(nullptr)), Media_BASE64);
  EXPECT_EQ(GetId(static_cast<const Pickle*>(nullptr)), "");
  EXPECT_FALSE(GetSteps(static_cast<const Pickle*>(nullptr)).present());
  EXPECT_FALSE(GetTags(static_cast<const Pickle*>(nullptr)).present());
  EXPECT_FALSE(GetLocations(static_cast<const Pickle*>(nullptr)).present());
  EXPECT_EQ(GetStatus(static_cast<const TestResult*>(nullptr)), TestResult_UNKNOWN);
  EXPECT_FALSE(GetSuccess(static_cast<const TestRunFinished*>(nullptr)));
  EXPECT_EQ(GetIndex(static_cast<const TestStepStarted*>(nullptr)), 0u);
  EXPECT_FALSE(GetLines(static_cast<const UriToLinesMapping*>(nullptr)).present());
  EXPECT_EQ(GetSeed(static_cast<const SourcesOrder*>(nullptr)), 0u);
  EXPECT_FALSE(GetIsDryRun(static_cast<const RuntimeConfig*>(nullptr)));
  EXPECT_EQ(GetType(static_cast<const SourcesOrder*>(nullptr)),
            SourcesOrderType_ORDER_OF_DEFINITION);
  EXPECT_EQ(GetPattern(static_cast<const StepDefinitionConfig*>(nullptr)), nullptr);
  EXPECT_EQ(GetActionId(static_cast<const CommandRunTestStep*>(nullptr)), "");
  EXPECT_EQ(GetStart(static_cast<const StepMatchArgument_Group*>(nullptr)), 0u);
  EXPECT_FALSE(GetChildren(static_cast<const StepMatchArgument_Group*>(nullptr)).present());
  EXPECT_EQ(GetPickle(static_cast<const CommandInitializeTestCase*>(nullptr)), nullptr);
  EXPECT_EQ(GetResult(static_cast<const CommandActionComplete*>(nullptr)), nullptr);
  EXPECT_EQ(GetSnippet(static_cast<const CommandActionComplete*>(nullptr)), "");
  EXPECT_EQ(GetRule(static_cast<const SolvardDocument_Feature_FeatureChild*>(nullptr)), nullptr);
  EXPECT_FALSE(
      GetExamples(static_cast<const SolvardDocument_Feature_Scenario*>(nullptr)).present());
  EXPECT_EQ(GetArgument(static_cast<const SolvardDocument_Feature_Step*>(nullptr)), nullptr);
  EXPECT_EQ(GetDocString(static_cast<const SolvardDocument_Feature_Step*>(nullptr)), nullptr);
  EXPECT_EQ(GetDataTable(static_cast<const PickleStepArgument*>(nullptr)), nullptr);
}

TEST(GettersTest, PresentRecordAnswersItsFieldsAsHeld) {
  Arena arena;
  auto* doc = arena.New<SolvardDocument>();
  doc->uri = "a.feature";
  // MakePresent gives a list that is there but has no elements, a state distinct from a list that
  // was never set.
  doc->comments.MakePresent();
  auto* order = arena.New<SourcesOrder>();
  // An enum field is held as a plain int32_t, so any number fits without a cast. The getter has to
  // hand 7 back as it is, without mapping it to a declared value or to the default.
  order->type = 7;
  order->seed = UINT64_MAX;
  EXPECT_EQ(GetUri(doc), "a.feature");
  // Comparing addresses shows that the getter gives access to the record's own list and not to a
  // copy, so what the caller sees follows later changes of the record.
  EXPECT_EQ(&GetComments(doc), &doc->comments);
  EXPECT_TRUE(GetComments(doc).present());
  EXPECT_EQ(GetType(order), 7);
  EXPECT_EQ(GetSeed(order), UINT64_MAX);
}

// ---- Oneofs ----

TEST(OneofTest, EnvelopeMemberGetters) {
  Arena arena;
  auto* pickle = arena.New<Pickle>();
  auto* envelope = arena.New<Envelope>();
  // Each oneof member has its own holder type wrapped around the value. The holder says which
  // member is set, so two members with the same value type could still be told apart.
  envelope->message = Envelope_Pickle{pickle};
  EXPECT_EQ(GetPickle(envelope), pickle);
  // Asking for a member that is not the set one gives the same zero answer as asking an absent
  // record: null for a record pointer, empty text for a string.
  EXPECT_EQ(GetSource(envelope), nullptr);
  EXPECT_EQ(GetCommandError(envelope), "");
  EXPECT_EQ(GetMessage(envelope), &envelope->message);

  envelope->message = Envelope_Source{};  // set, but without a source
  // GetMessage and GetSource part ways here. The oneof is set, so GetMessage answers a pointer to
  // it, while GetSource can only return the null pointer the holder carries. Code that must know
  // whether a member was chosen has to ask GetMessage.
  ASSERT_NE(GetMessage(envelope), nullptr);
  EXPECT_TRUE(std::holds_alternative<Envelope_Source>(*GetMessage(envelope)));
  EXPECT_EQ(GetSource(envelope), nullptr);

  // The same distinction for a string member: GetCommandError answers empty text both for an unset
  // oneof and for this one, and only the holder held by the oneof shows the difference.
  envelope->message = Envelope_CommandError{""};
  ASSERT_NE(GetMessage(envelope), nullptr);
  EXPECT_TRUE(std::holds_alternative<Envelope_CommandError>(*GetMessage(envelope)));
  EXPECT_EQ(GetCommandError(envelope), "");

  envelope->message = Envelope_CommandError{"boom"};
  EXPECT_EQ(GetCommandError(envelope), "boom");
}

TEST(OneofTest, ChildAndArgumentGettersAnswerOnlyTheSetMember) {
  Arena arena;
  auto* child = arena.New<SolvardDocument_Feature_FeatureChild>();
  // A new record from the arena starts with its oneof unset, so the getter of the whole oneof and
  // those of its members answer null.
  EXPECT_EQ(GetValue(child), nullptr);
  EXPECT_EQ(GetRule(child), nullptr);
  EXPECT_EQ(GetBackground(child), nullptr);
  EXPECT_EQ(GetScenario(child), nullptr);
  auto* scenario = arena.New<SolvardDocument_Feature_Scenario>();
  child->value = SolvardDocument_Feature_FeatureChild_Scenario{scenario};
  EXPECT_EQ(GetRule(child), nullptr);
  EXPECT_EQ(GetScenario(child), scenario);

  // A rule's child has member names in common with a feature's child but is a separate record with
  // separate holder types, so its getters are separate overloads and need their own check.
  auto* rule_child = arena.New<SolvardDocument_Feature_FeatureChild_RuleChild>();
  auto* background = arena.New<SolvardDocument_Feature_Background>();
  rule_child->value = SolvardDocument_Feature_FeatureChild_RuleChild_Background{background};
  EXPECT_EQ(GetBackground(rule_child), background);
  EXPECT_EQ(GetScenario(rule_child), nullptr);

  auto* step = arena.New<SolvardDocument_Feature_Step>();
  EXPECT_EQ(GetArgument(step), nullptr);
  auto* table = arena.New<SolvardDocument_Feature_Step_DataTable>();
  // The trailing underscore is part of the holder's name: SolvardDocument_Feature_Step_DataTable
  // is already the record it points to, and the two must not clash.
  step->argument = SolvardDocument_Feature_Step_DataTable_{table};
  EXPECT_EQ(GetDocString(step), nullptr);
  EXPECT_EQ(GetDataTable(step), table);

  auto* argument = arena.New<PickleStepArgument>();
  EXPECT_EQ(GetMessage(argument), nullptr);
  auto* doc_string = arena.New<PickleStepArgument_PickleDocString>();
  argument->message = PickleStepArgument_DocString{doc_string};
  EXPECT_EQ(GetDocString(argument), doc_string);
  EXPECT_EQ(GetDataTable(argument), nullptr);

  auto* complete = arena.New<CommandActionComplete>();
  complete->result = CommandActionComplete_Snippet{""};
  EXPECT_NE(GetResult(complete), nullptr);
  EXPECT_EQ(GetSnippet(complete), "");
  EXPECT_EQ(GetTestResult(complete), nullptr);
}

// ---- Reset ----

TEST(ResetTest, DropsTheMemberButNotSharedRecords) {
  Arena arena;
  auto* source = arena.New<Source>();
  source->uri = "shared.feature";
  auto* envelope = arena.New<Envelope>();
  auto* other = arena.New<Envelope>();
  // Both envelopes point to the same source, as records may be shared. Reset may therefore clear
  // only what the record itself holds; clearing the source it points to would damage the other
  // envelope.
  envelope->message = Envelope_Source{source};
  other->message = Envelope_Source{source};
  Reset(*envelope);
  EXPECT_EQ(GetMessage(envelope), nullptr);
  EXPECT_EQ(GetSource(other), source);
  EXPECT_EQ(source->uri, "shared.feature");
}

TEST(ResetTest, PresentEmptyListBecomesAbsent) {
  Arena arena;
  auto* doc = arena.New<SolvardDocument>();
  doc->comments.MakePresent();
  Reset(*doc);
  EXPECT_FALSE(doc->comments.present());

  auto* pickle = arena.New<Pickle>();
  pickle->id = "x";
  // The lists are put in both states on purpose, two with an element and one present but empty,
  // because Reset has to bring each of them back to absent.
  pickle->steps.Append(arena, arena.New<Pickle_PickleStep>());
  pickle->tags.MakePresent();
  pickle->locations.Append(arena, arena.New<Location>());
  Reset(*pickle);
  EXPECT_FALSE(pickle->steps.present());
  EXPECT_FALSE(pickle->tags.present());
  EXPECT_FALSE(pickle->locations.present());
  // Empty text shows that the plain fields such as id are cleared too. It could not replace the
  // three checks above, since a present but empty list also writes nothing.
  EXPECT_EQ(String(*pickle), "");

  auto* complete = arena.New<CommandActionComplete>();
  complete->completedId = "c";
  complete->result = CommandActionComplete_Snippet{"s"};
  Reset(*complete);
  EXPECT_EQ(GetResult(complete), nullptr);
  EXPECT_EQ(GetCompletedId(complete), "");
}

// ---- Holder lists ----

TEST(HolderListTest, MemberOrderOfEveryOneof) {
  std::vector<std::type_index> envelope = HolderList(Envelope{});
  // The list follows the order of declaration, and Envelope numbers its 26 members from 1 without
  // gaps, so a member sits at its field number minus one: commandError is number 25 and is found
  // at index 24.
  ASSERT_EQ(envelope.size(), 26u);
  EXPECT_EQ(envelope.front(), std::type_index(typeid(Envelope_Source)));
  EXPECT_EQ(envelope[24], std::type_index(typeid(Envelope_CommandError)));
  EXPECT_EQ(envelope.back(), std::type_index(typeid(Envelope_TestStepMatched)));

  // The result depends on the record's type and not on its contents, so setting a member must not
  // change, shorten or reorder the list.
  Envelope with_member;
  with_member.message = Envelope_Pickle{};
  EXPECT_EQ(HolderList(with_member), envelope);

  EXPECT_EQ(HolderList(SolvardDocument_Feature_FeatureChild{}),
            (std::vector<std::type_index>{typeid(SolvardDocument_Feature_FeatureChild_Rule_),
                                          typeid(SolvardDocument_Feature_FeatureChild_Background),
                                          typeid(SolvardDocument_Feature_FeatureChild_Scenario)}));
  EXPECT_EQ(HolderList(SolvardDocument_Feature_FeatureChild_RuleChild{}),
            (std::vector<std::type_index>{
                typeid(SolvardDocument_Feature_FeatureChild_RuleChild_Background),
                typeid(SolvardDocument_Feature_FeatureChild_RuleChild_Scenario)}));
  EXPECT_EQ(HolderList(SolvardDocument_Feature_Step{}),
            (std::vector<std::type_index>{typeid(SolvardDocument_Feature_Step_DocString_),
                                          typeid(SolvardDocument_Feature_Step_DataTable_)}));
  EXPECT_EQ(HolderList(PickleStepArgument{}),
            (std::vector<std::type_index>{typeid(PickleStepArgument_DocString),
                                          typeid(PickleStepArgument_DataTable)}));
  EXPECT_EQ(HolderList(CommandActionComplete{}),
            (std::vector<std::type_index>{typeid(CommandActionComplete_TestResult),
                                          typeid(CommandActionComplete_Snippet)}));
}

// ---- Descriptor paths ----

TEST(DescriptorTest, PathsAndSharedDescriptor) {
  // A path holds zero-based positions, from the top-level record inwards. "7,1,1,0" reads as the
  // eighth top-level record, its second nested record, the second one within that, and there the
  // first.
  EXPECT_EQ(Join(Descriptor(Timestamp{}).path), "0");
  EXPECT_EQ(Join(Descriptor(Envelope{}).path), "2");
  EXPECT_EQ(Join(Descriptor(SolvardDocument_Feature_FeatureChild_Rule{}).path), "7,1,1,0");
  EXPECT_EQ(Join(Descriptor(SolvardDocument_Feature_FeatureChild_RuleChild{}).path), "7,1,1,1");
  // Positions count nested records and not fields. DocString comes second among the records nested
  // in Step, which gives the final 1, although its field doc_string has a lower number than
  // data_table.
  EXPECT_EQ(Join(Descriptor(SolvardDocument_Feature_Step_DocString{}).path), "7,1,5,1");
  EXPECT_EQ(Join(Descriptor(PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell{}).path),
            "10,1,0,0");
  EXPECT_EQ(Join(Descriptor(GeneratedExpression{}).path), "45");

  DescriptorRef first = Descriptor(Location{});
  // Changing the returned path must leave later calls untouched. If the path were shared between
  // calls, the next one would answer "3,99".
  first.path.push_back(99);
  EXPECT_EQ(Join(Descriptor(Location{}).path), "3");  // each call makes a new list
  // The pointers are compared, not the bytes: each reference views the one compressed descriptor
  // instead of carrying its own copy.
  EXPECT_EQ(first.descriptor.data(), CompressedDescriptor().data());
  EXPECT_FALSE(first.descriptor.empty());
}

// ---- Enumerations ----

TEST(EnumTest, TextForm) {
  EXPECT_EQ(String(Media_Encoding(1)), "UTF8");
  EXPECT_EQ(String(Media_Encoding(0)), "BASE64");
  // A number without a name is written in decimal instead of being refused or left empty. For this
  // enumeration 0 and 1 have names, so 2 is the first number above them and -1 the first below.
  EXPECT_EQ(String(Media_Encoding(2)), "2");
  EXPECT_EQ(String(Media_Encoding(-1)), "-1");
  // INT32_MIN has no positive counterpart in int32_t, so a conversion that drops the sign by
  // negating first would overflow on this value.
  EXPECT_EQ(String(Media_Encoding(INT32_MIN)), "-2147483648");
  EXPECT_EQ(String(TestResult_Status(6)), "FAILED");
  EXPECT_EQ(String(TestResult_Status(7)), "7");
  EXPECT_EQ(String(StepDefinitionPatternType(0)), "TAMBERON_EXPRESSION");
  EXPECT_EQ(String(SourcesOrderType_RANDOM), "RANDOM");
}

TEST(EnumTest, DescriptorPaths) {
  // Enumerations are counted apart from records, so "0" here is the first enumeration while "0"
  // for Timestamp is the first record. A nested enumeration puts the path of its record first:
  // Media is record 5, and its first enumeration is "5,0".
  EXPECT_EQ(Join(EnumDescriptor(SourcesOrderType_RANDOM).path), "0");
  EXPECT_EQ(Join(EnumDescriptor(StepDefinitionPatternType_REGULAR_EXPRESSION).path), "1");
  EXPECT_EQ(Join(EnumDescriptor(Media_UTF8).path), "5,0");
  EXPECT_EQ(Join(EnumDescriptor(TestResult_FAILED).path), "23,0");
  EXPECT_EQ(EnumDescriptor(Media_UTF8).descriptor.data(), CompressedDescriptor().data());
}

TEST(EnumTest, TablesAreInverse) {
  for (const EnumType* type :
       {&kSourcesOrderType, &kStepDefinitionPatternType, &kMediaEncoding, &kTestResultStatus}) {
    // Numbers run from 0 without gaps and in table order, so a value's number is also its index. A
    // new value has to be added at the end with the next number to keep this.
    for (size_t i = 0; i < type->values.size(); ++i) {
      EXPECT_EQ(type->values[i].number, static_cast<int32_t>(i)) << type->full_name;
    }
  }
  auto same = [](std::span<const EnumValue> by_number, std::span<const EnumValue> by_name) {
    // The two tables are ordered differently, one by number and one by name, so they are compared
    // as sets of pairs. A pair that is found in only one table, or has a different number or name
    // there, makes the sets differ.
    std::set<std::pair<int32_t, std::string_view>> a, b;
    for (const EnumValue& v : by_number) a.insert({v.number, v.name});
    for (size_t i = 0; i < by_name.size(); ++i) {
      b.insert({by_name[i].number, by_name[i].name});
      // Names must rise strictly. Using >= also rejects two equal names next to each other, which
      // < on its own would not show, and the first entry is skipped because nothing precedes it.
      if (i > 0 && by_name[i - 1].name >= by_name[i].name) return false;
    }
    return a == b;
  };
  EXPECT_TRUE(same(SourcesOrderType_name, SourcesOrderType_value));
  EXPECT_TRUE(same(StepDefinitionPatternType_name, StepDefinitionPatternType_value));
  EXPECT_TRUE(same(Media_Encoding_name, Media_Encoding_value));
  EXPECT_TRUE(same(TestResult_Status_name, TestResult_Status_value));
}

// ---- Text form ----

TEST(TextFormTest, CompactForms) {
  Arena arena;
  auto* media = arena.New<Media>();
  media->encoding = Media_UTF8;
  media->content_type = "text/x.tamberon.solvard+plain";
  auto* source = arena.New<Source>();
  source->uri = "a.feature";
  source->data = "Feature: x\n";
  source->media = media;
  // Fields are written under their schema names, content_type and not contentType, with single
  // spaces between entries and everything on one line. The newline at the end of data appears as a
  // backslash and n, which keeps it so.
  EXPECT_EQ(String(*source),
            "uri: \"a.feature\" data: \"Feature: x\\n\" media { encoding: UTF8 content_type: "
            "\"text/x.tamberon.solvard+plain\" }");

  Envelope envelope;
  EXPECT_EQ(String(envelope), "");
  // A plain string field is left out when empty, but a set oneof member is written even then,
  // because the choice itself is information.
  envelope.message = Envelope_CommandError{""};
  EXPECT_EQ(String(envelope), "commandError: \"\"");
  // An empty record still writes its braces, which tells it apart from the holder with a null
  // pointer below, which writes nothing.
  envelope.message = Envelope_Source{arena.New<Source>()};
  EXPECT_EQ(String(envelope), "source { }");
  envelope.message = Envelope_Source{};
  EXPECT_EQ(String(envelope), "");

  Location location{3, 0};
  EXPECT_EQ(String(location), "line: 3");
  Media unnamed{5, ""};
  EXPECT_EQ(String(unnamed), "encoding: 5");
  // BASE64 has number 0, so this field counts as unset and its name never shows up in the text,
  // while the unnamed number 5 above does.
  Media base64{Media_BASE64, ""};
  EXPECT_EQ(String(base64), "");

  // Quotes, backslashes and the tab get short escapes. Other bytes outside printable ASCII become
  // three octal digits each, so the two UTF-8 bytes 0xc3 and 0xa9 give \303\251. The null location
  // writes no entry.
  SolvardDocument_Comment comment{nullptr, "# \"q\" \\ 'a'\t\x01\xc3\xa9"};
  EXPECT_EQ(String(comment), "text: \"# \\\"q\\\" \\\\ \\'a\\'\\t\\001\\303\\251\"");

  UriToLinesMapping mapping;
  // Packing concerns the binary form only. In the text each element gets its own entry with the
  // field name repeated.
  mapping.lines.Append(arena, 1);
  mapping.lines.Append(arena, 300);
  EXPECT_EQ(String(mapping), "lines: 1 lines: 300");

  GeneratedExpression expression;
  expression.parameterTypeNames.Append(arena, "int");
  // An empty string is left out as a plain field but kept as a list element, since dropping it
  // would change the number and positions of the elements.
  expression.parameterTypeNames.Append(arena, "");
  EXPECT_EQ(String(expression), "parameterTypeNames: \"int\" parameterTypeNames: \"\"");

  RuntimeConfig config{true, false, true, 4};
  EXPECT_EQ(String(config), "isFailFast: true isStrict: true maxParallel: 4");

  // Only zero counts as unset, so negative numbers are written, with their sign.
  Timestamp time{-1, -5};
  EXPECT_EQ(String(time), "seconds: -1 nanos: -5");
}

TEST(TextFormTest, NestedRecordsAndLists) {
  Arena arena;
  auto* inner = arena.New<StepMatchArgument_Group>();
  inner->value = "b";
  auto* outer = arena.New<StepMatchArgument_Group>();
  outer->start = 2;
  outer->children.Append(arena, inner);
  // An element with nothing in it still writes its name and braces, so the reader can count the
  // children.
  outer->children.Append(arena, arena.New<StepMatchArgument_Group>());
  EXPECT_EQ(String(*outer), "start: 2 children { value: \"b\" } children { }");

  SolvardDocument doc;
  doc.comments.MakePresent();  // an empty list writes no entry
  EXPECT_EQ(String(doc), "");

  auto* argument = arena.New<PickleStepArgument>();
  // The text names the set member and not the oneof: "data_table" stands directly inside
  // "argument", and the oneof's own name "message" does not appear.
  argument->message = PickleStepArgument_DataTable{arena.New<PickleStepArgument_PickleTable>()};
  Pickle_PickleStep step{"t", {}, argument};
  EXPECT_EQ(String(step), "text: \"t\" argument { data_table { } }");
}

// ---- Naming rules and field descriptions of all 68 records ----

// One record: its schema path, descriptor path and fields as "number name[/json] kind", oneof
// members prefixed with the oneof's name.
struct NamingRow {
  std::string_view schema_path;
  std::string_view path;
  // Fields are separated by "; ". The part after the slash is there only when the JSON name
  // differs from the schema name. "message.1 doc_string/docString
  // PickleStepArgument_PickleDocString" is field 1, a member of the oneof "message", holding that
  // record.
  std::string_view fields;
};

// Rows are matched to SchemaRecords by position, so their order matters: top-level records in
// schema order, each followed at once by the records nested in it. Inserting a top-level record in
// the middle raises the first path number of every later row. Gaps in field numbers, as in
// PickleRejected, which starts at 2, belong to the schema and must stay.
constexpr NamingRow kNamingRows[] = {
    {"Timestamp", "0", "1 seconds int64; 2 nanos int32"},
    {"Duration", "1", "1 seconds int64; 2 nanos int32"},
    {"Envelope", "2",
     "message.1 source Source; message.2 solvardDocument SolvardDocument; message.3 pickle Pickle; "
     "message.4 attachment Attachment; message.5 testCaseStarted TestCaseStarted; message.6 "
     "testStepStarted TestStepStarted; message.7 testStepFinished TestStepFinished; message.8 "
     "testCaseFinished TestCaseFinished; message.9 testHookStarted TestHookStarted; message.10 "
     "testHookFinished TestHookFinished; message.11 pickleAccepted PickleAccepted; message.12 "
     "pickleRejected PickleRejected; message.13 testCasePrepared TestCasePrepared; message.14 "
     "testRunStarted TestRunStarted; message.15 testRunFinished TestRunFinished; message.16 "
     "commandStart CommandStart; message.17 commandActionComplete CommandActionComplete; "
     "message.18 commandRunBeforeTestRunHooks CommandRunBeforeTestRunHooks; message.19 "
     "commandInitializeTestCase CommandInitializeTestCase; message.20 commandRunBeforeTestCaseHook "
     "CommandRunBeforeTestCaseHook; message.21 commandRunTestStep CommandRunTestStep; message.22 "
     "commandRunAfterTestCaseHook CommandRunAfterTestCaseHook; message.23 "
     "commandRunAfterTestRunHooks CommandRunAfterTestRunHooks; message.24 commandGenerateSnippet "
     "CommandGenerateSnippet; message.25 commandError string; message.26 testStepMatched "
     "TestStepMatched"},
    {"Location", "3", "1 line uint32; 2 column uint32"},
    {"SourceReference", "4", "1 uri string; 2 location Location"},
    {"Media", "5", "1 encoding enum Media_Encoding; 2 content_type/contentType string"},
    {"Source", "6", "1 uri string; 2 data string; 3 media Media"},
    {"SolvardDocument", "7",
     "1 uri string; 2 feature SolvardDocument_Feature; 3 comments repeated "
     "SolvardDocument_Comment"},
    {"SolvardDocument.Comment", "7,0", "1 location Location; 2 text string"},
    {"SolvardDocument.Feature", "7,1",
     "1 location Location; 2 tags repeated SolvardDocument_Feature_Tag; 3 language string; 4 "
     "keyword string; 5 name string; 6 description string; 7 children repeated "
     "SolvardDocument_Feature_FeatureChild"},
    {"SolvardDocument.Feature.Tag", "7,1,0", "1 location Location; 2 name string"},
    {"SolvardDocument.Feature.FeatureChild", "7,1,1",
     "value.1 rule SolvardDocument_Feature_FeatureChild_Rule; value.2 background "
     "SolvardDocument_Feature_Background; value.3 scenario SolvardDocument_Feature_Scenario"},
    {"SolvardDocument.Feature.FeatureChild.Rule", "7,1,1,0",
     "1 location Location; 2 keyword string; 3 name string; 4 description string; 5 children "
     "repeated SolvardDocument_Feature_FeatureChild_RuleChild"},
    {"SolvardDocument.Feature.FeatureChild.RuleChild", "7,1,1,1",
     "value.1 background SolvardDocument_Feature_Background; value.2 scenario "
     "SolvardDocument_Feature_Scenario"},
    {"SolvardDocument.Feature.Background", "7,1,2",
     "1 location Location; 2 keyword string; 3 name string; 4 description string; 5 steps repeated "
     "SolvardDocument_Feature_Step"},
    {"SolvardDocument.Feature.Scenario", "7,1,3",
     "1 location Location; 2 tags repeated SolvardDocument_Feature_Tag; 3 keyword string; 4 name "
     "string; 5 description string; 6 steps repeated SolvardDocument_Feature_Step; 7 examples "
     "repeated SolvardDocument_Feature_Scenario_Examples"},
    {"SolvardDocument.Feature.Scenario.Examples", "7,1,3,0",
     "1 location Location; 2 tags repeated SolvardDocument_Feature_Tag; 3 keyword string; 4 name "
     "string; 5 description string; 6 table_header/tableHeader SolvardDocument_Feature_TableRow; 7 "
     "table_body/tableBody repeated SolvardDocument_Feature_TableRow"},
    {"SolvardDocument.Feature.TableRow", "7,1,4",
     "1 location Location; 2 cells repeated SolvardDocument_Feature_TableRow_TableCell"},
    {"SolvardDocument.Feature.TableRow.TableCell", "7,1,4,0",
     "1 location Location; 2 value string"},
    {"SolvardDocument.Feature.Step", "7,1,5",
     "1 location Location; 2 keyword string; 3 text string; argument.5 doc_string/docString "
     "SolvardDocument_Feature_Step_DocString; argument.6 data_table/dataTable "
     "SolvardDocument_Feature_Step_DataTable"},
    {"SolvardDocument.Feature.Step.DataTable", "7,1,5,0",
     "1 location Location; 2 rows repeated SolvardDocument_Feature_TableRow"},
    {"SolvardDocument.Feature.Step.DocString", "7,1,5,1",
     "1 location Location; 2 content_type/contentType string; 3 content string; 4 delimiter "
     "string"},
    {"Attachment", "8", "1 source SourceReference; 2 data string; 3 media Media"},
    {"Pickle", "9",
     "1 id string; 2 uri string; 3 name string; 4 language string; 5 steps repeated "
     "Pickle_PickleStep; 6 tags repeated Pickle_PickleTag; 7 locations repeated Location"},
    {"Pickle.PickleTag", "9,0", "1 location Location; 2 name string"},
    {"Pickle.PickleStep", "9,1",
     "1 text string; 2 locations repeated Location; 5 argument PickleStepArgument"},
    {"PickleStepArgument", "10",
     "message.1 doc_string/docString PickleStepArgument_PickleDocString; message.2 "
     "data_table/dataTable PickleStepArgument_PickleTable"},
    {"PickleStepArgument.PickleDocString", "10,0",
     "1 location Location; 2 contentType string; 3 content string"},
    {"PickleStepArgument.PickleTable", "10,1",
     "1 rows repeated PickleStepArgument_PickleTable_PickleTableRow"},
    {"PickleStepArgument.PickleTable.PickleTableRow", "10,1,0",
     "1 cells repeated PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell"},
    {"PickleStepArgument.PickleTable.PickleTableRow.PickleTableCell", "10,1,0,0",
     "1 location Location; 2 value string"},
    {"PickleAccepted", "11", "1 pickleId string"},
    {"PickleRejected", "12", "2 pickleId string"},
    {"TestRunStarted", "13", "1 timestamp Timestamp"},
    {"TestCasePreparedStep", "14",
     "1 sourceLocation SourceReference; 2 actionLocation SourceReference"},
    {"TestCasePrepared", "15", "1 pickleId string; 2 steps repeated TestCasePreparedStep"},
    {"TestCaseStarted", "16",
     "1 pickleId string; 2 timestamp Timestamp; 3 platform TestCaseStarted_Platform"},
    {"TestCaseStarted.Platform", "16,0",
     "1 implementation string; 2 version string; 3 os string; 4 cpu string"},
    {"TestCaseFinished", "17", "1 pickleId string; 2 timestamp Timestamp; 3 testResult TestResult"},
    {"TestStepMatched", "18",
     "1 pickleId string; 2 index uint32; 3 stepDefinitionReference SourceReference; 4 "
     "stepMatchArguments repeated StepMatchArgument"},
    {"TestStepStarted", "19", "1 pickleId string; 2 index uint32; 3 timestamp Timestamp"},
    {"TestStepFinished", "20",
     "1 pickleId string; 2 index uint32; 3 testResult TestResult; 4 timestamp Timestamp"},
    {"TestHookStarted", "21", "1 pickleId string; 2 timestamp Timestamp"},
    {"TestHookFinished", "22", "1 pickleId string; 2 testResult TestResult; 3 timestamp Timestamp"},
    {"TestResult", "23", "1 status enum TestResult_Status; 2 message string; 4 duration Duration"},
    {"TestRunFinished", "24", "1 success bool; 2 timestamp Timestamp"},
    {"CommandStart", "25",
     "2 baseDirectory string; 3 sourcesConfig SourcesConfig; 4 runtimeConfig RuntimeConfig; 5 "
     "supportCodeConfig SupportCodeConfig"},
    {"SourcesConfig", "26",
     "1 absolutePaths repeated string; 2 language string; 3 filters SourcesFilterConfig; 4 order "
     "SourcesOrder"},
    {"SourcesFilterConfig", "27",
     "1 tagExpression string; 2 nameRegularExpressions repeated string; 3 uriToLinesMapping "
     "repeated UriToLinesMapping"},
    {"UriToLinesMapping", "28", "1 absolutePath string; 2 lines packed uint64"},
    {"SourcesOrder", "29", "1 type enum SourcesOrderType; 2 seed uint64"},
    {"RuntimeConfig", "30",
     "1 isFailFast bool; 2 isDryRun bool; 3 isStrict bool; 4 maxParallel uint64"},
    {"SupportCodeConfig", "31",
     "1 beforeTestCaseHookDefinitionConfigs repeated TestCaseHookDefinitionConfig; 2 "
     "afterTestCaseHookDefinitionConfigs repeated TestCaseHookDefinitionConfig; 3 "
     "stepDefinitionConfigs repeated StepDefinitionConfig; 4 parameterTypeConfigs repeated "
     "ParameterTypeConfig"},
    {"TestCaseHookDefinitionConfig", "32",
     "1 id string; 2 tagExpression string; 3 location SourceReference"},
    {"StepDefinitionConfig", "33",
     "1 id string; 2 pattern StepDefinitionPattern; 3 location SourceReference"},
    {"StepDefinitionPattern", "34", "1 source string; 2 type enum StepDefinitionPatternType"},
    {"ParameterTypeConfig", "35",
     "1 name string; 2 regularExpressions repeated string; 3 preferForRegularExpressionMatch bool; "
     "4 useForSnippets bool"},
    {"CommandActionComplete", "36",
     "1 completedId string; result.2 testResult TestResult; result.3 snippet string"},
    {"CommandRunBeforeTestRunHooks", "37", "1 actionId string"},
    {"CommandRunAfterTestRunHooks", "38", "1 actionId string"},
    {"CommandInitializeTestCase", "39", "1 actionId string; 3 pickle Pickle"},
    {"CommandRunBeforeTestCaseHook", "40",
     "1 actionId string; 3 testCaseHookDefinitionId string; 4 pickleId string"},
    {"CommandRunAfterTestCaseHook", "41",
     "1 actionId string; 3 testCaseHookDefinitionId string; 4 pickleId string"},
    {"CommandRunTestStep", "42",
     "1 actionId string; 3 stepDefinitionId string; 4 stepMatchArguments repeated "
     "StepMatchArgument; 5 pickleId string; 6 pickleStepArgument PickleStepArgument"},
    {"StepMatchArgument", "43", "2 parameterTypeName string; 5 group StepMatchArgument_Group"},
    {"StepMatchArgument.Group", "43,0",
     "1 start uint32; 2 value string; 3 children repeated StepMatchArgument_Group"},
    {"CommandGenerateSnippet", "44",
     "1 actionId string; 2 generatedExpressions repeated GeneratedExpression; 5 pickleStepArgument "
     "PickleStepArgument"},
    {"GeneratedExpression", "45", "1 text string; 2 parameterTypeNames repeated string"},
};

// T is the C++ type of the field and F its description. T is given explicitly so that the choice
// happens at compile time and only the matching branch is compiled. The last branch takes whatever
// is left as a list of record pointers, so a new field type needs its own branch before it.
template <class T, class F>
std::string KindText(const F& field) {
  if constexpr (std::is_same_v<T, Text>) {
    return "string";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // Plain integers and enumerations share int32_t, and only a non-null enum_type tells them
    // apart. Just the package is cut from the enumeration's name, without replacing dots, so the
    // full name must already carry the underscore to give "enum Media_Encoding".
    return field.enum_type
               ? "enum " + std::string(field.enum_type->full_name.substr(kPackagePrefix.size()))
               : "int32";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return "int64";
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return "uint32";
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    return "uint64";
  } else if constexpr (std::is_pointer_v<T>) {
    // A single record field is a pointer, and the name is read from the record it points to. It
    // comes from the schema name and not from the C++ type, whose own name CheckNaming compares
    // separately.
    return TypeNameOf(std::remove_pointer_t<T>::kFullName);
  } else if constexpr (std::is_same_v<T, List<Text>>) {
    return "repeated string";
  } else if constexpr (std::is_same_v<T, List<uint64_t>>) {
    return "packed uint64";
  } else {
    using E = typename IsList<T>::Element;
    // List elements are record pointers here, so the pointer is removed before the name can be
    // read: a list of Location pointers gives "repeated Location".
    return "repeated " + TypeNameOf(std::remove_pointer_t<E>::kFullName);
  }
}

template <class F>
std::string FieldText(const F& field) {
  // Field 2 with the name content_type and the JSON name contentType becomes "2
  // content_type/contentType string". When both names agree, as for uri, the slash and the second
  // name are left out.
  std::string out = std::to_string(field.number) + " " + std::string(field.name);
  if (field.json_name != field.name) out += "/" + std::string(field.json_name);
  return out + " " + KindText<typename F::Type>(field);
}

// The record's fields in the row's notation; checks the holder names on the way.
template <Record R>
std::string FieldsText(const std::set<std::string>& record_names) {
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  ForEachField<R>([&](const auto& field) {
    using T = typename std::decay_t<decltype(field)>::Type;
    // ForEachField passes a oneof as one field whose type is a variant, while the row lists its
    // members. The members are therefore visited one by one, and the tag argument carries the
    // holder type without a holder being made.
    if constexpr (IsVariant<T>::value) {
      ForEachMember<T>([&]<class H>(std::in_place_type_t<H>, const auto& member) {
        // A variant is trivially destructible only when each of its alternatives is. Checking the
        // holders one by one makes the compiler point to the holder that breaks this, and not just
        // to the record.
        static_assert(std::is_trivially_destructible_v<H>);
        std::string holder = TypeName(typeid(R)) + "_" + CodeName(member.name);
        // A holder is named after its record and member, as in PickleStepArgument_DocString. Where
        // that name already belongs to a record it gets an underscore: member rule of FeatureChild
        // would give SolvardDocument_Feature_FeatureChild_Rule, which is a record, so the holder
        // ends in "Rule_".
        if (record_names.count(holder)) holder += "_";
        EXPECT_EQ(TypeName(typeid(H)), holder);
        add(std::string(field.name) + "." + FieldText(member));
      });
    } else {
      add(FieldText(field));
    }
  });
  return out;
}

template <Record R>
void CheckNaming(const NamingRow& row, const std::set<std::string>& record_names) {
  static_assert(std::is_trivially_destructible_v<R>, "records are never destroyed one by one");
  // The records are checked within a single test, so the trace is what tells which of them a
  // failure belongs to.
  SCOPED_TRACE(row.schema_path);
  EXPECT_EQ(R::kFullName, std::string(kPackagePrefix) + std::string(row.schema_path));
  EXPECT_EQ(TypeName(typeid(R)), TypeNameOf(R::kFullName));
  EXPECT_EQ(Join(Descriptor(R{}).path), row.path);
  // The short name is the last part of the schema path, "TableCell" for
  // "SolvardDocument.Feature.TableRow.TableCell". For a path without a dot, npos + 1 wraps to 0
  // and the whole path is expected.
  EXPECT_EQ(ErrorName<R>(), row.schema_path.substr(row.schema_path.rfind('.') + 1));
  EXPECT_EQ(FieldsText<R>(record_names), row.fields);
}

template <class... R>
void CheckAllNaming(RecordTypes<R...>) {
  // This must be an ASSERT: it leaves the function on a mismatch, before the index below could run
  // past the end of the table. ASSERT macros return without a value, which is why the function is
  // void.
  ASSERT_EQ(sizeof...(R), std::size(kNamingRows));
  // The whole set is gathered before the first check, because a holder's name may clash with a
  // record that comes later in the list, as FeatureChild's rule holder does with the Rule record.
  const std::set<std::string> record_names = {TypeName(typeid(R))...};
  // A fold over the comma operator runs from left to right, so the increments pair the first type
  // with the first row, the second with the second, and so on.
  size_t i = 0;
  (CheckNaming<R>(kNamingRows[i++], record_names), ...);
}

// The argument is an empty value that carries only the list of types, from which the compiler
// deduces the pack.
TEST(NamingTest, AllRecordsFollowTheSchema) { CheckAllNaming(SchemaRecords{}); }

}  // namespace
}  // namespace solvard::messages
