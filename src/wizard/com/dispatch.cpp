/*
 * Lets a host that knows only names and dispatch ids call the members of _clsForm. FindDispIDs
 * looks a name up in kMembers, and InvokeMember finds the id in the same table, checks the
 * arguments, converts the one argument to a Value and passes it to the entry's Call function. That
 * function makes the typed call and sets the type of the result.
 */
#include "wizard/com/dispatch.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "common/value.h"
#include "wizard/com/client.h"

namespace tav::com {
namespace {

constexpr DISPID kFirstParameter = 0;

HRESULT CallShowForm(_clsForm& form, const Value& argument, VARIANT&) {
  const std::int32_t showtype = argument.ToInt();
  // Checked before the cast, which would otherwise wrap: 65536 would become 0, and that value has
  // a meaning of its own for ShowForm.
  if (!std::in_range<std::int16_t>(showtype)) throw Error(errors::kOverflow, "Invoke", "溢出");
  return form.ShowForm(static_cast<std::int16_t>(showtype));
}

HRESULT CallIsManager(_clsForm& form, const Value&, VARIANT& result) {
  result.vt = kVtBool;
  return form.IsManager(&result.boolVal);
}

HRESULT CallExpExcelAccount(_clsForm& form, const Value& argument, VARIANT& result) {
  result.vt = kVtBool;
  // The temporary string lives until the call has returned, and is then freed here.
  return form.ExpExcelAccount(MakeString(argument.ToText()).get(), &result.boolVal);
}

struct Member {
  DISPID id;
  std::string_view name;
  std::string_view parameter;  // None has more than one.
  HRESULT (*call)(_clsForm& form, const Value& argument, VARIANT& result);
};

constexpr Member kMembers[] = {
    {_clsForm::kShowForm, "ShowForm", "showtype", CallShowForm},
    {_clsForm::kIsManager, "IsManager", "", CallIsManager},
    {_clsForm::kExpExcelAccount, "ExpExcelAccount", "strFile", CallExpExcelAccount},
};

bool IsNamed(const char16_t* given, std::string_view name) {
  // The test for an empty name keeps an empty `given` from matching the parameter that IsManager
  // does not have.
  return given != nullptr && !name.empty() &&
         std::ranges::equal(std::u16string_view(given), name, [](char16_t wide, char letter) {
           // Without the range test the narrowing could make a false match: U+0153 would be cut to
           // 0x53, the letter S.
           return wide < 0x80 && ToLower(static_cast<char>(wide)) == ToLower(letter);
         });
}

// Gives the value in the variant itself, or the one it points to when kVtByRef is set. The caller
// must already have matched T to the type in `vt`.
template <class T>
const T& Content(const VARIANT& variant, const T& in_place) {
  if ((variant.vt & kVtByRef) == 0) return in_place;
  if (variant.byref == nullptr) throw Error(errors::kTypeMismatch, "Invoke", "类型不匹配");
  return *static_cast<const T*>(variant.byref);
}

// One reference to a variant is followed, and the variant found may in turn refer to a plain
// value: 0x400C leads to, say, 0x4003, which is read as an integer through its pointer. A second
// reference to a variant falls through to the type mismatch.
Value ValueOf(const VARIANT& given) {
  // A script passes its variables as references to variants.
  const VARIANT& variant = given.vt == (kVtVariant | kVtByRef) ? Content(given, given) : given;
  switch (variant.vt & ~kVtByRef) {
    case kVtEmpty:
      return {};
    case kVtI2:
      return Content(variant, variant.iVal);
    case kVtI4:
      return Content(variant, variant.lVal);
    case kVtR8:
      return Content(variant, variant.dblVal);
    case kVtBool:
      return Content(variant, variant.boolVal) != kVariantFalse;
    case kVtBstr:
      return TextOf(Content(variant, variant.bstrVal));
    default:
      throw Error(errors::kTypeMismatch, "Invoke", "类型不匹配");
  }
}

// The single argument may come by position or by name. cArgs counts the named ones too, so a named
// call of ShowForm has both counts at 1, and its name must carry the id 0 that FindDispIDs gave
// out.
HRESULT CheckArguments(const Member& member, const DISPPARAMS& arguments) {
  const std::uint32_t expected = member.parameter.empty() ? 0 : 1;
  if (arguments.cArgs != expected || arguments.cNamedArgs > expected) return kBadParamCount;
  if (arguments.cArgs > 0 && arguments.rgvarg == nullptr) return kNullPointer;
  if (arguments.cNamedArgs == 0) return kOk;
  if (arguments.rgdispidNamedArgs == nullptr) return kNullPointer;
  return *arguments.rgdispidNamedArgs == kFirstParameter ? kOk : kParamNotFound;
}

}  // namespace

HRESULT FindDispIDs(std::span<const char16_t* const> names, DISPID* ids) noexcept {
  // All ids start as unknown, so the names that fail below need no further work. An unknown
  // parameter makes the result a failure, but the other names are still resolved.
  std::fill_n(ids, names.size(), kUnknownDispID);
  const auto* member = std::ranges::find_if(
      kMembers, [&](const Member& each) { return !names.empty() && IsNamed(names[0], each.name); });
  if (member == std::end(kMembers)) return kUnknownName;
  ids[0] = member->id;
  HRESULT result = kOk;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (IsNamed(names[i], member->parameter)) {
      ids[i] = kFirstParameter;
    } else {
      result = kUnknownName;
    }
  }
  return result;
}

HRESULT InvokeMember(_clsForm& form, DISPID id, const DISPPARAMS& arguments,
                     VARIANT& result) noexcept {
  const auto* member = std::ranges::find(kMembers, id, &Member::id);
  if (member == std::end(kMembers)) return kMemberNotFound;
  if (const HRESULT fault = CheckArguments(*member, arguments); fault != kOk) return fault;
  try {
    const Value argument = arguments.cArgs == 0 ? Value() : ValueOf(*arguments.rgvarg);
    // Any failure of the member becomes kException; its own code waits in the pending error, where
    // Invoke picks it up.
    return member->call(form, argument, result) == kOk ? kOk : kException;
  } catch (const Error& error) {  // From the conversion: the members themselves throw nothing.
    return error.Number() == errors::kOverflow ? kOverflow : kTypeMismatch;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

}  // namespace tav::com
