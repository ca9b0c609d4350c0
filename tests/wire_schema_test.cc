// The wire codec over the whole schema: every record type's decode error texts, its undeclared
// field numbers, and a round trip of each record filled with every field kind it has.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "messages/records.h"
#include "messages/registry.h"
#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"
#include "wire_test_util.h"

namespace solvard::messages {
namespace {

using wire_test::Bytes;
using wire_test::Decoded;
using wire_test::DecodeErrorText;

// Sub-records are filled this many levels down; deeper ones are present and empty.
constexpr int kFillDepth = 6;

// Declared ahead of Fill because the two call each other: Filled runs Fill on the fields of a
// record, and Fill calls Filled for sub-records and for the first element of a record list.
template <Record R>
R* Filled(Arena& arena, int depth, size_t choice);

// The number of members of the record's oneof, or 1 when it has none.
template <Record R>
constexpr size_t Choices() {
  // Starting at 1 gives a record without a oneof one pass through the loop in
  // RoundTripOfFilledRecords, with choice 0. Starting at 0 would skip such records there without
  // any failure.
  size_t choices = 1;
  ForEachField<R>([&](const auto& field) {
    using T = typename std::decay_t<decltype(field)>::Type;
    // The variant has one alternative more than the oneof has members, the state in which no
    // member is set, so it is taken off. The result is assigned and not added up, which fits a
    // record with at most one oneof.
    if constexpr (IsVariant<T>::value) choices = std::variant_size_v<T> - 1;
  });
  // No record object is needed for this count: ForEachField walks the description of R, and the
  // lambda looks at nothing but the type of each field.
  return choices;
}

// Sets the value to something present that depends on the field: negative signed numbers (ten
// varint bytes), the largest unsigned ones, texts with a byte that is not UTF-8, lists of two
// elements (one of them empty), and oneof member number `choice` (modulo their count).
template <class T, class F>
void Fill(Arena& arena, T& value, const F& field, int depth, size_t choice) {
  // This branch has to come before the numeric ones, because std::is_unsigned_v<bool> is true. In
  // the unsigned branch a flag numbered 1 would get 1 - 1, which is false, and a false flag is not
  // written at all.
  if constexpr (std::is_same_v<T, bool>) {
    value = true;
  } else if constexpr (std::is_signed_v<T>) {
    // Field 1 gets -2 and field 2 gets -3, so no value is zero and neighbouring fields differ. A
    // zero would be left out of the bytes and test nothing. The cast comes first so that the
    // negation is done in the signed type and does not wrap.
    value = -static_cast<T>(field.number) - 1;
  } else if constexpr (std::is_unsigned_v<T>) {
    // Taking the field number off keeps two fields of one record apart, so decoding one into the
    // other shows up. A 32-bit field 1 gets 4294967294, which takes five varint bytes, while a
    // 64-bit field takes ten.
    value = std::numeric_limits<T>::max() - field.number;
  } else if constexpr (std::is_same_v<T, Text>) {
    // The byte FF occurs nowhere in valid UTF-8, so the round trip holds only if texts are carried
    // as raw bytes. The joined string is a temporary that ends with this statement, hence the copy
    // through the arena.
    value = arena.Copy(std::string(field.name) + "\xff");
  } else if constexpr (std::is_pointer_v<T>) {
    using R = std::remove_pointer_t<T>;
    // The depth limit ends the recursion for types that contain themselves, as
    // StepMatchArgument_Group does through its children. The root is depth 0, so records at depths
    // 0 to 6 are filled and those at depth 7 are left empty. The same choice is handed down to
    // each nested oneof.
    value = depth < kFillDepth ? Filled<R>(arena, depth + 1, choice) : arena.New<R>();
  } else if constexpr (IsVariant<T>::value) {
    // ForEachMember offers no way to stop early, so the members are counted as they pass and the
    // lambda returns at once for those not wanted.
    size_t index = 0;
    ForEachMember<T>([&]<class H>(std::in_place_type_t<H>, const auto& member) {
      // The modulo lets a choice counted for the root record serve nested oneofs with fewer
      // members. With choice 1 an Envelope holds a SolvardDocument, and a FeatureChild below it
      // takes member 1 % 3 = 1, Background; with choice 4 a FeatureChild would again take 4 % 3 =
      // 1.
      if (index++ != choice % (std::variant_size_v<T> - 1)) return;
      // The holder is built and filled on its own and stored in the variant afterwards, since
      // assigning it is what selects the alternative.
      H holder{};
      // The expression reads as holder.*(member.member), a pointer to the one value inside the
      // holder. The depth stays the same because a holder is not a record level of its own.
      Fill(arena, holder.*member.member, member, depth, choice);
      value = holder;
    });
  } else if constexpr (std::is_same_v<T, List<Text>>) {
    // An empty text inside a list must survive as an element, although an empty text in a plain
    // field is not written. Losing it would shorten the list from two elements to one.
    value.Append(arena, Text());
    value.Append(arena, arena.Copy(field.name));
  } else if constexpr (std::is_same_v<T, List<uint64_t>>) {
    // The three values take 1, 2 and 10 varint bytes, so the packed run has a payload of 13 bytes
    // for three elements. A decoder that took the length for an element count would fail here, and
    // so would one that dropped the zero.
    for (uint64_t line : {uint64_t{0}, uint64_t{300}, std::numeric_limits<uint64_t>::max()})
      value.Append(arena, line);
  } else {
    using R = std::remove_pointer_t<typename IsList<T>::Element>;
    // IsList<T>::Element is a pointer type, so the pointer is removed to get the record type. The
    // same depth limit applies as for a single sub-record; without it a list of its own type would
    // recurse without end.
    value.Append(arena, depth < kFillDepth ? Filled<R>(arena, depth + 1, choice) : arena.New<R>());
    // The second element is present with no field set. It encodes as a key and a zero length, and
    // the decoder has to add a record for it all the same.
    value.Append(arena, arena.New<R>());
  }
}

// The record and what hangs below it are allocated from the arena given, so the returned pointer
// is of use only while that arena lives.
template <Record R>
R* Filled(Arena& arena, int depth, size_t choice) {
  R* record = arena.New<R>();
  // Get hands out a reference to the member itself, so Fill writes straight into the record and
  // picks its branch from the member's type. Oneofs are visited as one field here and resolved to
  // a member inside Fill.
  ForEachField<R>(
      [&](const auto& field) { Fill(arena, field.Get(*record), field, depth, choice); });
  return record;
}

// Encodes the filled record, decodes it again and compares; answers "" or what differed.
template <Record R>
std::string RoundTrip(size_t choice) {
  // Both the original and the decoded record live in this arena until the function returns; the
  // answer is an ordinary string and does not depend on it.
  Arena arena;
  const R* record = Filled<R>(arena, 0, choice);
  const std::string bytes = Marshal(*record);
  // Decoding starts from a new, empty record, so whatever it holds afterwards came from the bytes.
  R* decoded = arena.New<R>();
  std::string problems;
  // The checks do not return early. Each adds its own word, so a single run can answer " size
  // re-encoding" and show which parts of the codec disagree. Size is compared separately because
  // it is computed without looking at the bytes.
  if (Size(record) != static_cast<int64_t>(bytes.size())) problems += " size";
  // A successful Unmarshal gives an empty result that tests as false. After an error the remaining
  // comparisons still run, on whatever had been decoded up to then.
  if (auto error = Unmarshal(*decoded, bytes, arena)) problems += " " + std::string(error->text());
  // The records are compared by their text forms because they hold pointers, and those differ
  // between two records with equal contents.
  if (String(*decoded) != String(*record)) problems += " text form";
  // Encoding again backs up the text comparison: it would also catch a difference that the text
  // form does not show, such as a changed order of fields.
  if (Marshal(*decoded) != bytes) problems += " re-encoding";
  // An empty encoding would let the checks above pass without testing anything, since nothing
  // decodes to nothing. Filled records have to produce bytes, so this reports a Fill that left
  // them unset.
  if (bytes.empty()) problems += " empty";
  return problems;
}

// The declared field numbers of the record's description (oneof members included), in order, each
// with its name in decode errors: "1 Uri, 2 Location".
template <Record R>
std::string DescribedFields() {
  // The string is built in the same format as the one in TableMatchesTheSchema, separator
  // included, because the two are compared as plain text. A change to either format has to be made
  // in both.
  std::string out;
  auto add = [&](uint32_t number, std::string_view name) {
    out += (out.empty() ? "" : ", ") + std::to_string(number) + " " + CodeName(name);
  };
  ForEachField<R>([&](const auto& field) {
    using T = typename std::decay_t<decltype(field)>::Type;
    // A oneof has no number of its own on the wire, so its members are listed in its place. For
    // CommandActionComplete the result is "1 CompletedId, 2 TestResult, 3 Snippet", where the last
    // two come from the oneof.
    if constexpr (IsVariant<T>::value)
      ForEachMember<T>([&]<class H>(std::in_place_type_t<H>, const auto& member) {
        add(member.number, member.name);
      });
    else
      add(field.number, field.name);
  });
  return out;
}

// The codec operations of one record type.
struct RecordOps {
  // The C++ type name, used to label failures. For nested types it is longer than the name in
  // decode errors: SolvardDocument_Feature_Tag reports itself as "Tag".
  const char* type;
  // Identifies the type when the table is compared with the registry, independently of the names
  // written by hand.
  std::type_index type_index;
  // Comes from the record's description and is checked against the hand-written name in RecordRow,
  // so an expected error text never rests on the value it is meant to test.
  std::string_view described_error_name;
  // Plain function pointers hide the record type, which lets the tests loop over one array of rows
  // although each row stands for a different template instance.
  std::string (*described_fields)();
  std::string (*error_text)(std::string_view);
  std::string (*decoded)(std::string_view);
  std::string (*round_trip)(size_t);
  // Exclusive upper bound for the argument of round_trip; at least 1.
  size_t choices;
};

// The initialisers follow the order of the members of RecordOps. Keep error_text before decoded:
// both have the same signature, so the compiler would accept them swapped and the tests would fail
// with misleading texts.
template <Record R>
RecordOps Layout(const char* type) {
  return {type,        typeid(R),     ErrorName<R>(), &DescribedFields<R>, &DecodeErrorText<R>,
          &Decoded<R>, &RoundTrip<R>, Choices<R>()};
}

// One declared field: its number, the wire types its decoder accepts and its name in errors.
struct FieldRow {
  uint32_t number;
  // One digit for each accepted wire type, searched as characters by WrongWireTypes. "0" is a
  // varint and "2" a length-delimited value; "02" for the lines of UriToLinesMapping accepts
  // single varints as well as the packed run.
  std::string_view wire_types;
  const char* error_name;
};

// The names and numbers are written out by hand and not taken from the description, which gives
// the tests something independent to compare with. The fields have to stand in the order of the
// description, since that comparison is by text.
struct RecordRow {
  RecordOps ops;
  const char* error_name;
  std::vector<FieldRow> fields;
};

// Every record type of the schema with its fields as the wire layout gives them.
const RecordRow kRecords[] = {
    {Layout<Timestamp>("Timestamp"), "Timestamp", {{1, "0", "Seconds"}, {2, "0", "Nanos"}}},
    {Layout<Duration>("Duration"), "Duration", {{1, "0", "Seconds"}, {2, "0", "Nanos"}}},
    {Layout<Location>("Location"), "Location", {{1, "0", "Line"}, {2, "0", "Column"}}},
    {Layout<SourceReference>("SourceReference"),
     "SourceReference",
     {{1, "2", "Uri"}, {2, "2", "Location"}}},
    {Layout<Media>("Media"), "Media", {{1, "0", "Encoding"}, {2, "2", "ContentType"}}},
    {Layout<Source>("Source"), "Source", {{1, "2", "Uri"}, {2, "2", "Data"}, {3, "2", "Media"}}},
    {Layout<SolvardDocument>("SolvardDocument"),
     "SolvardDocument",
     {{1, "2", "Uri"}, {2, "2", "Feature"}, {3, "2", "Comments"}}},
    {Layout<SolvardDocument_Comment>("SolvardDocument_Comment"),
     "Comment",
     {{1, "2", "Location"}, {2, "2", "Text"}}},
    {Layout<SolvardDocument_Feature>("SolvardDocument_Feature"),
     "Feature",
     {{1, "2", "Location"},
      {2, "2", "Tags"},
      {3, "2", "Language"},
      {4, "2", "Keyword"},
      {5, "2", "Name"},
      {6, "2", "Description"},
      {7, "2", "Children"}}},
    {Layout<SolvardDocument_Feature_FeatureChild>("SolvardDocument_Feature_FeatureChild"),
     "FeatureChild",
     {{1, "2", "Rule"}, {2, "2", "Background"}, {3, "2", "Scenario"}}},
    {Layout<SolvardDocument_Feature_FeatureChild_Rule>("SolvardDocument_Feature_FeatureChild_Rule"),
     "Rule",
     {{1, "2", "Location"},
      {2, "2", "Keyword"},
      {3, "2", "Name"},
      {4, "2", "Description"},
      {5, "2", "Children"}}},
    {Layout<SolvardDocument_Feature_FeatureChild_RuleChild>(
         "SolvardDocument_Feature_FeatureChild_RuleChild"),
     "RuleChild",
     {{1, "2", "Background"}, {2, "2", "Scenario"}}},
    {Layout<SolvardDocument_Feature_Background>("SolvardDocument_Feature_Background"),
     "Background",
     {{1, "2", "Location"},
      {2, "2", "Keyword"},
      {3, "2", "Name"},
      {4, "2", "Description"},
      {5, "2", "Steps"}}},
    {Layout<SolvardDocument_Feature_Tag>("SolvardDocument_Feature_Tag"),
     "Tag",
     {{1, "2", "Location"}, {2, "2", "Name"}}},
    {Layout<SolvardDocument_Feature_Scenario>("SolvardDocument_Feature_Scenario"),
     "Scenario",
     {{1, "2", "Location"},
      {2, "2", "Tags"},
      {3, "2", "Keyword"},
      {4, "2", "Name"},
      {5, "2", "Description"},
      {6, "2", "Steps"},
      {7, "2", "Examples"}}},
    {Layout<SolvardDocument_Feature_Scenario_Examples>("SolvardDocument_Feature_Scenario_Examples"),
     "Examples",
     {{1, "2", "Location"},
      {2, "2", "Tags"},
      {3, "2", "Keyword"},
      {4, "2", "Name"},
      {5, "2", "Description"},
      {6, "2", "TableHeader"},
      {7, "2", "TableBody"}}},
    {Layout<SolvardDocument_Feature_TableRow>("SolvardDocument_Feature_TableRow"),
     "TableRow",
     {{1, "2", "Location"}, {2, "2", "Cells"}}},
    {Layout<SolvardDocument_Feature_TableRow_TableCell>(
         "SolvardDocument_Feature_TableRow_TableCell"),
     "TableCell",
     {{1, "2", "Location"}, {2, "2", "Value"}}},
    {Layout<SolvardDocument_Feature_Step>("SolvardDocument_Feature_Step"),
     "Step",
     {{1, "2", "Location"},
      {2, "2", "Keyword"},
      {3, "2", "Text"},
      {5, "2", "DocString"},
      {6, "2", "DataTable"}}},
    {Layout<SolvardDocument_Feature_Step_DataTable>("SolvardDocument_Feature_Step_DataTable"),
     "DataTable",
     {{1, "2", "Location"}, {2, "2", "Rows"}}},
    {Layout<SolvardDocument_Feature_Step_DocString>("SolvardDocument_Feature_Step_DocString"),
     "DocString",
     {{1, "2", "Location"}, {2, "2", "ContentType"}, {3, "2", "Content"}, {4, "2", "Delimiter"}}},
    {Layout<Attachment>("Attachment"),
     "Attachment",
     {{1, "2", "Source"}, {2, "2", "Data"}, {3, "2", "Media"}}},
    {Layout<Pickle>("Pickle"),
     "Pickle",
     {{1, "2", "Id"},
      {2, "2", "Uri"},
      {3, "2", "Name"},
      {4, "2", "Language"},
      {5, "2", "Steps"},
      {6, "2", "Tags"},
      {7, "2", "Locations"}}},
    {Layout<Pickle_PickleTag>("Pickle_PickleTag"),
     "PickleTag",
     {{1, "2", "Location"}, {2, "2", "Name"}}},
    {Layout<Pickle_PickleStep>("Pickle_PickleStep"),
     "PickleStep",
     {{1, "2", "Text"}, {2, "2", "Locations"}, {5, "2", "Argument"}}},
    {Layout<PickleStepArgument>("PickleStepArgument"),
     "PickleStepArgument",
     {{1, "2", "DocString"}, {2, "2", "DataTable"}}},
    {Layout<PickleStepArgument_PickleDocString>("PickleStepArgument_PickleDocString"),
     "PickleDocString",
     {{1, "2", "Location"}, {2, "2", "ContentType"}, {3, "2", "Content"}}},
    {Layout<PickleStepArgument_PickleTable>("PickleStepArgument_PickleTable"),
     "PickleTable",
     {{1, "2", "Rows"}}},
    {Layout<PickleStepArgument_PickleTable_PickleTableRow>(
         "PickleStepArgument_PickleTable_PickleTableRow"),
     "PickleTableRow",
     {{1, "2", "Cells"}}},
    {Layout<PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell>(
         "PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell"),
     "PickleTableCell",
     {{1, "2", "Location"}, {2, "2", "Value"}}},
    {Layout<PickleAccepted>("PickleAccepted"), "PickleAccepted", {{1, "2", "PickleId"}}},
    {Layout<PickleRejected>("PickleRejected"), "PickleRejected", {{2, "2", "PickleId"}}},
    {Layout<TestRunStarted>("TestRunStarted"), "TestRunStarted", {{1, "2", "Timestamp"}}},
    {Layout<TestCasePreparedStep>("TestCasePreparedStep"),
     "TestCasePreparedStep",
     {{1, "2", "SourceLocation"}, {2, "2", "ActionLocation"}}},
    {Layout<TestCasePrepared>("TestCasePrepared"),
     "TestCasePrepared",
     {{1, "2", "PickleId"}, {2, "2", "Steps"}}},
    {Layout<TestCaseStarted>("TestCaseStarted"),
     "TestCaseStarted",
     {{1, "2", "PickleId"}, {2, "2", "Timestamp"}, {3, "2", "Platform"}}},
    {Layout<TestCaseStarted_Platform>("TestCaseStarted_Platform"),
     "Platform",
     {{1, "2", "Implementation"}, {2, "2", "Version"}, {3, "2", "Os"}, {4, "2", "Cpu"}}},
    {Layout<TestCaseFinished>("TestCaseFinished"),
     "TestCaseFinished",
     {{1, "2", "PickleId"}, {2, "2", "Timestamp"}, {3, "2", "TestResult"}}},
    {Layout<TestStepMatched>("TestStepMatched"),
     "TestStepMatched",
     {{1, "2", "PickleId"},
      {2, "0", "Index"},
      {3, "2", "StepDefinitionReference"},
      {4, "2", "StepMatchArguments"}}},
    {Layout<TestStepStarted>("TestStepStarted"),
     "TestStepStarted",
     {{1, "2", "PickleId"}, {2, "0", "Index"}, {3, "2", "Timestamp"}}},
    {Layout<TestStepFinished>("TestStepFinished"),
     "TestStepFinished",
     {{1, "2", "PickleId"}, {2, "0", "Index"}, {3, "2", "TestResult"}, {4, "2", "Timestamp"}}},
    {Layout<TestHookStarted>("TestHookStarted"),
     "TestHookStarted",
     {{1, "2", "PickleId"}, {2, "2", "Timestamp"}}},
    {Layout<TestHookFinished>("TestHookFinished"),
     "TestHookFinished",
     {{1, "2", "PickleId"}, {2, "2", "TestResult"}, {3, "2", "Timestamp"}}},
    {Layout<TestResult>("TestResult"),
     "TestResult",
     {{1, "0", "Status"}, {2, "2", "Message"}, {4, "2", "Duration"}}},
    {Layout<TestRunFinished>("TestRunFinished"),
     "TestRunFinished",
     {{1, "0", "Success"}, {2, "2", "Timestamp"}}},
    {Layout<CommandStart>("CommandStart"),
     "CommandStart",
     {{2, "2", "BaseDirectory"},
      {3, "2", "SourcesConfig"},
      {4, "2", "RuntimeConfig"},
      {5, "2", "SupportCodeConfig"}}},
    {Layout<SourcesConfig>("SourcesConfig"),
     "SourcesConfig",
     {{1, "2", "AbsolutePaths"}, {2, "2", "Language"}, {3, "2", "Filters"}, {4, "2", "Order"}}},
    {Layout<SourcesFilterConfig>("SourcesFilterConfig"),
     "SourcesFilterConfig",
     {{1, "2", "TagExpression"},
      {2, "2", "NameRegularExpressions"},
      {3, "2", "UriToLinesMapping"}}},
    {Layout<UriToLinesMapping>("UriToLinesMapping"),
     "UriToLinesMapping",
     {{1, "2", "AbsolutePath"}, {2, "02", "Lines"}}},
    {Layout<SourcesOrder>("SourcesOrder"), "SourcesOrder", {{1, "0", "Type"}, {2, "0", "Seed"}}},
    {Layout<RuntimeConfig>("RuntimeConfig"),
     "RuntimeConfig",
     {{1, "0", "IsFailFast"}, {2, "0", "IsDryRun"}, {3, "0", "IsStrict"}, {4, "0", "MaxParallel"}}},
    {Layout<SupportCodeConfig>("SupportCodeConfig"),
     "SupportCodeConfig",
     {{1, "2", "BeforeTestCaseHookDefinitionConfigs"},
      {2, "2", "AfterTestCaseHookDefinitionConfigs"},
      {3, "2", "StepDefinitionConfigs"},
      {4, "2", "ParameterTypeConfigs"}}},
    {Layout<TestCaseHookDefinitionConfig>("TestCaseHookDefinitionConfig"),
     "TestCaseHookDefinitionConfig",
     {{1, "2", "Id"}, {2, "2", "TagExpression"}, {3, "2", "Location"}}},
    {Layout<StepDefinitionConfig>("StepDefinitionConfig"),
     "StepDefinitionConfig",
     {{1, "2", "Id"}, {2, "2", "Pattern"}, {3, "2", "Location"}}},
    {Layout<StepDefinitionPattern>("StepDefinitionPattern"),
     "StepDefinitionPattern",
     {{1, "2", "Source"}, {2, "0", "Type"}}},
    {Layout<ParameterTypeConfig>("ParameterTypeConfig"),
     "ParameterTypeConfig",
     {{1, "2", "Name"},
      {2, "2", "RegularExpressions"},
      {3, "0", "PreferForRegularExpressionMatch"},
      {4, "0", "UseForSnippets"}}},
    {Layout<CommandActionComplete>("CommandActionComplete"),
     "CommandActionComplete",
     {{1, "2", "CompletedId"}, {2, "2", "TestResult"}, {3, "2", "Snippet"}}},
    {Layout<CommandRunBeforeTestRunHooks>("CommandRunBeforeTestRunHooks"),
     "CommandRunBeforeTestRunHooks",
     {{1, "2", "ActionId"}}},
    {Layout<CommandRunAfterTestRunHooks>("CommandRunAfterTestRunHooks"),
     "CommandRunAfterTestRunHooks",
     {{1, "2", "ActionId"}}},
    {Layout<CommandInitializeTestCase>("CommandInitializeTestCase"),
     "CommandInitializeTestCase",
     {{1, "2", "ActionId"}, {3, "2", "Pickle"}}},
    {Layout<CommandRunBeforeTestCaseHook>("CommandRunBeforeTestCaseHook"),
     "CommandRunBeforeTestCaseHook",
     {{1, "2", "ActionId"}, {3, "2", "TestCaseHookDefinitionId"}, {4, "2", "PickleId"}}},
    {Layout<CommandRunAfterTestCaseHook>("CommandRunAfterTestCaseHook"),
     "CommandRunAfterTestCaseHook",
     {{1, "2", "ActionId"}, {3, "2", "TestCaseHookDefinitionId"}, {4, "2", "PickleId"}}},
    {Layout<CommandRunTestStep>("CommandRunTestStep"),
     "CommandRunTestStep",
     {{1, "2", "ActionId"},
      {3, "2", "StepDefinitionId"},
      {4, "2", "StepMatchArguments"},
      {5, "2", "PickleId"},
      {6, "2", "PickleStepArgument"}}},
    {Layout<StepMatchArgument>("StepMatchArgument"),
     "StepMatchArgument",
     {{2, "2", "ParameterTypeName"}, {5, "2", "Group"}}},
    {Layout<StepMatchArgument_Group>("StepMatchArgument_Group"),
     "Group",
     {{1, "0", "Start"}, {2, "2", "Value"}, {3, "2", "Children"}}},
    {Layout<CommandGenerateSnippet>("CommandGenerateSnippet"),
     "CommandGenerateSnippet",
     {{1, "2", "ActionId"}, {2, "2", "GeneratedExpressions"}, {5, "2", "PickleStepArgument"}}},
    {Layout<GeneratedExpression>("GeneratedExpression"),
     "GeneratedExpression",
     {{1, "2", "Text"}, {2, "2", "ParameterTypeNames"}}},
    {Layout<Envelope>("Envelope"),
     "Envelope",
     {{1, "2", "Source"},
      {2, "2", "SolvardDocument"},
      {3, "2", "Pickle"},
      {4, "2", "Attachment"},
      {5, "2", "TestCaseStarted"},
      {6, "2", "TestStepStarted"},
      {7, "2", "TestStepFinished"},
      {8, "2", "TestCaseFinished"},
      {9, "2", "TestHookStarted"},
      {10, "2", "TestHookFinished"},
      {11, "2", "PickleAccepted"},
      {12, "2", "PickleRejected"},
      {13, "2", "TestCasePrepared"},
      {14, "2", "TestRunStarted"},
      {15, "2", "TestRunFinished"},
      {16, "2", "CommandStart"},
      {17, "2", "CommandActionComplete"},
      {18, "2", "CommandRunBeforeTestRunHooks"},
      {19, "2", "CommandInitializeTestCase"},
      {20, "2", "CommandRunBeforeTestCaseHook"},
      {21, "2", "CommandRunTestStep"},
      {22, "2", "CommandRunAfterTestCaseHook"},
      {23, "2", "CommandRunAfterTestRunHooks"},
      {24, "2", "CommandGenerateSnippet"},
      {25, "2", "CommandError"},
      {26, "2", "TestStepMatched"}}},
};

// Builds a field key as a varint without using the codec's own encoder, so an error there cannot
// hide in the input of these tests.
std::string Key(uint32_t number, uint32_t wire) {
  std::string out;
  // The number is widened before the shift so that a large one keeps its top three bits. Number 27
  // with wire type 4 gives 27 * 8 + 4 = 220, which comes out as DC 01. Number 0 still yields one
  // byte, as the check for the last byte comes first.
  for (uint64_t key = uint64_t{number} << 3 | wire;; key >>= 7) {
    if (key < 0x80) return out + static_cast<char>(key);
    // The conversion to char keeps the low eight bits, so the higher bits of the key need no
    // masking here; the shift in the loop brings them down for the next byte.
    out += static_cast<char>(key | 0x80);
  }
}

// The table holds every registered record type once, each with exactly the fields and the error
// names of its description, so the cases below cover the whole schema.
TEST(WireSchema, TableMatchesTheSchema) {
  // Runs before the registry is read, so that the types it reports are complete.
  InitMessages();
  std::set<std::type_index> registered;
  for (const RegisteredType& type : MessageRegistry().types()) registered.insert(type.type);
  std::set<std::type_index> listed;
  for (const RecordRow& row : kRecords) {
    // The insertion reports a duplicate by answering false. The set comparison at the end could
    // not find one, because a set keeps a repeated type once.
    EXPECT_TRUE(listed.insert(row.ops.type_index).second) << row.ops.type << " listed twice";
    EXPECT_EQ(row.error_name, row.ops.described_error_name) << row.ops.type;
    std::string fields;
    for (const FieldRow& field : row.fields)
      fields +=
          (fields.empty() ? "" : ", ") + std::to_string(field.number) + " " + field.error_name;
    // One text comparison covers numbers, names, order and missing or extra fields at once, and a
    // failure prints both lists side by side.
    EXPECT_EQ(fields, row.ops.described_fields()) << row.ops.type;
  }
  // Equality works in both directions: it fails for a registered type without a row as well as for
  // a row whose type is not registered.
  EXPECT_EQ(listed, registered);
  // The count is pinned apart from the comparison above, which would also hold if a type were gone
  // from both the table and the registry.
  EXPECT_EQ(registered.size(), 68u);
}

// These errors depend on the key alone and name the record, not a field. The same inputs are
// therefore given to every row, whatever fields it declares.
TEST(WireSchema, FrameErrors) {
  for (const RecordRow& row : kRecords) {
    const std::string name = row.error_name;
    // Wire type 4 closes a group, and none is open at the top level of a record. Number 1 is
    // declared by most records but not by all, PickleRejected for one, and the text has to be the
    // same.
    EXPECT_EQ(row.ops.error_text(Key(1, 4)),
              "proto: " + name + ": wiretype end group for non-group")
        << row.ops.type;
    // Number 27 lies above the highest number in the table, the 26 of Envelope, and needs a
    // two-byte key. An undeclared number must not turn this error into a skipped field.
    EXPECT_EQ(row.ops.error_text(Key(27, 4)),
              "proto: " + name + ": wiretype end group for non-group")
        << row.ops.type;
    EXPECT_EQ(row.ops.error_text(Key(0, 0)), "proto: " + name + ": illegal tag 0 (wire type 0)")
        << row.ops.type;
    // A second wire type shows that the text repeats the type found in the input and not a fixed
    // 0.
    EXPECT_EQ(row.ops.error_text(Key(0, 2)), "proto: " + name + ": illegal tag 0 (wire type 2)")
        << row.ops.type;
  }
}

// Every declared field refuses every wire type but its own, before reading any value.
TEST(WireSchema, WrongWireTypes) {
  for (const RecordRow& row : kRecords) {
    for (const FieldRow& field : row.fields) {
      // Type 4 is left out because it is refused with the group error that FrameErrors expects,
      // before the field is looked at.
      for (uint32_t wire : {0u, 1u, 2u, 3u, 5u}) {
        if (field.wire_types.find(static_cast<char>('0' + wire)) != std::string_view::npos)
          continue;
        // The input is the key and nothing more. A decoder that tried to read a value first would
        // run into the end of the input and report that instead. For Location the single byte 0A
        // has to give "proto: wrong wireType = 2 for field Line".
        EXPECT_EQ(
            row.ops.error_text(Key(field.number, wire)),
            "proto: wrong wireType = " + std::to_string(wire) + " for field " + field.error_name)
            << row.ops.type << " field " << field.number;
      }
    }
  }
}

// Numbers a record does not declare, the gaps included, are skipped whatever their wire type.
TEST(WireSchema, UndeclaredNumbersAreSkipped) {
  for (const RecordRow& row : kRecords) {
    uint32_t highest = 0;
    for (const FieldRow& field : row.fields) highest = std::max(highest, field.number);
    // Going one past the highest number gives each record at least one undeclared number.
    // SolvardDocument_Feature_Step declares 1, 2, 3, 5 and 6, so 4 and 7 are tried.
    for (uint32_t number = 1; number <= highest + 1; ++number) {
      bool declared = false;
      for (const FieldRow& field : row.fields) declared |= field.number == number;
      if (declared) continue;
      // One undeclared number appears with each kind of value in turn: the varint 150, eight fixed
      // bytes, a text of one byte, a group and four fixed bytes. The group contains a field
      // numbered 1 with value 1, which must be skipped with the group; taken for the record's own
      // field it would set the line of a Location.
      const std::string input = Key(number, 0) + Bytes("96 01") + Key(number, 1) +
                                std::string(8, 'x') + Key(number, 2) + Bytes("01 41") +
                                Key(number, 3) + Key(1, 0) + Bytes("01") + Key(number, 4) +
                                Key(number, 5) + std::string(4, 'x');
      // An empty answer means that there was no error and that no field was set. A skip of the
      // wrong length would make the next key start in the middle of a value and show up here.
      EXPECT_EQ(row.ops.decoded(input), "") << row.ops.type << " field " << number;
    }
  }
}

TEST(WireSchema, RoundTripOfFilledRecords) {
  // The choices are those of the row's own oneof: 26 passes for Envelope, two for Step, one for a
  // record without a oneof. A oneof nested below a record with fewer choices is not run through
  // fully there, but its own record has a row that does so.
  for (const RecordRow& row : kRecords)
    for (size_t choice = 0; choice < row.ops.choices; ++choice)
      EXPECT_EQ(row.ops.round_trip(choice), "") << row.ops.type << " member " << choice;
}

}  // namespace
}  // namespace solvard::messages
