// The registry of the message library and the start-up that fills it once.
#include "messages/registry.h"

#include <algorithm>

#include "messages/descriptor.h"
#include "messages/enums.h"
#include "messages/records.h"

namespace solvard::messages {
namespace {

// The file name the compressed descriptor is registered under.
constexpr std::string_view kSchemaFileName = "messages.proto";

// Scans the entries in order and compares the field that the member pointer selects, so one helper
// serves all three entry types. The result points into the vector, so a later push_back to that
// vector can leave it dangling.
template <class Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string_view Entry::*name,
                        std::string_view wanted) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const Entry& e) { return e.*name == wanted; });
  return it == entries.end() ? nullptr : &*it;
}

// A function-local static is built on the first call, so the registry can be used even while other
// static objects are being initialized. Code outside this file gets it only as const, through
// MessageRegistry.
Registry& GlobalRegistry() {
  static Registry registry;
  return registry;
}

void RegisterEnums(Registry& registry) {
  registry.RegisterEnum(kSourcesOrderType.full_name, SourcesOrderType_name, SourcesOrderType_value);
  registry.RegisterEnum(kStepDefinitionPatternType.full_name, StepDefinitionPatternType_name,
                        StepDefinitionPatternType_value);
  registry.RegisterEnum(kMediaEncoding.full_name, Media_Encoding_name, Media_Encoding_value);
  registry.RegisterEnum(kTestResultStatus.full_name, TestResult_Status_name,
                        TestResult_Status_value);
}

// The unnamed argument only lets the compiler deduce R... from the list. The comma fold runs left
// to right, so types_ keeps the order of that list.
template <class... R>
void RegisterRecordTypes(Registry& registry, RecordTypes<R...>) {
  (registry.RegisterType(typeid(R), R::kFullName), ...);
}

}  // namespace

bool Registry::RegisterEnum(std::string_view full_name, std::span<const EnumValue> names,
                            std::span<const EnumValue> values) {
  // Checking before the push keeps full names unique: a repeated name leaves the first entry and
  // its tables in place.
  if (FindEnum(full_name)) return false;
  enums_.push_back({full_name, names, values});
  return true;
}

bool Registry::RegisterType(std::type_index type, std::string_view full_name) {
  // Only the name is checked, so one type may be entered under two names; TypeName then answers
  // the one registered first.
  if (FindType(full_name)) return false;
  types_.push_back({type, full_name});
  return true;
}

bool Registry::RegisterFile(std::string_view name, std::span<const uint8_t> descriptor) {
  if (FindFile(name)) return false;
  files_.push_back({name, descriptor});
  return true;
}

// The pointer refers to an element of enums_, so it should not be kept across a later
// RegisterEnum.
const RegisteredEnum* Registry::FindEnum(std::string_view full_name) const {
  return FindByName(enums_, &RegisteredEnum::full_name, full_name);
}

std::optional<std::type_index> Registry::FindType(std::string_view full_name) const {
  const RegisteredType* entry = FindByName(types_, &RegisteredType::full_name, full_name);
  if (!entry) return std::nullopt;
  // The type index is copied out, so unlike the pointer from FindEnum it stays valid after further
  // registrations.
  return entry->type;
}

std::string_view Registry::TypeName(std::type_index type) const {
  auto it = std::find_if(types_.begin(), types_.end(),
                         [&](const RegisteredType& e) { return e.type == type; });
  return it == types_.end() ? std::string_view{} : it->full_name;
}

std::optional<std::span<const uint8_t>> Registry::FindFile(std::string_view name) const {
  const RegisteredFile* entry = FindByName(files_, &RegisteredFile::name, name);
  // The optional tells an unknown file from a registered one whose descriptor is empty.
  if (!entry) return std::nullopt;
  return entry->descriptor;
}

const Registry& MessageRegistry() { return GlobalRegistry(); }

void InitMessages() {
  // The initializer of a local static runs once even when threads call together, and the others
  // wait for it. Whichever call returns, the registry is already filled.
  static const bool initialized = [] {
    Registry& registry = GlobalRegistry();
    RegisterEnums(registry);
    RegisterRecordTypes(registry, SchemaRecords{});
    registry.RegisterFile(kSchemaFileName, CompressedDescriptor());
    return true;
  }();
  (void)initialized;
}

}  // namespace solvard::messages
