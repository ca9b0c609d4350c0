// The 68 record types of the message schema with their oneof holders and field getters.
//
// Every record is a plain struct in the shape of record.h: its schema fields in ascending number,
// its full schema name, its descriptor path and the compile-time description of its fields. The
// getters are free functions on a possibly-null pointer and answer the zero value for an absent
// record; a oneof's getter answers the oneof when a member is set, and a member's getter answers
// the member's value when its holder is the one set.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "messages/enums.h"
#include "messages/record.h"

namespace solvard::messages {

// Turns the message schema into C++ data that generic code can walk without knowing a single
// record by name. Structs are declared up front because records, lists and holders point at types
// defined further down, and one type points at itself; a pointer needs only the declaration.
// Generic algorithms reach the values through Fields() and Member(), while hand-written callers
// use the getters, whose list and oneof cases all pass through ListOf, HeldOneof and HeldValue. A
// schema change must therefore keep the data member, its Field entry, its getter and, for a new
// record, SchemaRecords in step.
struct Timestamp;
struct Duration;
struct Envelope;
struct Location;
struct SourceReference;
struct Media;
struct Source;
struct SolvardDocument;
struct SolvardDocument_Comment;
struct SolvardDocument_Feature;
struct SolvardDocument_Feature_Tag;
struct SolvardDocument_Feature_FeatureChild;
struct SolvardDocument_Feature_FeatureChild_Rule;
struct SolvardDocument_Feature_FeatureChild_RuleChild;
struct SolvardDocument_Feature_Background;
struct SolvardDocument_Feature_Scenario;
struct SolvardDocument_Feature_Scenario_Examples;
struct SolvardDocument_Feature_TableRow;
struct SolvardDocument_Feature_TableRow_TableCell;
struct SolvardDocument_Feature_Step;
struct SolvardDocument_Feature_Step_DataTable;
struct SolvardDocument_Feature_Step_DocString;
struct Attachment;
struct Pickle;
struct Pickle_PickleTag;
struct Pickle_PickleStep;
struct PickleStepArgument;
struct PickleStepArgument_PickleDocString;
struct PickleStepArgument_PickleTable;
struct PickleStepArgument_PickleTable_PickleTableRow;
struct PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell;
struct PickleAccepted;
struct PickleRejected;
struct TestRunStarted;
struct TestCasePreparedStep;
struct TestCasePrepared;
struct TestCaseStarted;
struct TestCaseStarted_Platform;
struct TestCaseFinished;
struct TestStepMatched;
struct TestStepStarted;
struct TestStepFinished;
struct TestHookStarted;
struct TestHookFinished;
struct TestResult;
struct TestRunFinished;
struct CommandStart;
struct SourcesConfig;
struct SourcesFilterConfig;
struct UriToLinesMapping;
struct SourcesOrder;
struct RuntimeConfig;
struct SupportCodeConfig;
struct TestCaseHookDefinitionConfig;
struct StepDefinitionConfig;
struct StepDefinitionPattern;
struct ParameterTypeConfig;
struct CommandActionComplete;
struct CommandRunBeforeTestRunHooks;
struct CommandRunAfterTestRunHooks;
struct CommandInitializeTestCase;
struct CommandRunBeforeTestCaseHook;
struct CommandRunAfterTestCaseHook;
struct CommandRunTestStep;
struct StepMatchArgument;
struct StepMatchArgument_Group;
struct CommandGenerateSnippet;
struct GeneratedExpression;

// What a list getter answers for an absent record: no list.
template <class T>
inline constexpr List<T> kNoList{};

// The list field of a record, or no list when the record is absent.
template <class R, class T>
const List<T>& ListOf(const R* record, List<T> R::*list) {
  // Both arms are const lvalues of the same type, so the conditional yields a reference and copies
  // nothing. The result stays valid as long as the record does, or for the whole program when it
  // is kNoList, of which there is one object per element type. That object has size 0 and
  // present() false, so a loop over an absent record's list runs zero times.
  return record ? record->*list : kNoList<T>;
}

// The oneof of a record when a member is set, otherwise null (also for an absent record).
template <class R, class V>
const V* HeldOneof(const R* record, V R::*oneof) {
  // The null test has to stand first, since the second operand reads through the record. A holder
  // whose own pointer is null still counts as set here, which makes this the way to tell "set to a
  // null record" from "not set"; the member getters answer null for both.
  if (!record || std::holds_alternative<std::monostate>(record->*oneof)) return nullptr;
  // Points into the record itself, so the pointer lives only as long as the record, and setting
  // another member later changes what it shows.
  return &(record->*oneof);
}

// The value of a oneof member when the oneof holds H, otherwise the member's zero value.
template <Holder H, class R, class V>
typename decltype(H::Member())::Type HeldValue(const R* record, V R::*oneof) {
  // The address of the oneof is formed only for a non-null record, and get_if gives null when
  // another member or none is set. Looking up by type needs H to occur exactly once in the
  // variant, which is why each member has a holder struct of its own; a holder from a different
  // oneof fails to compile instead of answering null.
  const H* holder = record ? std::get_if<H>(&(record->*oneof)) : nullptr;
  // Answers by value because the fallback is a temporary, so a reference would dangle. Type is the
  // member type taken from the description: for Envelope_Source it is a pointer and the fallback
  // is null, for Envelope_CommandError it is a Text and the fallback is empty. The const holder
  // selects the const overload of Get.
  return holder ? MemberOf<H>.Get(*holder) : typename decltype(H::Member())::Type{};
}

// The holder types of a oneof in member order; each call makes a new list.
template <class Variant>
std::vector<std::type_index> HolderTypes() {
  // ForEachMember peels std::monostate off the front of the variant, so the unset state gets no
  // entry. Entry i of the result is therefore variant alternative i + 1: for Envelope, entry 0 is
  // Envelope_Source, whose index in the variant is 1.
  std::vector<std::type_index> types;
  // H is deduced from the in_place_type tag, the only way to hand a type to a generic lambda as an
  // argument. The member's description is passed as well but is not needed here.
  ForEachMember<Variant>(
      [&]<class H>(std::in_place_type_t<H>, const auto&) { types.emplace_back(typeid(H)); });
  return types;
}

// A point in time: whole seconds and a nanosecond part.
struct Timestamp {
  // ErrorName keeps what follows the last dot, so decode errors call this record "Timestamp". The
  // name also makes the struct satisfy the Record concept, together with Fields(); without either
  // of them FieldsOf and Reset would reject the type.
  static constexpr std::string_view kFullName = "io.tamberon.messages.Timestamp";
  // The position of the type in the schema: one index for a top-level record, one more for each
  // level of nesting. Timestamp is top-level record 0, while SolvardDocument_Feature_Tag has {7,
  // 1, 0}: record 7, its nested type 1, and nested type 0 of that. Moving a type in the schema
  // order changes the paths of those after it.
  static constexpr int kPath[] = {0};
  // The C++ type decides the kind: KindOf maps int64_t to kInt64 and the int32_t below to kInt32.
  // Changing the width of a member thus changes how generic code treats the field, without any
  // edit to Fields().
  int64_t seconds = 0;
  int32_t nanos = 0;
  static constexpr auto Fields() {
    // Field deduces the record and member types from the member pointer, so only the number and
    // the schema name are written by hand. With no fourth argument the JSON name is the schema
    // name. Nothing checks the numbers against one another, so ascending order and uniqueness have
    // to be kept by whoever edits the tuple.
    return std::tuple{Field(&Timestamp::seconds, 1, "seconds"),
                      Field(&Timestamp::nanos, 2, "nanos")};
  }
};
// Getters of the same name are told apart by the pointer type alone. A bare nullptr fits both the
// Timestamp and the Duration overload and does not compile, so an absent record must be passed as
// a typed pointer.
inline int64_t GetSeconds(const Timestamp* r) { return r ? r->seconds : 0; }
inline int32_t GetNanos(const Timestamp* r) { return r ? r->nanos : 0; }

// A span of time: whole seconds and a nanosecond part.
struct Duration {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Duration";
  static constexpr int kPath[] = {1};
  // Same members and numbers as Timestamp but a distinct type, so a span cannot be stored where a
  // point in time is expected. Both parts are signed.
  int64_t seconds = 0;
  int32_t nanos = 0;
  static constexpr auto Fields() {
    return std::tuple{Field(&Duration::seconds, 1, "seconds"), Field(&Duration::nanos, 2, "nanos")};
  }
};
// Zero is the answer for a null record and also for a span of no whole seconds; a caller that must
// tell them apart has to test the pointer.
inline int64_t GetSeconds(const Duration* r) { return r ? r->seconds : 0; }
inline int32_t GetNanos(const Duration* r) { return r ? r->nanos : 0; }

// Holders of the members of Envelope's oneof message.
struct Envelope_Source {
  messages::Source* Source = nullptr;
  // Member() returns one Field and not a tuple, because a holder describes exactly one member. The
  // number given here is the member's own field number; the oneof that contains it is listed under
  // number 0.
  static constexpr auto Member() { return Field(&Envelope_Source::Source, 1, "source"); }
};
// The holder only wraps a pointer, so switching the oneof to it copies no document. It also keeps
// the alternatives distinct types, which lookup by type depends on.
struct Envelope_SolvardDocument {
  messages::SolvardDocument* SolvardDocument = nullptr;
  static constexpr auto Member() {
    // CodeName raises the first letter and finds no underscore to drop, so "solvardDocument"
    // becomes "SolvardDocument", the very name of the holder's field. A new member should keep
    // that match, because decode errors use the derived name.
    return Field(&Envelope_SolvardDocument::SolvardDocument, 2, "solvardDocument");
  }
};
struct Envelope_Pickle {
  messages::Pickle* Pickle = nullptr;
  static constexpr auto Member() { return Field(&Envelope_Pickle::Pickle, 3, "pickle"); }
};
struct Envelope_Attachment {
  messages::Attachment* Attachment = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_Attachment::Attachment, 4, "attachment");
  }
};
// A message of this kind carries the pickle's id and not the pickle, unlike Envelope_Pickle, which
// holds the whole record.
struct Envelope_TestCaseStarted {
  messages::TestCaseStarted* TestCaseStarted = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestCaseStarted::TestCaseStarted, 5, "testCaseStarted");
  }
};
struct Envelope_TestStepStarted {
  messages::TestStepStarted* TestStepStarted = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestStepStarted::TestStepStarted, 6, "testStepStarted");
  }
};
struct Envelope_TestStepFinished {
  messages::TestStepFinished* TestStepFinished = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestStepFinished::TestStepFinished, 7, "testStepFinished");
  }
};
struct Envelope_TestCaseFinished {
  messages::TestCaseFinished* TestCaseFinished = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestCaseFinished::TestCaseFinished, 8, "testCaseFinished");
  }
};
struct Envelope_TestHookStarted {
  messages::TestHookStarted* TestHookStarted = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestHookStarted::TestHookStarted, 9, "testHookStarted");
  }
};
struct Envelope_TestHookFinished {
  messages::TestHookFinished* TestHookFinished = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestHookFinished::TestHookFinished, 10, "testHookFinished");
  }
};
// Accepted and rejected pickles have separate holders although their records hold the same single
// text; the member that is set is what tells the two outcomes apart.
struct Envelope_PickleAccepted {
  messages::PickleAccepted* PickleAccepted = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_PickleAccepted::PickleAccepted, 11, "pickleAccepted");
  }
};
struct Envelope_PickleRejected {
  messages::PickleRejected* PickleRejected = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_PickleRejected::PickleRejected, 12, "pickleRejected");
  }
};
struct Envelope_TestCasePrepared {
  messages::TestCasePrepared* TestCasePrepared = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestCasePrepared::TestCasePrepared, 13, "testCasePrepared");
  }
};
struct Envelope_TestRunStarted {
  messages::TestRunStarted* TestRunStarted = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestRunStarted::TestRunStarted, 14, "testRunStarted");
  }
};
struct Envelope_TestRunFinished {
  messages::TestRunFinished* TestRunFinished = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestRunFinished::TestRunFinished, 15, "testRunFinished");
  }
};
// From here to number 25 the members carry commands and the command error; the numbers before them
// belong to sources, documents, pickles, attachments and test-run events.
struct Envelope_CommandStart {
  messages::CommandStart* CommandStart = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandStart::CommandStart, 16, "commandStart");
  }
};
struct Envelope_CommandActionComplete {
  messages::CommandActionComplete* CommandActionComplete = nullptr;
  static constexpr auto Member() {
    // The Field call is an ordinary constant expression, so a misspelt member name fails to
    // compile, while a misspelt schema name is just another string and goes unnoticed by the
    // compiler.
    return Field(&Envelope_CommandActionComplete::CommandActionComplete, 17,
                 "commandActionComplete");
  }
};
struct Envelope_CommandRunBeforeTestRunHooks {
  messages::CommandRunBeforeTestRunHooks* CommandRunBeforeTestRunHooks = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandRunBeforeTestRunHooks::CommandRunBeforeTestRunHooks, 18,
                 "commandRunBeforeTestRunHooks");
  }
};
struct Envelope_CommandInitializeTestCase {
  messages::CommandInitializeTestCase* CommandInitializeTestCase = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandInitializeTestCase::CommandInitializeTestCase, 19,
                 "commandInitializeTestCase");
  }
};
struct Envelope_CommandRunBeforeTestCaseHook {
  messages::CommandRunBeforeTestCaseHook* CommandRunBeforeTestCaseHook = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandRunBeforeTestCaseHook::CommandRunBeforeTestCaseHook, 20,
                 "commandRunBeforeTestCaseHook");
  }
};
struct Envelope_CommandRunTestStep {
  messages::CommandRunTestStep* CommandRunTestStep = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandRunTestStep::CommandRunTestStep, 21, "commandRunTestStep");
  }
};
struct Envelope_CommandRunAfterTestCaseHook {
  messages::CommandRunAfterTestCaseHook* CommandRunAfterTestCaseHook = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandRunAfterTestCaseHook::CommandRunAfterTestCaseHook, 22,
                 "commandRunAfterTestCaseHook");
  }
};
struct Envelope_CommandRunAfterTestRunHooks {
  messages::CommandRunAfterTestRunHooks* CommandRunAfterTestRunHooks = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandRunAfterTestRunHooks::CommandRunAfterTestRunHooks, 23,
                 "commandRunAfterTestRunHooks");
  }
};
struct Envelope_CommandGenerateSnippet {
  messages::CommandGenerateSnippet* CommandGenerateSnippet = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_CommandGenerateSnippet::CommandGenerateSnippet, 24,
                 "commandGenerateSnippet");
  }
};
// This member is a text and not a record, so its kind is kString and it has no null state. An
// error with an empty text is still a set member.
struct Envelope_CommandError {
  Text CommandError;
  static constexpr auto Member() {
    return Field(&Envelope_CommandError::CommandError, 25, "commandError");
  }
};
// An event that follows the commands because its number, 26, is the highest. The alternatives of
// the variant must stay in number order, since ForEachMember visits them in the order in which the
// variant names them.
struct Envelope_TestStepMatched {
  messages::TestStepMatched* TestStepMatched = nullptr;
  static constexpr auto Member() {
    return Field(&Envelope_TestStepMatched::TestStepMatched, 26, "testStepMatched");
  }
};
using isEnvelope_Message =
    std::variant<std::monostate, Envelope_Source, Envelope_SolvardDocument, Envelope_Pickle,
                 Envelope_Attachment, Envelope_TestCaseStarted, Envelope_TestStepStarted,
                 Envelope_TestStepFinished, Envelope_TestCaseFinished, Envelope_TestHookStarted,
                 Envelope_TestHookFinished, Envelope_PickleAccepted, Envelope_PickleRejected,
                 Envelope_TestCasePrepared, Envelope_TestRunStarted, Envelope_TestRunFinished,
                 Envelope_CommandStart, Envelope_CommandActionComplete,
                 Envelope_CommandRunBeforeTestRunHooks, Envelope_CommandInitializeTestCase,
                 Envelope_CommandRunBeforeTestCaseHook, Envelope_CommandRunTestStep,
                 Envelope_CommandRunAfterTestCaseHook, Envelope_CommandRunAfterTestRunHooks,
                 Envelope_CommandGenerateSnippet, Envelope_CommandError, Envelope_TestStepMatched>;

// The unit of every stream: at most one record (or the command error text) in its oneof.
struct Envelope {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Envelope";
  static constexpr int kPath[] = {2};
  // A new Envelope holds std::monostate, the first alternative, and so starts unset. Assigning a
  // holder, as in message = Envelope_Source{source}, replaces whichever member was set before. All
  // alternatives are trivially destructible, which keeps the variant and the record fit for
  // Arena::New.
  isEnvelope_Message message;
  // Number 0 marks the entry as a oneof and is no field number of its own; the kind kOneof follows
  // from the variant type. The braces around a single Field give a tuple of one element, so
  // ForEachField works here as for longer records.
  static constexpr auto Fields() { return std::tuple{Field(&Envelope::message, 0, "message")}; }
};
// The way to ask whether anything is set at all, and the value to visit when the caller wants to
// branch on the kind of message. Testing the member getters one by one cannot do this, because a
// set member may hold a null record.
inline const isEnvelope_Message* GetMessage(const Envelope* r) {
  return HeldOneof(r, &Envelope::message);
}
// Null when the envelope is null, holds another member, or holds a source that is null. Getters
// accept null in turn, so GetUri(GetSource(envelope)) is a valid chain for every envelope and
// gives an empty text if no source is there.
inline Source* GetSource(const Envelope* r) {
  return HeldValue<Envelope_Source>(r, &Envelope::message);
}
inline SolvardDocument* GetSolvardDocument(const Envelope* r) {
  return HeldValue<Envelope_SolvardDocument>(r, &Envelope::message);
}
// Shares its name with the getter on CommandInitializeTestCase; the argument type decides which
// field is read. Neither copies the pickle, so a change made through the result shows in every
// record that points to it.
inline Pickle* GetPickle(const Envelope* r) {
  return HeldValue<Envelope_Pickle>(r, &Envelope::message);
}
inline Attachment* GetAttachment(const Envelope* r) {
  return HeldValue<Envelope_Attachment>(r, &Envelope::message);
}
inline TestCaseStarted* GetTestCaseStarted(const Envelope* r) {
  return HeldValue<Envelope_TestCaseStarted>(r, &Envelope::message);
}
inline TestStepStarted* GetTestStepStarted(const Envelope* r) {
  return HeldValue<Envelope_TestStepStarted>(r, &Envelope::message);
}
inline TestStepFinished* GetTestStepFinished(const Envelope* r) {
  return HeldValue<Envelope_TestStepFinished>(r, &Envelope::message);
}
inline TestCaseFinished* GetTestCaseFinished(const Envelope* r) {
  return HeldValue<Envelope_TestCaseFinished>(r, &Envelope::message);
}
inline TestHookStarted* GetTestHookStarted(const Envelope* r) {
  return HeldValue<Envelope_TestHookStarted>(r, &Envelope::message);
}
inline TestHookFinished* GetTestHookFinished(const Envelope* r) {
  return HeldValue<Envelope_TestHookFinished>(r, &Envelope::message);
}
inline PickleAccepted* GetPickleAccepted(const Envelope* r) {
  return HeldValue<Envelope_PickleAccepted>(r, &Envelope::message);
}
inline PickleRejected* GetPickleRejected(const Envelope* r) {
  return HeldValue<Envelope_PickleRejected>(r, &Envelope::message);
}
inline TestCasePrepared* GetTestCasePrepared(const Envelope* r) {
  return HeldValue<Envelope_TestCasePrepared>(r, &Envelope::message);
}
inline TestRunStarted* GetTestRunStarted(const Envelope* r) {
  return HeldValue<Envelope_TestRunStarted>(r, &Envelope::message);
}
inline TestRunFinished* GetTestRunFinished(const Envelope* r) {
  return HeldValue<Envelope_TestRunFinished>(r, &Envelope::message);
}
inline CommandStart* GetCommandStart(const Envelope* r) {
  return HeldValue<Envelope_CommandStart>(r, &Envelope::message);
}
inline CommandActionComplete* GetCommandActionComplete(const Envelope* r) {
  return HeldValue<Envelope_CommandActionComplete>(r, &Envelope::message);
}
inline CommandRunBeforeTestRunHooks* GetCommandRunBeforeTestRunHooks(const Envelope* r) {
  return HeldValue<Envelope_CommandRunBeforeTestRunHooks>(r, &Envelope::message);
}
inline CommandInitializeTestCase* GetCommandInitializeTestCase(const Envelope* r) {
  return HeldValue<Envelope_CommandInitializeTestCase>(r, &Envelope::message);
}
inline CommandRunBeforeTestCaseHook* GetCommandRunBeforeTestCaseHook(const Envelope* r) {
  return HeldValue<Envelope_CommandRunBeforeTestCaseHook>(r, &Envelope::message);
}
inline CommandRunTestStep* GetCommandRunTestStep(const Envelope* r) {
  return HeldValue<Envelope_CommandRunTestStep>(r, &Envelope::message);
}
inline CommandRunAfterTestCaseHook* GetCommandRunAfterTestCaseHook(const Envelope* r) {
  return HeldValue<Envelope_CommandRunAfterTestCaseHook>(r, &Envelope::message);
}
inline CommandRunAfterTestRunHooks* GetCommandRunAfterTestRunHooks(const Envelope* r) {
  return HeldValue<Envelope_CommandRunAfterTestRunHooks>(r, &Envelope::message);
}
inline CommandGenerateSnippet* GetCommandGenerateSnippet(const Envelope* r) {
  return HeldValue<Envelope_CommandGenerateSnippet>(r, &Envelope::message);
}
// An empty text is the answer both for an error without words and for an envelope that holds no
// error. Use GetMessage and look at the alternative held when the difference matters.
inline Text GetCommandError(const Envelope* r) {
  return HeldValue<Envelope_CommandError>(r, &Envelope::message);
}
inline TestStepMatched* GetTestStepMatched(const Envelope* r) {
  return HeldValue<Envelope_TestStepMatched>(r, &Envelope::message);
}
// The argument only picks the overload and is never read, so a default-made Envelope serves as
// well as a filled one. The result has 26 entries, Envelope_Source first and
// Envelope_TestStepMatched last, and is built anew on each call, so a caller in a loop should keep
// it.
inline std::vector<std::type_index> HolderList(const Envelope&) {
  return HolderTypes<isEnvelope_Message>();
}

// A position in a source: line and column, both counted from 1 (column 0: end of input).
struct Location {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Location";
  static constexpr int kPath[] = {3};
  // Both numbers are stored inline as uint32_t, so a Location is small, yet records refer to it by
  // pointer; this lets several parents share one position and lets null stand for "no position".
  uint32_t line = 0;
  uint32_t column = 0;
  static constexpr auto Fields() {
    return std::tuple{Field(&Location::line, 1, "line"), Field(&Location::column, 2, "column")};
  }
};
// With lines counted from 1, an answer of 0 means there is no location or its line was never
// filled in. The same does not hold for GetColumn, where 0 can also be a real value that marks the
// end of input.
inline uint32_t GetLine(const Location* r) { return r ? r->line : 0; }
inline uint32_t GetColumn(const Location* r) { return r ? r->column : 0; }

// A place in a source: its uri and a location.
struct SourceReference {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SourceReference";
  static constexpr int kPath[] = {4};
  // A view and not an owning string: copying the record copies a pointer and a length, and the
  // bytes must outlive both copies.
  Text uri;
  Location* location = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&SourceReference::uri, 1, "uri"),
                      Field(&SourceReference::location, 2, "location")};
  }
};
// GetUri exists for four record types here: SourceReference, Source, SolvardDocument and Pickle.
// All return the view by value, so the result does not depend on the record staying in place, only
// on the bytes behind it.
inline Text GetUri(const SourceReference* r) { return r ? r->uri : Text{}; }
inline Location* GetLocation(const SourceReference* r) { return r ? r->location : nullptr; }

// How a text is encoded: the encoding and the media type.
struct Media {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Media";
  static constexpr int kPath[] = {5};
  // Kept as int32_t and not as the enumeration type, because the Field constructor that takes an
  // EnumType accepts no other member type. It also lets a number that the enumeration does not
  // list be stored and passed on unchanged.
  int32_t encoding = 0;
  Text content_type;
  static constexpr auto Fields() {
    // Passing kMediaEncoding selects the other Field constructor, which first deduces kInt32 and
    // then overwrites it with kEnum. It keeps the address of the EnumType, so that object must
    // live for the whole program. The second entry passes a string in the same position, which is
    // taken as the JSON name: schema and binary descriptions say "content_type", JSON says
    // "contentType".
    return std::tuple{Field(&Media::encoding, 1, "encoding", kMediaEncoding),
                      Field(&Media::content_type, 2, "content_type", "contentType")};
  }
};
// The cast does not check that the number names a listed value, so a switch over the result needs
// a default case. An absent record gives the value numbered 0, the same as a Media whose encoding
// was never set.
inline Media_Encoding GetEncoding(const Media* r) { return Media_Encoding(r ? r->encoding : 0); }
inline Text GetContentType(const Media* r) { return r ? r->content_type : Text{}; }

// One source text: where it came from, the text itself and its media.
struct Source {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Source";
  static constexpr int kPath[] = {6};
  Text uri;
  // The view may cover the entire source text; passing a Source around never copies that text, but
  // the storage behind it has to stay alive and unchanged.
  Text data;
  Media* media = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&Source::uri, 1, "uri"), Field(&Source::data, 2, "data"),
                      Field(&Source::media, 3, "media")};
  }
};
inline Text GetUri(const Source* r) { return r ? r->uri : Text{}; }
inline Text GetData(const Source* r) { return r ? r->data : Text{}; }
// Null means that no media was given. Going on with GetEncoding(GetMedia(source)) is allowed and
// then gives the value numbered 0.
inline Media* GetMedia(const Source* r) { return r ? r->media : nullptr; }

// The parsed tree of one source.
struct SolvardDocument {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SolvardDocument";
  static constexpr int kPath[] = {7};
  Text uri;
  // A single pointer, so a document has at most one feature. Null stands for none, and since
  // GetChildren and GetTags accept null, loops over the parts of a missing feature run zero times
  // without a separate test.
  SolvardDocument_Feature* feature = nullptr;
  // Comments hang on the document and not on the feature or step near them; their place in the
  // tree can be worked out only from their locations.
  List<SolvardDocument_Comment*> comments;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument::uri, 1, "uri"),
                      Field(&SolvardDocument::feature, 2, "feature"),
                      Field(&SolvardDocument::comments, 3, "comments")};
  }
};
inline Text GetUri(const SolvardDocument* r) { return r ? r->uri : Text{}; }
inline SolvardDocument_Feature* GetFeature(const SolvardDocument* r) {
  return r ? r->feature : nullptr;
}
// Bind the result to a const reference. Copying a List copies just its 16-byte header, and both
// headers then share one element array: with size 2 and capacity 4, an Append on each would write
// to slot 2 of the same storage.
inline const List<SolvardDocument_Comment*>& GetComments(const SolvardDocument* r) {
  return ListOf(r, &SolvardDocument::comments);
}

// One comment line of a source, "#" and leading blanks included.
struct SolvardDocument_Comment {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SolvardDocument.Comment";
  static constexpr int kPath[] = {7, 0};
  Location* location = nullptr;
  Text text;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Comment::location, 1, "location"),
                      Field(&SolvardDocument_Comment::text, 2, "text")};
  }
};
inline Location* GetLocation(const SolvardDocument_Comment* r) { return r ? r->location : nullptr; }
inline Text GetText(const SolvardDocument_Comment* r) { return r ? r->text : Text{}; }

// The feature of a document: its header, tags and children.
struct SolvardDocument_Feature {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SolvardDocument.Feature";
  static constexpr int kPath[] = {7, 1};
  Location* location = nullptr;
  // The element type is only declared at this point, not defined. That is enough, because List
  // stores pointers and its static checks look at the pointer type and not at the record behind
  // it.
  List<SolvardDocument_Feature_Tag*> tags;
  Text language;
  Text keyword;
  Text name;
  Text description;
  // Each element is a FeatureChild wrapper and not the rule, background or scenario itself. One
  // list can so hold the three kinds in a single order, and the wrapper's oneof says which kind
  // each entry is.
  List<SolvardDocument_Feature_FeatureChild*> children;
  static constexpr auto Fields() {
    // The order of the entries is the order in which ForEachField visits the members, so output
    // derived from this tuple follows it. A new field goes where its number belongs, not simply at
    // the end.
    return std::tuple{Field(&SolvardDocument_Feature::location, 1, "location"),
                      Field(&SolvardDocument_Feature::tags, 2, "tags"),
                      Field(&SolvardDocument_Feature::language, 3, "language"),
                      Field(&SolvardDocument_Feature::keyword, 4, "keyword"),
                      Field(&SolvardDocument_Feature::name, 5, "name"),
                      Field(&SolvardDocument_Feature::description, 6, "description"),
                      Field(&SolvardDocument_Feature::children, 7, "children")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature* r) { return r ? r->location : nullptr; }
// Feature, Scenario and Examples share this tag type, while the GetTags overload for a Pickle
// returns a list of Pickle_PickleTag; code that handles both needs a template or two branches.
inline const List<SolvardDocument_Feature_Tag*>& GetTags(const SolvardDocument_Feature* r) {
  return ListOf(r, &SolvardDocument_Feature::tags);
}
inline Text GetLanguage(const SolvardDocument_Feature* r) { return r ? r->language : Text{}; }
inline Text GetKeyword(const SolvardDocument_Feature* r) { return r ? r->keyword : Text{}; }
inline Text GetName(const SolvardDocument_Feature* r) { return r ? r->name : Text{}; }
inline Text GetDescription(const SolvardDocument_Feature* r) { return r ? r->description : Text{}; }
// The empty list and the missing list look alike to a loop. Ask present() on the result if "no
// list" must be kept apart from "a list without elements".
inline const List<SolvardDocument_Feature_FeatureChild*>& GetChildren(
    const SolvardDocument_Feature* r) {
  return ListOf(r, &SolvardDocument_Feature::children);
}

// A tag of a feature, scenario or examples section, "@" included.
struct SolvardDocument_Feature_Tag {
  // C++ joins the nesting levels with underscores and the schema joins them with dots. ErrorName
  // keeps only the last part, so an error about this record says "Tag" without naming the feature
  // around it.
  static constexpr std::string_view kFullName = "io.tamberon.messages.SolvardDocument.Feature.Tag";
  static constexpr int kPath[] = {7, 1, 0};
  Location* location = nullptr;
  // GetName returns the text as stored, with its "@", so a comparison must include that character.
  Text name;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_Tag::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Tag::name, 2, "name")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Tag* r) {
  return r ? r->location : nullptr;
}
inline Text GetName(const SolvardDocument_Feature_Tag* r) { return r ? r->name : Text{}; }

// Holders of the members of SolvardDocument_Feature_FeatureChild's oneof value.
struct SolvardDocument_Feature_FeatureChild_Rule_ {
  // The holder ends in an underscore because the plain name, without it, is already the rule's
  // record. The holders for Background and Scenario need no such suffix: their records sit
  // directly under Feature, so the names do not clash.
  messages::SolvardDocument_Feature_FeatureChild_Rule* Rule = nullptr;
  static constexpr auto Member() {
    return Field(&SolvardDocument_Feature_FeatureChild_Rule_::Rule, 1, "rule");
  }
};
// Wraps the same background record as the holder in RuleChild, but under number 2 where that one
// has number 1. The two holders belong to different variants and cannot stand in for each other.
struct SolvardDocument_Feature_FeatureChild_Background {
  messages::SolvardDocument_Feature_Background* Background = nullptr;
  static constexpr auto Member() {
    return Field(&SolvardDocument_Feature_FeatureChild_Background::Background, 2, "background");
  }
};
struct SolvardDocument_Feature_FeatureChild_Scenario {
  messages::SolvardDocument_Feature_Scenario* Scenario = nullptr;
  static constexpr auto Member() {
    return Field(&SolvardDocument_Feature_FeatureChild_Scenario::Scenario, 3, "scenario");
  }
};
using isSolvardDocument_Feature_FeatureChild_Value =
    std::variant<std::monostate, SolvardDocument_Feature_FeatureChild_Rule_,
                 SolvardDocument_Feature_FeatureChild_Background,
                 SolvardDocument_Feature_FeatureChild_Scenario>;

// One child of a feature: a rule, a background or a scenario.
struct SolvardDocument_Feature_FeatureChild {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.FeatureChild";
  static constexpr int kPath[] = {7, 1, 1};
  // Starts unset like every oneof, so a FeatureChild fresh from the arena is neither rule,
  // background nor scenario until a holder is assigned.
  isSolvardDocument_Feature_FeatureChild_Value value;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_FeatureChild::value, 0, "value")};
  }
};
// Answers the whole oneof for this record and for RuleChild, but a plain text for table cells and
// capture groups, which have a GetValue of their own.
inline const isSolvardDocument_Feature_FeatureChild_Value* GetValue(
    const SolvardDocument_Feature_FeatureChild* r) {
  return HeldOneof(r, &SolvardDocument_Feature_FeatureChild::value);
}
// At most one of GetRule, GetBackground and GetScenario gives a non-null pointer for the same
// child, so a caller may try them in any order. All three give null for an unset child, which a
// chain of tests must be ready for.
inline SolvardDocument_Feature_FeatureChild_Rule* GetRule(
    const SolvardDocument_Feature_FeatureChild* r) {
  return HeldValue<SolvardDocument_Feature_FeatureChild_Rule_>(
      r, &SolvardDocument_Feature_FeatureChild::value);
}
inline SolvardDocument_Feature_Background* GetBackground(
    const SolvardDocument_Feature_FeatureChild* r) {
  return HeldValue<SolvardDocument_Feature_FeatureChild_Background>(
      r, &SolvardDocument_Feature_FeatureChild::value);
}
inline SolvardDocument_Feature_Scenario* GetScenario(
    const SolvardDocument_Feature_FeatureChild* r) {
  return HeldValue<SolvardDocument_Feature_FeatureChild_Scenario>(
      r, &SolvardDocument_Feature_FeatureChild::value);
}
// Gives three entries, for rule, background and scenario, in the order of their numbers 1, 2 and
// 3.
inline std::vector<std::type_index> HolderList(const SolvardDocument_Feature_FeatureChild&) {
  return HolderTypes<isSolvardDocument_Feature_FeatureChild_Value>();
}

// A rule: its header and its children.
struct SolvardDocument_Feature_FeatureChild_Rule {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.FeatureChild.Rule";
  static constexpr int kPath[] = {7, 1, 1, 0};
  Location* location = nullptr;
  Text keyword;
  Text name;
  Text description;
  // The elements are RuleChild records, whose oneof has no rule member. The types themselves so
  // rule out a rule inside a rule, and a walk over the tree needs no recursion at this level.
  List<SolvardDocument_Feature_FeatureChild_RuleChild*> children;
  static constexpr auto Fields() {
    // There is no tags entry: a rule in this schema has none, unlike a feature, a scenario or an
    // examples section. Code that collects tags down the tree gets nothing from this level.
    return std::tuple{
        Field(&SolvardDocument_Feature_FeatureChild_Rule::location, 1, "location"),
        Field(&SolvardDocument_Feature_FeatureChild_Rule::keyword, 2, "keyword"),
        Field(&SolvardDocument_Feature_FeatureChild_Rule::name, 3, "name"),
        Field(&SolvardDocument_Feature_FeatureChild_Rule::description, 4, "description"),
        Field(&SolvardDocument_Feature_FeatureChild_Rule::children, 5, "children")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_FeatureChild_Rule* r) {
  return r ? r->location : nullptr;
}
inline Text GetKeyword(const SolvardDocument_Feature_FeatureChild_Rule* r) {
  return r ? r->keyword : Text{};
}
inline Text GetName(const SolvardDocument_Feature_FeatureChild_Rule* r) {
  return r ? r->name : Text{};
}
inline Text GetDescription(const SolvardDocument_Feature_FeatureChild_Rule* r) {
  return r ? r->description : Text{};
}
inline const List<SolvardDocument_Feature_FeatureChild_RuleChild*>& GetChildren(
    const SolvardDocument_Feature_FeatureChild_Rule* r) {
  return ListOf(r, &SolvardDocument_Feature_FeatureChild_Rule::children);
}

// Holders of the members of SolvardDocument_Feature_FeatureChild_RuleChild's oneof value.
struct SolvardDocument_Feature_FeatureChild_RuleChild_Background {
  messages::SolvardDocument_Feature_Background* Background = nullptr;
  static constexpr auto Member() {
    // Background has number 1 here and number 2 in FeatureChild. Code that writes or reads the
    // children must take the number from the holder's description and never carry it over from the
    // other record.
    return Field(&SolvardDocument_Feature_FeatureChild_RuleChild_Background::Background, 1,
                 "background");
  }
};
struct SolvardDocument_Feature_FeatureChild_RuleChild_Scenario {
  messages::SolvardDocument_Feature_Scenario* Scenario = nullptr;
  static constexpr auto Member() {
    return Field(&SolvardDocument_Feature_FeatureChild_RuleChild_Scenario::Scenario, 2, "scenario");
  }
};
using isSolvardDocument_Feature_FeatureChild_RuleChild_Value =
    std::variant<std::monostate, SolvardDocument_Feature_FeatureChild_RuleChild_Background,
                 SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>;

// One child of a rule: a background or a scenario.
struct SolvardDocument_Feature_FeatureChild_RuleChild {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.FeatureChild.RuleChild";
  static constexpr int kPath[] = {7, 1, 1, 1};
  // A separate variant from the one in FeatureChild although two of the wrapped record types are
  // the same, so moving a scenario from a feature to a rule means wrapping its pointer in the
  // other holder.
  isSolvardDocument_Feature_FeatureChild_RuleChild_Value value;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_FeatureChild_RuleChild::value, 0, "value")};
  }
};
inline const isSolvardDocument_Feature_FeatureChild_RuleChild_Value* GetValue(
    const SolvardDocument_Feature_FeatureChild_RuleChild* r) {
  return HeldOneof(r, &SolvardDocument_Feature_FeatureChild_RuleChild::value);
}
// Overloaded with the getter for FeatureChild, and both return the same record type. A template
// over the child type can thus treat the children of features and rules alike, apart from GetRule,
// which exists only for FeatureChild.
inline SolvardDocument_Feature_Background* GetBackground(
    const SolvardDocument_Feature_FeatureChild_RuleChild* r) {
  return HeldValue<SolvardDocument_Feature_FeatureChild_RuleChild_Background>(
      r, &SolvardDocument_Feature_FeatureChild_RuleChild::value);
}
inline SolvardDocument_Feature_Scenario* GetScenario(
    const SolvardDocument_Feature_FeatureChild_RuleChild* r) {
  return HeldValue<SolvardDocument_Feature_FeatureChild_RuleChild_Scenario>(
      r, &SolvardDocument_Feature_FeatureChild_RuleChild::value);
}
// Two entries, background and then scenario; a rule child has no entry for a rule.
inline std::vector<std::type_index> HolderList(
    const SolvardDocument_Feature_FeatureChild_RuleChild&) {
  return HolderTypes<isSolvardDocument_Feature_FeatureChild_RuleChild_Value>();
}

// The background of a feature or a rule.
struct SolvardDocument_Feature_Background {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.Background";
  static constexpr int kPath[] = {7, 1, 2};
  // Background, Scenario, Rule and Feature each repeat location, keyword, name and description as
  // members of their own. There is no common base, so code that treats them alike has to go
  // through the getters or through FieldsOf.
  Location* location = nullptr;
  Text keyword;
  Text name;
  Text description;
  // The same step type as in a scenario. A background has neither tags nor examples, which is what
  // separates the two records in structure.
  List<SolvardDocument_Feature_Step*> steps;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_Background::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Background::keyword, 2, "keyword"),
                      Field(&SolvardDocument_Feature_Background::name, 3, "name"),
                      Field(&SolvardDocument_Feature_Background::description, 4, "description"),
                      Field(&SolvardDocument_Feature_Background::steps, 5, "steps")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Background* r) {
  return r ? r->location : nullptr;
}
inline Text GetKeyword(const SolvardDocument_Feature_Background* r) {
  return r ? r->keyword : Text{};
}
inline Text GetName(const SolvardDocument_Feature_Background* r) { return r ? r->name : Text{}; }
inline Text GetDescription(const SolvardDocument_Feature_Background* r) {
  return r ? r->description : Text{};
}
// Four record types have a GetSteps: this one and Scenario give document steps, Pickle gives
// pickle steps and TestCasePrepared gives prepared steps. The element types differ, so mixing them
// up is caught at compile time.
inline const List<SolvardDocument_Feature_Step*>& GetSteps(
    const SolvardDocument_Feature_Background* r) {
  return ListOf(r, &SolvardDocument_Feature_Background::steps);
}

// A scenario or scenario outline (an outline has examples).
struct SolvardDocument_Feature_Scenario {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.Scenario";
  static constexpr int kPath[] = {7, 1, 3};
  Location* location = nullptr;
  List<SolvardDocument_Feature_Tag*> tags;
  Text keyword;
  Text name;
  Text description;
  // Held in source form: a step here is not the same type as Pickle_PickleStep, which belongs to
  // the compiled scenario.
  List<SolvardDocument_Feature_Step*> steps;
  // A list and not a single pointer, so an outline may have several examples sections, each with
  // its own tags and table.
  List<SolvardDocument_Feature_Scenario_Examples*> examples;
  static constexpr auto Fields() {
    // Tags have number 2 here as in Feature and Examples, but the later numbers drift apart:
    // keyword is 3 in this record and 4 in Feature. Generic code is unaffected because it reads
    // the number from the entry.
    return std::tuple{Field(&SolvardDocument_Feature_Scenario::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Scenario::tags, 2, "tags"),
                      Field(&SolvardDocument_Feature_Scenario::keyword, 3, "keyword"),
                      Field(&SolvardDocument_Feature_Scenario::name, 4, "name"),
                      Field(&SolvardDocument_Feature_Scenario::description, 5, "description"),
                      Field(&SolvardDocument_Feature_Scenario::steps, 6, "steps"),
                      Field(&SolvardDocument_Feature_Scenario::examples, 7, "examples")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Scenario* r) {
  return r ? r->location : nullptr;
}
inline const List<SolvardDocument_Feature_Tag*>& GetTags(
    const SolvardDocument_Feature_Scenario* r) {
  return ListOf(r, &SolvardDocument_Feature_Scenario::tags);
}
inline Text GetKeyword(const SolvardDocument_Feature_Scenario* r) {
  return r ? r->keyword : Text{};
}
inline Text GetName(const SolvardDocument_Feature_Scenario* r) { return r ? r->name : Text{}; }
inline Text GetDescription(const SolvardDocument_Feature_Scenario* r) {
  return r ? r->description : Text{};
}
inline const List<SolvardDocument_Feature_Step*>& GetSteps(
    const SolvardDocument_Feature_Scenario* r) {
  return ListOf(r, &SolvardDocument_Feature_Scenario::steps);
}
// For a scenario without examples the list may be absent or present with size 0. empty() is true
// in both cases, so use it to ask whether there are sections to go through.
inline const List<SolvardDocument_Feature_Scenario_Examples*>& GetExamples(
    const SolvardDocument_Feature_Scenario* r) {
  return ListOf(r, &SolvardDocument_Feature_Scenario::examples);
}

// One examples section of a scenario outline with its table.
struct SolvardDocument_Feature_Scenario_Examples {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.Scenario.Examples";
  static constexpr int kPath[] = {7, 1, 3, 0};
  Location* location = nullptr;
  List<SolvardDocument_Feature_Tag*> tags;
  Text keyword;
  Text name;
  Text description;
  // One row held by pointer beside the body's list. Null means that the section has no header, and
  // GetCells on that null row gives no cells.
  SolvardDocument_Feature_TableRow* table_header = nullptr;
  List<SolvardDocument_Feature_TableRow*> table_body;
  static constexpr auto Fields() {
    // The last two entries give a JSON name because their schema names contain an underscore.
    // CodeName turns "table_header" into "TableHeader": it raises the t, drops the underscore
    // because a lower-case h follows, and raises that h.
    return std::tuple{
        Field(&SolvardDocument_Feature_Scenario_Examples::location, 1, "location"),
        Field(&SolvardDocument_Feature_Scenario_Examples::tags, 2, "tags"),
        Field(&SolvardDocument_Feature_Scenario_Examples::keyword, 3, "keyword"),
        Field(&SolvardDocument_Feature_Scenario_Examples::name, 4, "name"),
        Field(&SolvardDocument_Feature_Scenario_Examples::description, 5, "description"),
        Field(&SolvardDocument_Feature_Scenario_Examples::table_header, 6, "table_header",
              "tableHeader"),
        Field(&SolvardDocument_Feature_Scenario_Examples::table_body, 7, "table_body",
              "tableBody")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Scenario_Examples* r) {
  return r ? r->location : nullptr;
}
inline const List<SolvardDocument_Feature_Tag*>& GetTags(
    const SolvardDocument_Feature_Scenario_Examples* r) {
  return ListOf(r, &SolvardDocument_Feature_Scenario_Examples::tags);
}
inline Text GetKeyword(const SolvardDocument_Feature_Scenario_Examples* r) {
  return r ? r->keyword : Text{};
}
inline Text GetName(const SolvardDocument_Feature_Scenario_Examples* r) {
  return r ? r->name : Text{};
}
inline Text GetDescription(const SolvardDocument_Feature_Scenario_Examples* r) {
  return r ? r->description : Text{};
}
inline SolvardDocument_Feature_TableRow* GetTableHeader(
    const SolvardDocument_Feature_Scenario_Examples* r) {
  return r ? r->table_header : nullptr;
}
// The header is reached through GetTableHeader, so a caller that wants column names beside values
// has to read both and pair the cells by index.
inline const List<SolvardDocument_Feature_TableRow*>& GetTableBody(
    const SolvardDocument_Feature_Scenario_Examples* r) {
  return ListOf(r, &SolvardDocument_Feature_Scenario_Examples::table_body);
}

// One row of an examples table or a data table.
struct SolvardDocument_Feature_TableRow {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.TableRow";
  static constexpr int kPath[] = {7, 1, 4};
  Location* location = nullptr;
  // Nothing in the type ties the number of cells to that of other rows. Code that pairs a row with
  // a header by index must check both sizes, since List's index operator makes no range check.
  List<SolvardDocument_Feature_TableRow_TableCell*> cells;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_TableRow::location, 1, "location"),
                      Field(&SolvardDocument_Feature_TableRow::cells, 2, "cells")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_TableRow* r) {
  return r ? r->location : nullptr;
}
// The overload for a pickle table row returns another cell type. The two can be read alike, as
// both cells have a GetLocation and a GetValue.
inline const List<SolvardDocument_Feature_TableRow_TableCell*>& GetCells(
    const SolvardDocument_Feature_TableRow* r) {
  return ListOf(r, &SolvardDocument_Feature_TableRow::cells);
}

// One cell of a table row.
struct SolvardDocument_Feature_TableRow_TableCell {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.TableRow.TableCell";
  static constexpr int kPath[] = {7, 1, 4, 0};
  Location* location = nullptr;
  // Empty for a blank cell; the cell itself still exists in the row's list, so columns keep their
  // positions.
  Text value;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_TableRow_TableCell::location, 1, "location"),
                      Field(&SolvardDocument_Feature_TableRow_TableCell::value, 2, "value")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_TableRow_TableCell* r) {
  return r ? r->location : nullptr;
}
inline Text GetValue(const SolvardDocument_Feature_TableRow_TableCell* r) {
  return r ? r->value : Text{};
}

// Holders of the members of SolvardDocument_Feature_Step's oneof argument.
struct SolvardDocument_Feature_Step_DocString_ {
  // As with the rule holder, the trailing underscore keeps this name apart from the record it
  // wraps, SolvardDocument_Feature_Step_DocString.
  messages::SolvardDocument_Feature_Step_DocString* DocString = nullptr;
  static constexpr auto Member() {
    // Traced through CodeName, "doc_string" loses the underscore before the lower-case s and has
    // the d and the s raised, giving "DocString", the name of the field above. The JSON name
    // "docString" keeps its small first letter and cannot be derived by CodeName, so it is passed
    // explicitly.
    return Field(&SolvardDocument_Feature_Step_DocString_::DocString, 5, "doc_string", "docString");
  }
};
struct SolvardDocument_Feature_Step_DataTable_ {
  messages::SolvardDocument_Feature_Step_DataTable* DataTable = nullptr;
  static constexpr auto Member() {
    return Field(&SolvardDocument_Feature_Step_DataTable_::DataTable, 6, "data_table", "dataTable");
  }
};
using isSolvardDocument_Feature_Step_Argument =
    std::variant<std::monostate, SolvardDocument_Feature_Step_DocString_,
                 SolvardDocument_Feature_Step_DataTable_>;

// A step: keyword, text and an optional doc string or data table.
struct SolvardDocument_Feature_Step {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SolvardDocument.Feature.Step";
  static constexpr int kPath[] = {7, 1, 5};
  Location* location = nullptr;
  Text keyword;
  Text text;
  // A doc string and a data table exclude each other because they share one variant: assigning the
  // second drops the first. The dropped record itself stays in the arena until that is released.
  isSolvardDocument_Feature_Step_Argument argument;
  static constexpr auto Fields() {
    // The oneof's entry stands last in spite of its number 0, since its place follows from its
    // members' numbers, 5 and 6. A fold over the tuple so visits 1, 2, 3 and then whichever member
    // is set. Sorting the entries by the written number would wrongly move the argument to the
    // front.
    return std::tuple{Field(&SolvardDocument_Feature_Step::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Step::keyword, 2, "keyword"),
                      Field(&SolvardDocument_Feature_Step::text, 3, "text"),
                      Field(&SolvardDocument_Feature_Step::argument, 0, "argument")};
  }
};
// Returns the variant, while GetArgument on a pickle step returns a record that contains one. For
// the actual doc string or table, GetDocString and GetDataTable are the shorter way.
inline const isSolvardDocument_Feature_Step_Argument* GetArgument(
    const SolvardDocument_Feature_Step* r) {
  return HeldOneof(r, &SolvardDocument_Feature_Step::argument);
}
inline Location* GetLocation(const SolvardDocument_Feature_Step* r) {
  return r ? r->location : nullptr;
}
inline Text GetKeyword(const SolvardDocument_Feature_Step* r) { return r ? r->keyword : Text{}; }
inline Text GetText(const SolvardDocument_Feature_Step* r) { return r ? r->text : Text{}; }
// Also defined for PickleStepArgument, where it returns a PickleDocString. That record has no
// delimiter, so code shared between the two cannot call GetDelimiter.
inline SolvardDocument_Feature_Step_DocString* GetDocString(const SolvardDocument_Feature_Step* r) {
  return HeldValue<SolvardDocument_Feature_Step_DocString_>(
      r, &SolvardDocument_Feature_Step::argument);
}
inline SolvardDocument_Feature_Step_DataTable* GetDataTable(const SolvardDocument_Feature_Step* r) {
  return HeldValue<SolvardDocument_Feature_Step_DataTable_>(
      r, &SolvardDocument_Feature_Step::argument);
}
// Lists the doc string holder before the data table holder, by numbers 5 and 6; the location,
// keyword and text of the step are plain fields and do not appear.
inline std::vector<std::type_index> HolderList(const SolvardDocument_Feature_Step&) {
  return HolderTypes<isSolvardDocument_Feature_Step_Argument>();
}

// The data table of a step; its location is its first row's.
struct SolvardDocument_Feature_Step_DataTable {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.Step.DataTable";
  static constexpr int kPath[] = {7, 1, 5, 0};
  // May be the same Location object that the first row points to. Changing line or column through
  // this pointer would then change the row's position too; to give the table a position of its
  // own, point it to a new Location.
  Location* location = nullptr;
  // All rows are in one list, with no separate header field as in Examples. Whether the first row
  // is a heading is left to the code that reads the table.
  List<SolvardDocument_Feature_TableRow*> rows;
  static constexpr auto Fields() {
    return std::tuple{Field(&SolvardDocument_Feature_Step_DataTable::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Step_DataTable::rows, 2, "rows")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Step_DataTable* r) {
  return r ? r->location : nullptr;
}
inline const List<SolvardDocument_Feature_TableRow*>& GetRows(
    const SolvardDocument_Feature_Step_DataTable* r) {
  return ListOf(r, &SolvardDocument_Feature_Step_DataTable::rows);
}

// The doc string of a step.
struct SolvardDocument_Feature_Step_DocString {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.SolvardDocument.Feature.Step.DocString";
  static constexpr int kPath[] = {7, 1, 5, 1};
  Location* location = nullptr;
  // Empty when no content type was given. The text has no null state, so "not given" and "given
  // but empty" cannot be told apart.
  Text content_type;
  Text content;
  // Kept in the document form only: the doc string of a pickle step has no such field, so the
  // delimiter is not available to code that sees just the pickle.
  Text delimiter;
  static constexpr auto Fields() {
    // content_type has number 2 and content number 3. Both are texts, so exchanging the two member
    // pointers would still compile and would silently swap the values in every output.
    return std::tuple{Field(&SolvardDocument_Feature_Step_DocString::location, 1, "location"),
                      Field(&SolvardDocument_Feature_Step_DocString::content_type, 2,
                            "content_type", "contentType"),
                      Field(&SolvardDocument_Feature_Step_DocString::content, 3, "content"),
                      Field(&SolvardDocument_Feature_Step_DocString::delimiter, 4, "delimiter")};
  }
};
inline Location* GetLocation(const SolvardDocument_Feature_Step_DocString* r) {
  return r ? r->location : nullptr;
}
inline Text GetContentType(const SolvardDocument_Feature_Step_DocString* r) {
  return r ? r->content_type : Text{};
}
inline Text GetContent(const SolvardDocument_Feature_Step_DocString* r) {
  return r ? r->content : Text{};
}
inline Text GetDelimiter(const SolvardDocument_Feature_Step_DocString* r) {
  return r ? r->delimiter : Text{};
}

// A text tied to a place in a source; parse errors travel as attachments.
struct Attachment {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Attachment";
  static constexpr int kPath[] = {8};
  // A SourceReference, meaning a uri with a location, and not a Source with its text. The full
  // text has to be found by the uri.
  SourceReference* source = nullptr;
  Text data;
  Media* media = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&Attachment::source, 1, "source"), Field(&Attachment::data, 2, "data"),
                      Field(&Attachment::media, 3, "media")};
  }
};
// Three records have a GetSource, each with its own result: Envelope gives a Source, Attachment a
// SourceReference and StepDefinitionPattern a Text. Using auto for the result hides which of them
// is meant.
inline SourceReference* GetSource(const Attachment* r) { return r ? r->source : nullptr; }
inline Text GetData(const Attachment* r) { return r ? r->data : Text{}; }
inline Media* GetMedia(const Attachment* r) { return r ? r->media : nullptr; }

// One compiled scenario: flat and self-contained.
struct Pickle {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Pickle";
  static constexpr int kPath[] = {9};
  // The events and commands name a pickle by a text pickleId instead of pointing to it, so a
  // reader needs its own table from id to pickle. The one command that carries the record itself
  // is CommandInitializeTestCase.
  Text id;
  Text uri;
  Text name;
  Text language;
  List<Pickle_PickleStep*> steps;
  List<Pickle_PickleTag*> tags;
  // A list and not one pointer, since a compiled scenario can stem from more than one place in its
  // source. The elements may be the document's own Location objects, so treat them as read-only.
  List<Location*> locations;
  static constexpr auto Fields() {
    // The numbering differs from the member order that a reader of Scenario may expect: steps are
    // 5 and tags are 6 here, whereas tags come before steps there.
    return std::tuple{Field(&Pickle::id, 1, "id"),
                      Field(&Pickle::uri, 2, "uri"),
                      Field(&Pickle::name, 3, "name"),
                      Field(&Pickle::language, 4, "language"),
                      Field(&Pickle::steps, 5, "steps"),
                      Field(&Pickle::tags, 6, "tags"),
                      Field(&Pickle::locations, 7, "locations")};
  }
};
inline Text GetId(const Pickle* r) { return r ? r->id : Text{}; }
inline Text GetUri(const Pickle* r) { return r ? r->uri : Text{}; }
inline Text GetName(const Pickle* r) { return r ? r->name : Text{}; }
inline Text GetLanguage(const Pickle* r) { return r ? r->language : Text{}; }
inline const List<Pickle_PickleStep*>& GetSteps(const Pickle* r) {
  return ListOf(r, &Pickle::steps);
}
// The list type differs from the GetTags of features, scenarios and examples: the elements are
// Pickle_PickleTag pointers, which hold the same two members in a type of their own.
inline const List<Pickle_PickleTag*>& GetTags(const Pickle* r) { return ListOf(r, &Pickle::tags); }
inline const List<Location*>& GetLocations(const Pickle* r) {
  return ListOf(r, &Pickle::locations);
}

// A tag that applies to a pickle.
struct Pickle_PickleTag {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Pickle.PickleTag";
  static constexpr int kPath[] = {9, 0};
  Location* location = nullptr;
  // Tag texts can be compared by content across the tree, but two equal names may come from
  // different places; the location is what tells them apart.
  Text name;
  static constexpr auto Fields() {
    return std::tuple{Field(&Pickle_PickleTag::location, 1, "location"),
                      Field(&Pickle_PickleTag::name, 2, "name")};
  }
};
inline Location* GetLocation(const Pickle_PickleTag* r) { return r ? r->location : nullptr; }
inline Text GetName(const Pickle_PickleTag* r) { return r ? r->name : Text{}; }

// One step of a pickle.
struct Pickle_PickleStep {
  static constexpr std::string_view kFullName = "io.tamberon.messages.Pickle.PickleStep";
  static constexpr int kPath[] = {9, 1};
  Text text;
  // Like the pickle, a step can have several positions, so there is no GetLocation for it; callers
  // use GetLocations and must allow for an empty list before taking the first.
  List<Location*> locations;
  // Absence has two layers here: the pointer can be null, or the argument record can exist with
  // its oneof unset. GetDocString(GetArgument(step)) gives null in both cases.
  PickleStepArgument* argument = nullptr;
  static constexpr auto Fields() {
    // The numbers jump from 2 to 5. They are given by the schema and identify the fields, so the
    // gap must stay: renumbering argument to 3 would change the binary form of every pickle step.
    return std::tuple{Field(&Pickle_PickleStep::text, 1, "text"),
                      Field(&Pickle_PickleStep::locations, 2, "locations"),
                      Field(&Pickle_PickleStep::argument, 5, "argument")};
  }
};
inline Text GetText(const Pickle_PickleStep* r) { return r ? r->text : Text{}; }
inline const List<Location*>& GetLocations(const Pickle_PickleStep* r) {
  return ListOf(r, &Pickle_PickleStep::locations);
}
inline PickleStepArgument* GetArgument(const Pickle_PickleStep* r) {
  return r ? r->argument : nullptr;
}

// Holders of the members of PickleStepArgument's oneof message.
struct PickleStepArgument_DocString {
  // No trailing underscore is needed, as the wrapped record is called PickleDocString and the
  // names do not clash. The field keeps the short name DocString, which matches what CodeName
  // makes of "doc_string".
  messages::PickleStepArgument_PickleDocString* DocString = nullptr;
  static constexpr auto Member() {
    return Field(&PickleStepArgument_DocString::DocString, 1, "doc_string", "docString");
  }
};
// Numbers 1 and 2 in this oneof stand for the same two choices that have numbers 5 and 6 in a
// document step, so descriptions cannot be shared between the two.
struct PickleStepArgument_DataTable {
  messages::PickleStepArgument_PickleTable* DataTable = nullptr;
  static constexpr auto Member() {
    return Field(&PickleStepArgument_DataTable::DataTable, 2, "data_table", "dataTable");
  }
};
using isPickleStepArgument_Message =
    std::variant<std::monostate, PickleStepArgument_DocString, PickleStepArgument_DataTable>;

// The argument of a pickle step: a doc string or a data table.
struct PickleStepArgument {
  static constexpr std::string_view kFullName = "io.tamberon.messages.PickleStepArgument";
  static constexpr int kPath[] = {10};
  // This is the record's only field. It exists so that a pickle step and the two commands that
  // carry an argument can all point to one shared type instead of each repeating the oneof.
  isPickleStepArgument_Message message;
  static constexpr auto Fields() {
    return std::tuple{Field(&PickleStepArgument::message, 0, "message")};
  }
};
// Null tells the caller that neither a doc string nor a table is set, or that there is no argument
// at all.
inline const isPickleStepArgument_Message* GetMessage(const PickleStepArgument* r) {
  return HeldOneof(r, &PickleStepArgument::message);
}
inline PickleStepArgument_PickleDocString* GetDocString(const PickleStepArgument* r) {
  return HeldValue<PickleStepArgument_DocString>(r, &PickleStepArgument::message);
}
inline PickleStepArgument_PickleTable* GetDataTable(const PickleStepArgument* r) {
  return HeldValue<PickleStepArgument_DataTable>(r, &PickleStepArgument::message);
}
// Two entries, the doc string holder first, from the variant of this record and not from the one
// in SolvardDocument_Feature_Step.
inline std::vector<std::type_index> HolderList(const PickleStepArgument&) {
  return HolderTypes<isPickleStepArgument_Message>();
}

// The doc string of a pickle step.
struct PickleStepArgument_PickleDocString {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.PickleStepArgument.PickleDocString";
  static constexpr int kPath[] = {10, 0};
  Location* location = nullptr;
  // The schema name itself is written in camel case here, so no JSON name is passed, whereas the
  // document's doc string has "content_type" with a separate JSON name. CodeName makes
  // "ContentType" of both.
  Text contentType;
  Text content;
  static constexpr auto Fields() {
    return std::tuple{Field(&PickleStepArgument_PickleDocString::location, 1, "location"),
                      Field(&PickleStepArgument_PickleDocString::contentType, 2, "contentType"),
                      Field(&PickleStepArgument_PickleDocString::content, 3, "content")};
  }
};
inline Location* GetLocation(const PickleStepArgument_PickleDocString* r) {
  return r ? r->location : nullptr;
}
// Same name as the getter for the document's doc string and for Media although the members are
// spelt differently, so template code can read any of the three.
inline Text GetContentType(const PickleStepArgument_PickleDocString* r) {
  return r ? r->contentType : Text{};
}
inline Text GetContent(const PickleStepArgument_PickleDocString* r) {
  return r ? r->content : Text{};
}

// The data table of a pickle step.
struct PickleStepArgument_PickleTable {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.PickleStepArgument.PickleTable";
  static constexpr int kPath[] = {10, 1};
  // The table has no location of its own, unlike the data table of a document step, and neither
  // have its rows. A position must be taken from a cell, and a table without cells has none.
  List<PickleStepArgument_PickleTable_PickleTableRow*> rows;
  static constexpr auto Fields() {
    return std::tuple{Field(&PickleStepArgument_PickleTable::rows, 1, "rows")};
  }
};
inline const List<PickleStepArgument_PickleTable_PickleTableRow*>& GetRows(
    const PickleStepArgument_PickleTable* r) {
  return ListOf(r, &PickleStepArgument_PickleTable::rows);
}

// One row of a pickle table.
struct PickleStepArgument_PickleTable_PickleTableRow {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.PickleStepArgument.PickleTable.PickleTableRow";
  static constexpr int kPath[] = {10, 1, 0};
  List<PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell*> cells;
  static constexpr auto Fields() {
    // Cells have number 1 here but 2 in the document's table row, where number 1 is the location.
    return std::tuple{Field(&PickleStepArgument_PickleTable_PickleTableRow::cells, 1, "cells")};
  }
};
inline const List<PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell*>& GetCells(
    const PickleStepArgument_PickleTable_PickleTableRow* r) {
  return ListOf(r, &PickleStepArgument_PickleTable_PickleTableRow::cells);
}

// One cell of a pickle table row.
struct PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell {
  static constexpr std::string_view kFullName =
      "io.tamberon.messages.PickleStepArgument.PickleTable.PickleTableRow.PickleTableCell";
  static constexpr int kPath[] = {10, 1, 0, 0};
  Location* location = nullptr;
  Text value;
  static constexpr auto Fields() {
    return std::tuple{
        Field(&PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell::location, 1,
              "location"),
        Field(&PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell::value, 2, "value")};
  }
};
inline Location* GetLocation(
    const PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell* r) {
  return r ? r->location : nullptr;
}
inline Text GetValue(const PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell* r) {
  return r ? r->value : Text{};
}

// Test-run event: a pickle was accepted.
struct PickleAccepted {
  static constexpr std::string_view kFullName = "io.tamberon.messages.PickleAccepted";
  static constexpr int kPath[] = {11};
  // An id and not a pointer, which lets the event be read in a frame of its own, without the
  // pickle in the same arena.
  Text pickleId;
  static constexpr auto Fields() {
    return std::tuple{Field(&PickleAccepted::pickleId, 1, "pickleId")};
  }
};
inline Text GetPickleId(const PickleAccepted* r) { return r ? r->pickleId : Text{}; }

// Test-run event: a pickle was rejected.
struct PickleRejected {
  static constexpr std::string_view kFullName = "io.tamberon.messages.PickleRejected";
  static constexpr int kPath[] = {12};
  Text pickleId;
  static constexpr auto Fields() {
    // The single field has number 2 here and number 1 in PickleAccepted. The structs look the
    // same, but their binary forms are not interchangeable, so do not fold them into one type.
    return std::tuple{Field(&PickleRejected::pickleId, 2, "pickleId")};
  }
};
inline Text GetPickleId(const PickleRejected* r) { return r ? r->pickleId : Text{}; }

// Test-run event: the run started.
struct TestRunStarted {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestRunStarted";
  static constexpr int kPath[] = {13};
  // A pointer, so that a missing time stays apart from time zero. GetSeconds of a null timestamp
  // is 0 as well, so test the pointer before doing arithmetic with the result.
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestRunStarted::timestamp, 1, "timestamp")};
  }
};
inline Timestamp* GetTimestamp(const TestRunStarted* r) { return r ? r->timestamp : nullptr; }

// One step of a prepared test case.
struct TestCasePreparedStep {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCasePreparedStep";
  static constexpr int kPath[] = {14};
  // Two references of the same type follow each other. Exchanging them compiles without a
  // complaint, so set them by name and not by position.
  SourceReference* sourceLocation = nullptr;
  SourceReference* actionLocation = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCasePreparedStep::sourceLocation, 1, "sourceLocation"),
                      Field(&TestCasePreparedStep::actionLocation, 2, "actionLocation")};
  }
};
inline SourceReference* GetSourceLocation(const TestCasePreparedStep* r) {
  return r ? r->sourceLocation : nullptr;
}
inline SourceReference* GetActionLocation(const TestCasePreparedStep* r) {
  return r ? r->actionLocation : nullptr;
}

// Test-run event: a test case was prepared.
struct TestCasePrepared {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCasePrepared";
  static constexpr int kPath[] = {15};
  Text pickleId;
  // The prepared steps hold references and no ids or texts. Anything else about a step has to come
  // from the pickle named by pickleId.
  List<TestCasePreparedStep*> steps;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCasePrepared::pickleId, 1, "pickleId"),
                      Field(&TestCasePrepared::steps, 2, "steps")};
  }
};
inline Text GetPickleId(const TestCasePrepared* r) { return r ? r->pickleId : Text{}; }
inline const List<TestCasePreparedStep*>& GetSteps(const TestCasePrepared* r) {
  return ListOf(r, &TestCasePrepared::steps);
}

// Test-run event: a test case started.
struct TestCaseStarted {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCaseStarted";
  static constexpr int kPath[] = {16};
  Text pickleId;
  Timestamp* timestamp = nullptr;
  // Null when the event does not describe a platform; each of the platform's getters then answers
  // an empty text, so printing them needs no further test.
  TestCaseStarted_Platform* platform = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCaseStarted::pickleId, 1, "pickleId"),
                      Field(&TestCaseStarted::timestamp, 2, "timestamp"),
                      Field(&TestCaseStarted::platform, 3, "platform")};
  }
};
inline Text GetPickleId(const TestCaseStarted* r) { return r ? r->pickleId : Text{}; }
inline Timestamp* GetTimestamp(const TestCaseStarted* r) { return r ? r->timestamp : nullptr; }
inline TestCaseStarted_Platform* GetPlatform(const TestCaseStarted* r) {
  return r ? r->platform : nullptr;
}

// The platform a test case runs on.
struct TestCaseStarted_Platform {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCaseStarted.Platform";
  static constexpr int kPath[] = {16, 0};
  // All four members are texts of the same type, so positional initialization depends on
  // remembering their order. Naming the members avoids a swap that the compiler cannot see.
  Text implementation;
  Text version;
  Text os;
  Text cpu;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCaseStarted_Platform::implementation, 1, "implementation"),
                      Field(&TestCaseStarted_Platform::version, 2, "version"),
                      Field(&TestCaseStarted_Platform::os, 3, "os"),
                      Field(&TestCaseStarted_Platform::cpu, 4, "cpu")};
  }
};
inline Text GetImplementation(const TestCaseStarted_Platform* r) {
  return r ? r->implementation : Text{};
}
inline Text GetVersion(const TestCaseStarted_Platform* r) { return r ? r->version : Text{}; }
inline Text GetOs(const TestCaseStarted_Platform* r) { return r ? r->os : Text{}; }
inline Text GetCpu(const TestCaseStarted_Platform* r) { return r ? r->cpu : Text{}; }

// Test-run event: a test case finished.
struct TestCaseFinished {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCaseFinished";
  static constexpr int kPath[] = {17};
  Text pickleId;
  Timestamp* timestamp = nullptr;
  // The timestamp comes before the result here, with numbers 2 and 3. In TestStepFinished and
  // TestHookFinished the result comes first, so positional code cannot be copied from one event to
  // another; the differing pointer types make such a copy fail to compile.
  TestResult* testResult = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCaseFinished::pickleId, 1, "pickleId"),
                      Field(&TestCaseFinished::timestamp, 2, "timestamp"),
                      Field(&TestCaseFinished::testResult, 3, "testResult")};
  }
};
inline Text GetPickleId(const TestCaseFinished* r) { return r ? r->pickleId : Text{}; }
inline Timestamp* GetTimestamp(const TestCaseFinished* r) { return r ? r->timestamp : nullptr; }
inline TestResult* GetTestResult(const TestCaseFinished* r) { return r ? r->testResult : nullptr; }

// Test-run event: a step was matched to a step definition.
struct TestStepMatched {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestStepMatched";
  static constexpr int kPath[] = {18};
  Text pickleId;
  // Plain uint32_t with no way to say "not set": 0 is both the starting value and a number that
  // can be sent. The getter adds a third case, an absent record, which also answers 0.
  uint32_t index = 0;
  SourceReference* stepDefinitionReference = nullptr;
  // The same argument type as in CommandRunTestStep. As the elements are pointers, both records
  // can refer to the same arguments if they live in the same arena.
  List<StepMatchArgument*> stepMatchArguments;
  static constexpr auto Fields() {
    return std::tuple{
        Field(&TestStepMatched::pickleId, 1, "pickleId"),
        Field(&TestStepMatched::index, 2, "index"),
        Field(&TestStepMatched::stepDefinitionReference, 3, "stepDefinitionReference"),
        Field(&TestStepMatched::stepMatchArguments, 4, "stepMatchArguments")};
  }
};
inline Text GetPickleId(const TestStepMatched* r) { return r ? r->pickleId : Text{}; }
inline uint32_t GetIndex(const TestStepMatched* r) { return r ? r->index : 0; }
inline SourceReference* GetStepDefinitionReference(const TestStepMatched* r) {
  return r ? r->stepDefinitionReference : nullptr;
}
// Overloaded with the getter for CommandRunTestStep and of the same list type, so a function that
// takes the list by const reference serves both.
inline const List<StepMatchArgument*>& GetStepMatchArguments(const TestStepMatched* r) {
  return ListOf(r, &TestStepMatched::stepMatchArguments);
}

// Test-run event: a test step started.
struct TestStepStarted {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestStepStarted";
  static constexpr int kPath[] = {19};
  Text pickleId;
  // Together with pickleId this says which step is meant; the index alone repeats from one pickle
  // to the next.
  uint32_t index = 0;
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestStepStarted::pickleId, 1, "pickleId"),
                      Field(&TestStepStarted::index, 2, "index"),
                      Field(&TestStepStarted::timestamp, 3, "timestamp")};
  }
};
inline Text GetPickleId(const TestStepStarted* r) { return r ? r->pickleId : Text{}; }
inline uint32_t GetIndex(const TestStepStarted* r) { return r ? r->index : 0; }
inline Timestamp* GetTimestamp(const TestStepStarted* r) { return r ? r->timestamp : nullptr; }

// Test-run event: a test step finished.
struct TestStepFinished {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestStepFinished";
  static constexpr int kPath[] = {20};
  Text pickleId;
  uint32_t index = 0;
  TestResult* testResult = nullptr;
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    // The result has number 3 and the timestamp number 4, the reverse of their order in
    // TestCaseFinished.
    return std::tuple{Field(&TestStepFinished::pickleId, 1, "pickleId"),
                      Field(&TestStepFinished::index, 2, "index"),
                      Field(&TestStepFinished::testResult, 3, "testResult"),
                      Field(&TestStepFinished::timestamp, 4, "timestamp")};
  }
};
inline Text GetPickleId(const TestStepFinished* r) { return r ? r->pickleId : Text{}; }
inline uint32_t GetIndex(const TestStepFinished* r) { return r ? r->index : 0; }
inline TestResult* GetTestResult(const TestStepFinished* r) { return r ? r->testResult : nullptr; }
inline Timestamp* GetTimestamp(const TestStepFinished* r) { return r ? r->timestamp : nullptr; }

// Test-run event: a hook started.
struct TestHookStarted {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestHookStarted";
  static constexpr int kPath[] = {21};
  // A hook event has no index, in contrast to a step event, so two hook events of the same pickle
  // can differ only by their timestamps.
  Text pickleId;
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestHookStarted::pickleId, 1, "pickleId"),
                      Field(&TestHookStarted::timestamp, 2, "timestamp")};
  }
};
inline Text GetPickleId(const TestHookStarted* r) { return r ? r->pickleId : Text{}; }
inline Timestamp* GetTimestamp(const TestHookStarted* r) { return r ? r->timestamp : nullptr; }

// Test-run event: a hook finished.
struct TestHookFinished {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestHookFinished";
  static constexpr int kPath[] = {22};
  Text pickleId;
  TestResult* testResult = nullptr;
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    // Without an index field the result moves up to number 2 and the timestamp to 3, so the
    // numbers do not match those in TestStepFinished.
    return std::tuple{Field(&TestHookFinished::pickleId, 1, "pickleId"),
                      Field(&TestHookFinished::testResult, 2, "testResult"),
                      Field(&TestHookFinished::timestamp, 3, "timestamp")};
  }
};
inline Text GetPickleId(const TestHookFinished* r) { return r ? r->pickleId : Text{}; }
inline TestResult* GetTestResult(const TestHookFinished* r) { return r ? r->testResult : nullptr; }
inline Timestamp* GetTimestamp(const TestHookFinished* r) { return r ? r->timestamp : nullptr; }

// The result of a test case, step or hook.
struct TestResult {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestResult";
  static constexpr int kPath[] = {23};
  // Stored as the raw number; kTestResultStatus in the entry below makes its kind kEnum.
  // EnumType::String can therefore print a number that has no name in decimal.
  int32_t status = 0;
  Text message;
  // Null means that no time was measured or sent, which is different from a duration of zero
  // seconds and zero nanoseconds.
  Duration* duration = nullptr;
  static constexpr auto Fields() {
    // Number 3 is not used: the duration has 4. Keep the gap, because a decoder finds fields by
    // number and not by position.
    return std::tuple{Field(&TestResult::status, 1, "status", kTestResultStatus),
                      Field(&TestResult::message, 2, "message"),
                      Field(&TestResult::duration, 4, "duration")};
  }
};
// A null result gives the status numbered 0, the same as a result whose status was never set.
// Callers that must notice a missing result should test the pointer first.
inline TestResult_Status GetStatus(const TestResult* r) {
  return TestResult_Status(r ? r->status : 0);
}
// A plain text here, whereas GetMessage on an Envelope or a PickleStepArgument returns a pointer
// to a oneof.
inline Text GetMessage(const TestResult* r) { return r ? r->message : Text{}; }
inline Duration* GetDuration(const TestResult* r) { return r ? r->duration : nullptr; }

// Test-run event: the run finished.
struct TestRunFinished {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestRunFinished";
  static constexpr int kPath[] = {24};
  bool success = false;
  Timestamp* timestamp = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestRunFinished::success, 1, "success"),
                      Field(&TestRunFinished::timestamp, 2, "timestamp")};
  }
};
// False is the answer for a failed run and for an absent record alike, so a missing event never
// reads as success.
inline bool GetSuccess(const TestRunFinished* r) { return r ? r->success : false; }
inline Timestamp* GetTimestamp(const TestRunFinished* r) { return r ? r->timestamp : nullptr; }

// Command: start a run with its configuration.
struct CommandStart {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandStart";
  static constexpr int kPath[] = {25};
  Text baseDirectory;
  SourcesConfig* sourcesConfig = nullptr;
  RuntimeConfig* runtimeConfig = nullptr;
  SupportCodeConfig* supportCodeConfig = nullptr;
  static constexpr auto Fields() {
    // The lowest number is 2, so code must not take it for granted that a record has a field 1 or
    // that position and number differ by a fixed amount.
    return std::tuple{Field(&CommandStart::baseDirectory, 2, "baseDirectory"),
                      Field(&CommandStart::sourcesConfig, 3, "sourcesConfig"),
                      Field(&CommandStart::runtimeConfig, 4, "runtimeConfig"),
                      Field(&CommandStart::supportCodeConfig, 5, "supportCodeConfig")};
  }
};
inline Text GetBaseDirectory(const CommandStart* r) { return r ? r->baseDirectory : Text{}; }
// Each of the three configurations may be missing by itself. Their getters take null, so
// GetLanguage(GetSourcesConfig(start)) works without tests in between.
inline SourcesConfig* GetSourcesConfig(const CommandStart* r) {
  return r ? r->sourcesConfig : nullptr;
}
inline RuntimeConfig* GetRuntimeConfig(const CommandStart* r) {
  return r ? r->runtimeConfig : nullptr;
}
inline SupportCodeConfig* GetSupportCodeConfig(const CommandStart* r) {
  return r ? r->supportCodeConfig : nullptr;
}

// Run configuration: the sources.
struct SourcesConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SourcesConfig";
  static constexpr int kPath[] = {26};
  // The elements are Text values and not pointers, which gives the kind kStringList. An empty path
  // is still an element and counts in size().
  List<Text> absolutePaths;
  Text language;
  // Null means that no filter was given. GetTagExpression of null is an empty text, the same as
  // for a filter without an expression.
  SourcesFilterConfig* filters = nullptr;
  SourcesOrder* order = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&SourcesConfig::absolutePaths, 1, "absolutePaths"),
                      Field(&SourcesConfig::language, 2, "language"),
                      Field(&SourcesConfig::filters, 3, "filters"),
                      Field(&SourcesConfig::order, 4, "order")};
  }
};
inline const List<Text>& GetAbsolutePaths(const SourcesConfig* r) {
  return ListOf(r, &SourcesConfig::absolutePaths);
}
inline Text GetLanguage(const SourcesConfig* r) { return r ? r->language : Text{}; }
inline SourcesFilterConfig* GetFilters(const SourcesConfig* r) { return r ? r->filters : nullptr; }
inline SourcesOrder* GetOrder(const SourcesConfig* r) { return r ? r->order : nullptr; }

// Run configuration: which pickles of the sources run.
struct SourcesFilterConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SourcesFilterConfig";
  static constexpr int kPath[] = {27};
  Text tagExpression;
  List<Text> nameRegularExpressions;
  // A list of pairs and not a map: nothing here stops two entries from naming the same path, so a
  // lookup must decide whether to merge them or take the first.
  List<UriToLinesMapping*> uriToLinesMapping;
  static constexpr auto Fields() {
    return std::tuple{
        Field(&SourcesFilterConfig::tagExpression, 1, "tagExpression"),
        Field(&SourcesFilterConfig::nameRegularExpressions, 2, "nameRegularExpressions"),
        Field(&SourcesFilterConfig::uriToLinesMapping, 3, "uriToLinesMapping")};
  }
};
inline Text GetTagExpression(const SourcesFilterConfig* r) { return r ? r->tagExpression : Text{}; }
inline const List<Text>& GetNameRegularExpressions(const SourcesFilterConfig* r) {
  return ListOf(r, &SourcesFilterConfig::nameRegularExpressions);
}
inline const List<UriToLinesMapping*>& GetUriToLinesMapping(const SourcesFilterConfig* r) {
  return ListOf(r, &SourcesFilterConfig::uriToLinesMapping);
}

// Run configuration: the lines selected in one source.
struct UriToLinesMapping {
  static constexpr std::string_view kFullName = "io.tamberon.messages.UriToLinesMapping";
  static constexpr int kPath[] = {28};
  Text absolutePath;
  // The only field with kind kPackedUint64List. KindOf accepts uint64_t as the sole number type in
  // a list; a List<uint32_t> would fail its static check, even though Location keeps its line in
  // 32 bits. Comparing the two widens the location's line, so no value is lost.
  List<uint64_t> lines;
  static constexpr auto Fields() {
    return std::tuple{Field(&UriToLinesMapping::absolutePath, 1, "absolutePath"),
                      Field(&UriToLinesMapping::lines, 2, "lines")};
  }
};
inline Text GetAbsolutePath(const UriToLinesMapping* r) { return r ? r->absolutePath : Text{}; }
inline const List<uint64_t>& GetLines(const UriToLinesMapping* r) {
  return ListOf(r, &UriToLinesMapping::lines);
}

// Run configuration: the order of the sources.
struct SourcesOrder {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SourcesOrder";
  static constexpr int kPath[] = {29};
  int32_t type = 0;
  // A seed of 0 cannot be told from a seed that was not given, since the field has no presence of
  // its own.
  uint64_t seed = 0;
  static constexpr auto Fields() {
    // The extra argument turns the int32_t into a kEnum field; without it generic code would take
    // the order for a bare number and could not print its name.
    return std::tuple{Field(&SourcesOrder::type, 1, "type", kSourcesOrderType),
                      Field(&SourcesOrder::seed, 2, "seed")};
  }
};
// GetType exists for two records and returns a different enumeration for each: SourcesOrderType
// here, StepDefinitionPatternType for a pattern.
inline SourcesOrderType GetType(const SourcesOrder* r) { return SourcesOrderType(r ? r->type : 0); }
inline uint64_t GetSeed(const SourcesOrder* r) { return r ? r->seed : 0; }

// Run configuration: how the run behaves.
struct RuntimeConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.RuntimeConfig";
  static constexpr int kPath[] = {30};
  // The three switches start as false, so a missing RuntimeConfig, a fresh one and one with all
  // switches off read the same through the getters.
  bool isFailFast = false;
  bool isDryRun = false;
  bool isStrict = false;
  uint64_t maxParallel = 0;
  static constexpr auto Fields() {
    return std::tuple{Field(&RuntimeConfig::isFailFast, 1, "isFailFast"),
                      Field(&RuntimeConfig::isDryRun, 2, "isDryRun"),
                      Field(&RuntimeConfig::isStrict, 3, "isStrict"),
                      Field(&RuntimeConfig::maxParallel, 4, "maxParallel")};
  }
};
inline bool GetIsFailFast(const RuntimeConfig* r) { return r ? r->isFailFast : false; }
inline bool GetIsDryRun(const RuntimeConfig* r) { return r ? r->isDryRun : false; }
inline bool GetIsStrict(const RuntimeConfig* r) { return r ? r->isStrict : false; }
// 0 may mean that no limit was given; the code that starts the work has to decide what it does
// with 0 before it uses the number as a count.
inline uint64_t GetMaxParallel(const RuntimeConfig* r) { return r ? r->maxParallel : 0; }

// Run configuration: the support code.
struct SupportCodeConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.SupportCodeConfig";
  static constexpr int kPath[] = {31};
  // Before and after hooks use the same element type, and a hook does not say which of the two it
  // is. That knowledge lies only in the list that holds it, so keep the lists apart when passing
  // hooks on.
  List<TestCaseHookDefinitionConfig*> beforeTestCaseHookDefinitionConfigs;
  List<TestCaseHookDefinitionConfig*> afterTestCaseHookDefinitionConfigs;
  List<StepDefinitionConfig*> stepDefinitionConfigs;
  List<ParameterTypeConfig*> parameterTypeConfigs;
  static constexpr auto Fields() {
    // The first two entries have member pointers of the same type, so crossing them would compile
    // and would run every hook on the wrong side of the test case.
    return std::tuple{Field(&SupportCodeConfig::beforeTestCaseHookDefinitionConfigs, 1,
                            "beforeTestCaseHookDefinitionConfigs"),
                      Field(&SupportCodeConfig::afterTestCaseHookDefinitionConfigs, 2,
                            "afterTestCaseHookDefinitionConfigs"),
                      Field(&SupportCodeConfig::stepDefinitionConfigs, 3, "stepDefinitionConfigs"),
                      Field(&SupportCodeConfig::parameterTypeConfigs, 4, "parameterTypeConfigs")};
  }
};
inline const List<TestCaseHookDefinitionConfig*>& GetBeforeTestCaseHookDefinitionConfigs(
    const SupportCodeConfig* r) {
  return ListOf(r, &SupportCodeConfig::beforeTestCaseHookDefinitionConfigs);
}
inline const List<TestCaseHookDefinitionConfig*>& GetAfterTestCaseHookDefinitionConfigs(
    const SupportCodeConfig* r) {
  return ListOf(r, &SupportCodeConfig::afterTestCaseHookDefinitionConfigs);
}
inline const List<StepDefinitionConfig*>& GetStepDefinitionConfigs(const SupportCodeConfig* r) {
  return ListOf(r, &SupportCodeConfig::stepDefinitionConfigs);
}
inline const List<ParameterTypeConfig*>& GetParameterTypeConfigs(const SupportCodeConfig* r) {
  return ListOf(r, &SupportCodeConfig::parameterTypeConfigs);
}

// Run configuration: one test-case hook.
struct TestCaseHookDefinitionConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.TestCaseHookDefinitionConfig";
  static constexpr int kPath[] = {32};
  Text id;
  Text tagExpression;
  // A SourceReference and not a Location, because a hook lives in another file than the feature
  // and so needs a uri as well as a position.
  SourceReference* location = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&TestCaseHookDefinitionConfig::id, 1, "id"),
                      Field(&TestCaseHookDefinitionConfig::tagExpression, 2, "tagExpression"),
                      Field(&TestCaseHookDefinitionConfig::location, 3, "location")};
  }
};
inline Text GetId(const TestCaseHookDefinitionConfig* r) { return r ? r->id : Text{}; }
inline Text GetTagExpression(const TestCaseHookDefinitionConfig* r) {
  return r ? r->tagExpression : Text{};
}
// GetLocation returns a Location for tree records but a SourceReference for this type and for
// StepDefinitionConfig. To get the line, go one step further:
// GetLine(GetLocation(GetLocation(config))).
inline SourceReference* GetLocation(const TestCaseHookDefinitionConfig* r) {
  return r ? r->location : nullptr;
}

// Run configuration: one step definition.
struct StepDefinitionConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.StepDefinitionConfig";
  static constexpr int kPath[] = {33};
  Text id;
  // The pattern has a record of its own because its text is useless without its type; null means
  // that the definition carries no pattern.
  StepDefinitionPattern* pattern = nullptr;
  SourceReference* location = nullptr;
  static constexpr auto Fields() {
    return std::tuple{Field(&StepDefinitionConfig::id, 1, "id"),
                      Field(&StepDefinitionConfig::pattern, 2, "pattern"),
                      Field(&StepDefinitionConfig::location, 3, "location")};
  }
};
inline Text GetId(const StepDefinitionConfig* r) { return r ? r->id : Text{}; }
inline StepDefinitionPattern* GetPattern(const StepDefinitionConfig* r) {
  return r ? r->pattern : nullptr;
}
inline SourceReference* GetLocation(const StepDefinitionConfig* r) {
  return r ? r->location : nullptr;
}

// The pattern of a step definition.
struct StepDefinitionPattern {
  static constexpr std::string_view kFullName = "io.tamberon.messages.StepDefinitionPattern";
  static constexpr int kPath[] = {34};
  Text source;
  // An int32_t for the same reason as in Media: the Field constructor for enumerations demands it,
  // and numbers without a name survive.
  int32_t type = 0;
  static constexpr auto Fields() {
    return std::tuple{Field(&StepDefinitionPattern::source, 1, "source"),
                      Field(&StepDefinitionPattern::type, 2, "type", kStepDefinitionPatternType)};
  }
};
// Answers the pattern's text. The same name on an Envelope or an Attachment gives a pointer, so a
// template over all three would have to treat the results differently.
inline Text GetSource(const StepDefinitionPattern* r) { return r ? r->source : Text{}; }
inline StepDefinitionPatternType GetType(const StepDefinitionPattern* r) {
  return StepDefinitionPatternType(r ? r->type : 0);
}

// Run configuration: one parameter type.
struct ParameterTypeConfig {
  static constexpr std::string_view kFullName = "io.tamberon.messages.ParameterTypeConfig";
  static constexpr int kPath[] = {35};
  Text name;
  // Several expressions may belong to one type, each a Text held by value in the list.
  List<Text> regularExpressions;
  bool preferForRegularExpressionMatch = false;
  bool useForSnippets = false;
  static constexpr auto Fields() {
    return std::tuple{Field(&ParameterTypeConfig::name, 1, "name"),
                      Field(&ParameterTypeConfig::regularExpressions, 2, "regularExpressions"),
                      Field(&ParameterTypeConfig::preferForRegularExpressionMatch, 3,
                            "preferForRegularExpressionMatch"),
                      Field(&ParameterTypeConfig::useForSnippets, 4, "useForSnippets")};
  }
};
inline Text GetName(const ParameterTypeConfig* r) { return r ? r->name : Text{}; }
inline const List<Text>& GetRegularExpressions(const ParameterTypeConfig* r) {
  return ListOf(r, &ParameterTypeConfig::regularExpressions);
}
// False for a missing record as for an unset flag, so a type that is not there is never preferred.
inline bool GetPreferForRegularExpressionMatch(const ParameterTypeConfig* r) {
  return r ? r->preferForRegularExpressionMatch : false;
}
inline bool GetUseForSnippets(const ParameterTypeConfig* r) {
  return r ? r->useForSnippets : false;
}

// Holders of the members of CommandActionComplete's oneof result.
struct CommandActionComplete_TestResult {
  messages::TestResult* TestResult = nullptr;
  static constexpr auto Member() {
    // Number 2 is free for this member because completedId takes 1. Members of a oneof share one
    // number space with the plain fields around it, so a new member needs a number that neither
    // group uses.
    return Field(&CommandActionComplete_TestResult::TestResult, 2, "testResult");
  }
};
struct CommandActionComplete_Snippet {
  // A text by value, so setting this holder with an empty text still marks the result as a
  // snippet. That state is visible through GetResult and not through GetSnippet.
  Text Snippet;
  static constexpr auto Member() {
    return Field(&CommandActionComplete_Snippet::Snippet, 3, "snippet");
  }
};
using isCommandActionComplete_Result =
    std::variant<std::monostate, CommandActionComplete_TestResult, CommandActionComplete_Snippet>;

// Command: an action completed with a test result or a snippet.
struct CommandActionComplete {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandActionComplete";
  static constexpr int kPath[] = {36};
  Text completedId;
  // Three states are possible: nothing, a test result or a snippet. An action that completed with
  // no result to report fits the first and still carries its id.
  isCommandActionComplete_Result result;
  static constexpr auto Fields() {
    // The oneof follows completedId because its members have the numbers 2 and 3.
    return std::tuple{Field(&CommandActionComplete::completedId, 1, "completedId"),
                      Field(&CommandActionComplete::result, 0, "result")};
  }
};
inline const isCommandActionComplete_Result* GetResult(const CommandActionComplete* r) {
  return HeldOneof(r, &CommandActionComplete::result);
}
inline Text GetCompletedId(const CommandActionComplete* r) { return r ? r->completedId : Text{}; }
// Returns null for an action that completed with a snippet. TestCaseFinished, TestStepFinished and
// TestHookFinished have a getter of this name too, but read a plain pointer field.
inline TestResult* GetTestResult(const CommandActionComplete* r) {
  return HeldValue<CommandActionComplete_TestResult>(r, &CommandActionComplete::result);
}
// An empty answer does not prove that a snippet is missing; check for
// CommandActionComplete_Snippet in GetResult when that matters.
inline Text GetSnippet(const CommandActionComplete* r) {
  return HeldValue<CommandActionComplete_Snippet>(r, &CommandActionComplete::result);
}
// Two entries, the test result holder and the snippet holder.
inline std::vector<std::type_index> HolderList(const CommandActionComplete&) {
  return HolderTypes<isCommandActionComplete_Result>();
}

// Command: run the hooks before the test run.
struct CommandRunBeforeTestRunHooks {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandRunBeforeTestRunHooks";
  static constexpr int kPath[] = {37};
  // Identical in its members to CommandRunAfterTestRunHooks. Which of the two commands is meant
  // follows only from the envelope's holder, 18 here and 23 there.
  Text actionId;
  static constexpr auto Fields() {
    return std::tuple{Field(&CommandRunBeforeTestRunHooks::actionId, 1, "actionId")};
  }
};
inline Text GetActionId(const CommandRunBeforeTestRunHooks* r) { return r ? r->actionId : Text{}; }

// Command: run the hooks after the test run.
struct CommandRunAfterTestRunHooks {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandRunAfterTestRunHooks";
  static constexpr int kPath[] = {38};
  Text actionId;
  static constexpr auto Fields() {
    return std::tuple{Field(&CommandRunAfterTestRunHooks::actionId, 1, "actionId")};
  }
};
inline Text GetActionId(const CommandRunAfterTestRunHooks* r) { return r ? r->actionId : Text{}; }

// Command: initialize a test case for a pickle.
struct CommandInitializeTestCase {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandInitializeTestCase";
  static constexpr int kPath[] = {39};
  Text actionId;
  // The whole pickle travels with this command, while the later test-case commands only repeat its
  // id. A receiver that needs its steps again has to keep it, and keep the arena it lives in.
  Pickle* pickle = nullptr;
  static constexpr auto Fields() {
    // The numbers are 1 and 3; 2 is not used in this record and must not be closed up.
    return std::tuple{Field(&CommandInitializeTestCase::actionId, 1, "actionId"),
                      Field(&CommandInitializeTestCase::pickle, 3, "pickle")};
  }
};
inline Text GetActionId(const CommandInitializeTestCase* r) { return r ? r->actionId : Text{}; }
inline Pickle* GetPickle(const CommandInitializeTestCase* r) { return r ? r->pickle : nullptr; }

// Command: run a hook before a test case.
struct CommandRunBeforeTestCaseHook {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandRunBeforeTestCaseHook";
  static constexpr int kPath[] = {40};
  // Three texts in a row, all ids. The compiler cannot catch one given in place of another, so
  // assign them by member name.
  Text actionId;
  Text testCaseHookDefinitionId;
  Text pickleId;
  static constexpr auto Fields() {
    // Here, too, 2 is skipped: the ids have the numbers 1, 3 and 4, the same as in
    // CommandRunAfterTestCaseHook.
    return std::tuple{Field(&CommandRunBeforeTestCaseHook::actionId, 1, "actionId"),
                      Field(&CommandRunBeforeTestCaseHook::testCaseHookDefinitionId, 3,
                            "testCaseHookDefinitionId"),
                      Field(&CommandRunBeforeTestCaseHook::pickleId, 4, "pickleId")};
  }
};
inline Text GetActionId(const CommandRunBeforeTestCaseHook* r) { return r ? r->actionId : Text{}; }
inline Text GetTestCaseHookDefinitionId(const CommandRunBeforeTestCaseHook* r) {
  return r ? r->testCaseHookDefinitionId : Text{};
}
inline Text GetPickleId(const CommandRunBeforeTestCaseHook* r) { return r ? r->pickleId : Text{}; }

// Command: run a hook after a test case.
struct CommandRunAfterTestCaseHook {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandRunAfterTestCaseHook";
  static constexpr int kPath[] = {41};
  // Same members and numbers as the command for the hook before a test case, kept as a separate
  // type so that overloads and the envelope can tell the two apart.
  Text actionId;
  Text testCaseHookDefinitionId;
  Text pickleId;
  static constexpr auto Fields() {
    return std::tuple{Field(&CommandRunAfterTestCaseHook::actionId, 1, "actionId"),
                      Field(&CommandRunAfterTestCaseHook::testCaseHookDefinitionId, 3,
                            "testCaseHookDefinitionId"),
                      Field(&CommandRunAfterTestCaseHook::pickleId, 4, "pickleId")};
  }
};
inline Text GetActionId(const CommandRunAfterTestCaseHook* r) { return r ? r->actionId : Text{}; }
inline Text GetTestCaseHookDefinitionId(const CommandRunAfterTestCaseHook* r) {
  return r ? r->testCaseHookDefinitionId : Text{};
}
inline Text GetPickleId(const CommandRunAfterTestCaseHook* r) { return r ? r->pickleId : Text{}; }

// Command: run one test step.
struct CommandRunTestStep {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandRunTestStep";
  static constexpr int kPath[] = {42};
  Text actionId;
  Text stepDefinitionId;
  // Stands between two texts because of its number 4. The element pointers lead to groups of any
  // depth, so the size of this command is not bounded by the length of the list.
  List<StepMatchArgument*> stepMatchArguments;
  Text pickleId;
  PickleStepArgument* pickleStepArgument = nullptr;
  static constexpr auto Fields() {
    // The numbers run 1, 3, 4, 5, 6. pickleStepArgument is a plain record field with a number of
    // its own; the oneof sits one level down, inside PickleStepArgument.
    return std::tuple{Field(&CommandRunTestStep::actionId, 1, "actionId"),
                      Field(&CommandRunTestStep::stepDefinitionId, 3, "stepDefinitionId"),
                      Field(&CommandRunTestStep::stepMatchArguments, 4, "stepMatchArguments"),
                      Field(&CommandRunTestStep::pickleId, 5, "pickleId"),
                      Field(&CommandRunTestStep::pickleStepArgument, 6, "pickleStepArgument")};
  }
};
inline Text GetActionId(const CommandRunTestStep* r) { return r ? r->actionId : Text{}; }
inline Text GetStepDefinitionId(const CommandRunTestStep* r) {
  return r ? r->stepDefinitionId : Text{};
}
inline const List<StepMatchArgument*>& GetStepMatchArguments(const CommandRunTestStep* r) {
  return ListOf(r, &CommandRunTestStep::stepMatchArguments);
}
inline Text GetPickleId(const CommandRunTestStep* r) { return r ? r->pickleId : Text{}; }
// Null when the step has neither doc string nor table, or the record it gives may have nothing
// set; GetDocString and GetDataTable cover both.
inline PickleStepArgument* GetPickleStepArgument(const CommandRunTestStep* r) {
  return r ? r->pickleStepArgument : nullptr;
}

// An argument of a step match.
struct StepMatchArgument {
  static constexpr std::string_view kFullName = "io.tamberon.messages.StepMatchArgument";
  static constexpr int kPath[] = {43};
  Text parameterTypeName;
  // The root of the group tree for this argument. Null gives start 0, an empty value and no
  // children through the getters.
  StepMatchArgument_Group* group = nullptr;
  static constexpr auto Fields() {
    // The two fields have the numbers 2 and 5, with nothing at 1, 3 or 4; readers of the binary
    // form go by these numbers.
    return std::tuple{Field(&StepMatchArgument::parameterTypeName, 2, "parameterTypeName"),
                      Field(&StepMatchArgument::group, 5, "group")};
  }
};
inline Text GetParameterTypeName(const StepMatchArgument* r) {
  return r ? r->parameterTypeName : Text{};
}
inline StepMatchArgument_Group* GetGroup(const StepMatchArgument* r) {
  return r ? r->group : nullptr;
}

// A capture group of a step match argument; groups nest without bound.
struct StepMatchArgument_Group {
  static constexpr std::string_view kFullName = "io.tamberon.messages.StepMatchArgument.Group";
  static constexpr int kPath[] = {43, 0};
  // An offset of 0 is a real position at the start of the text and also the value of a group that
  // was never filled, so it does not show whether a group took part in the match.
  uint32_t start = 0;
  Text value;
  // The type refers to itself through pointers in a list, which the forward declaration allows.
  // The data sets the depth, so a function that calls itself for each child uses stack in
  // proportion to the nesting; a loop with its own work list does not.
  List<StepMatchArgument_Group*> children;
  static constexpr auto Fields() {
    return std::tuple{Field(&StepMatchArgument_Group::start, 1, "start"),
                      Field(&StepMatchArgument_Group::value, 2, "value"),
                      Field(&StepMatchArgument_Group::children, 3, "children")};
  }
};
inline uint32_t GetStart(const StepMatchArgument_Group* r) { return r ? r->start : 0; }
inline Text GetValue(const StepMatchArgument_Group* r) { return r ? r->value : Text{}; }
inline const List<StepMatchArgument_Group*>& GetChildren(const StepMatchArgument_Group* r) {
  return ListOf(r, &StepMatchArgument_Group::children);
}

// Command: generate a snippet for an undefined step.
struct CommandGenerateSnippet {
  static constexpr std::string_view kFullName = "io.tamberon.messages.CommandGenerateSnippet";
  static constexpr int kPath[] = {44};
  Text actionId;
  // Several expressions can be offered for one undefined step, and their order in the list is kept
  // when the record is walked.
  List<GeneratedExpression*> generatedExpressions;
  PickleStepArgument* pickleStepArgument = nullptr;
  static constexpr auto Fields() {
    // Numbers 1, 2 and 5; the argument has 5 here and 6 in CommandRunTestStep, although both point
    // to the same record type.
    return std::tuple{
        Field(&CommandGenerateSnippet::actionId, 1, "actionId"),
        Field(&CommandGenerateSnippet::generatedExpressions, 2, "generatedExpressions"),
        Field(&CommandGenerateSnippet::pickleStepArgument, 5, "pickleStepArgument")};
  }
};
inline Text GetActionId(const CommandGenerateSnippet* r) { return r ? r->actionId : Text{}; }
inline const List<GeneratedExpression*>& GetGeneratedExpressions(const CommandGenerateSnippet* r) {
  return ListOf(r, &CommandGenerateSnippet::generatedExpressions);
}
// Lets snippet code ask whether the step needs an extra parameter: a non-null GetDocString or
// GetDataTable on the result says which kind.
inline PickleStepArgument* GetPickleStepArgument(const CommandGenerateSnippet* r) {
  return r ? r->pickleStepArgument : nullptr;
}

// An expression generated for a snippet.
struct GeneratedExpression {
  static constexpr std::string_view kFullName = "io.tamberon.messages.GeneratedExpression";
  static constexpr int kPath[] = {45};
  Text text;
  // Type names as texts, not pointers to ParameterTypeConfig, so finding the configuration means
  // looking it up by name. A name may occur more than once if the expression uses the type
  // repeatedly.
  List<Text> parameterTypeNames;
  static constexpr auto Fields() {
    return std::tuple{Field(&GeneratedExpression::text, 1, "text"),
                      Field(&GeneratedExpression::parameterTypeNames, 2, "parameterTypeNames")};
  }
};
inline Text GetText(const GeneratedExpression* r) { return r ? r->text : Text{}; }
// The reference points into the record; with a null record it is the shared empty list of texts,
// the same object that GetAbsolutePaths gives for a null SourcesConfig.
inline const List<Text>& GetParameterTypeNames(const GeneratedExpression* r) {
  return ListOf(r, &GeneratedExpression::parameterTypeNames);
}

// Every record type of the schema, in schema order (the order of registration).
template <class... R>
struct RecordTypes {};
using SchemaRecords = RecordTypes<
    Timestamp, Duration, Envelope, Location, SourceReference, Media, Source, SolvardDocument,
    SolvardDocument_Comment, SolvardDocument_Feature, SolvardDocument_Feature_Tag,
    SolvardDocument_Feature_FeatureChild, SolvardDocument_Feature_FeatureChild_Rule,
    SolvardDocument_Feature_FeatureChild_RuleChild, SolvardDocument_Feature_Background,
    SolvardDocument_Feature_Scenario, SolvardDocument_Feature_Scenario_Examples,
    SolvardDocument_Feature_TableRow, SolvardDocument_Feature_TableRow_TableCell,
    SolvardDocument_Feature_Step, SolvardDocument_Feature_Step_DataTable,
    SolvardDocument_Feature_Step_DocString, Attachment, Pickle, Pickle_PickleTag, Pickle_PickleStep,
    PickleStepArgument, PickleStepArgument_PickleDocString, PickleStepArgument_PickleTable,
    PickleStepArgument_PickleTable_PickleTableRow,
    PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell, PickleAccepted, PickleRejected,
    TestRunStarted, TestCasePreparedStep, TestCasePrepared, TestCaseStarted,
    TestCaseStarted_Platform, TestCaseFinished, TestStepMatched, TestStepStarted, TestStepFinished,
    TestHookStarted, TestHookFinished, TestResult, TestRunFinished, CommandStart, SourcesConfig,
    SourcesFilterConfig, UriToLinesMapping, SourcesOrder, RuntimeConfig, SupportCodeConfig,
    TestCaseHookDefinitionConfig, StepDefinitionConfig, StepDefinitionPattern, ParameterTypeConfig,
    CommandActionComplete, CommandRunBeforeTestRunHooks, CommandRunAfterTestRunHooks,
    CommandInitializeTestCase, CommandRunBeforeTestCaseHook, CommandRunAfterTestCaseHook,
    CommandRunTestStep, StepMatchArgument, StepMatchArgument_Group, CommandGenerateSnippet,
    GeneratedExpression>;

}  // namespace solvard::messages
