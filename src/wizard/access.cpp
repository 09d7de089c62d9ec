/*
 * Asks the host whether a user may act on a class. ObjectOf maps the class to the type and id
 * under which the host secures it, and Check puts the question and turns the reply into done,
 * denied or failed. CheckImportRights and CheckAccess add their own rules on top of Check. The
 * codes to ask for come from the two functions that go by class name.
 */
#include "wizard/access.h"

#include <algorithm>
#include <iterator>

#include "common/error.h"
#include "common/platform/host_services.h"
#include "common/schema.h"
#include "session/messages.h"

namespace tav {
namespace {

constexpr std::int32_t kItemClassObject = 3;
constexpr std::int32_t kSecondImportCode = 0x400000;

struct SecurityObject {
  std::int32_t type;
  std::int32_t id;
};

struct ClassObject {
  std::int32_t class_type;
  SecurityObject object;
};

constexpr ClassObject kClassObjects[] = {
    {base_class::kAccount, {0, 0}},      {base_class::kCurrency, {1, 0}},
    {base_class::kVoucherGroup, {5, 0}}, {base_class::kAuxData, {2004, 0}},
    {base_class::kMeasureUnit, {7, 0}},  {base_class::kSettleType, {10, 0}},
    {item_class::kAuxProp, {1099, 23}},  {kInOutTypeClass, {2005, kInOutTypeClass}},
};

SecurityObject ObjectOf(SecuredClass secured) {
  const auto* found = std::ranges::find(kClassObjects, secured.iType, &ClassObject::class_type);
  if (found != std::end(kClassObjects)) return found->object;
  // A class outside the table is secured as an item class under its own id, so lItemClassID 4
  // gives type 3 and id 4.
  return {kItemClassObject, secured.lItemClassID};
}

}  // namespace

std::int32_t ExportAccessCode(std::string_view class_name) {
  if (class_name == kInOutTypeName) return 16;
  return class_name == kAuxPropName ? 0x100000 : 0x800000;
}

std::int32_t ImportAccessCode(std::string_view class_name) {
  return class_name == kAccountName ? 0x1000000 : 0x20000;
}

Outcome Check(std::string_view props, SecuredClass secured, std::int32_t DesiredAccess) {
  const SecurityObject object = ObjectOf(secured);
  try {
    const bool granted =
        CreateObject<SecurityInfo>()->AccessCheck(props, object.type, object.id, DesiredAccess);
    return granted ? Outcome::Done() : Outcome::Denied();
  } catch (const Error& error) {
    // A failure stays distinct from a denial, so a caller can tell a missing right from a host
    // that gave no answer.
    return Outcome::Failed(error.Description());  // The run goes on with its next class.
  }
}

Outcome CheckImportRights(std::string_view props, SecuredClass secured, std::int32_t first_code) {
  const Outcome first = Check(props, secured, first_code);
  const Outcome second = Check(props, secured, kSecondImportCode);
  // The second result wins unless it passes: if the first is denied and the second failed, the
  // caller gets the failure. When the second passes, the first decides.
  return second ? first : second;
}

Outcome CheckAccess(std::string_view props, SecuredClass secured, std::int32_t DesiredAccess) {
  // Replaced before the lookup, so the table's own entry for this class serves only callers of
  // Check and CheckImportRights. The parameter is a copy, and the caller's value stays as it was.
  if (secured.iType == item_class::kAuxProp) {
    secured = SecuredClass::Of(DataType::kItem, item_class::kMaterial);
  }
  Outcome access = Check(props, secured, DesiredAccess);
  if (access.kind == Outcome::Kind::kFailed) ShowPlatformMessage(access.reason);
  return access;
}

}  // namespace tav
