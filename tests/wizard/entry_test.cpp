/*
 * Drives the form as a COM client would: through the class factory, by raw table slot, by name
 * through IDispatch and by direct call. Failures come back as result codes, which ThrowIfFailed
 * turns into errors that the tests can match by number, source and text. window.user plays the
 * user while the window is shown, and objects.Override replaces a host component for the rest of
 * the test.
 */
#include <filesystem>
#include <functional>
#include <thread>

#include <dlfcn.h>

#include "common/platform/host_services.h"
#include "support/errors.h"
#include "wizard/com/client.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;
using namespace com;

class EntryTest : public WizardFixture {
 protected:
  bool IsManager() {
    // Clears earlier messages, so that a test sees only those of this call.
    desktop.messages.clear();
    // Starts as neither of the two COM truth values but counts as true below, so a member that
    // never writes its answer cannot pass for one that said no.
    VARIANT_BOOL answer = 1;
    ThrowIfFailed(form->IsManager(&answer));
    return answer != kVariantFalse;
  }

  bool ExportAccounts(std::string_view file) {
    VARIANT_BOOL answer = 1;
    ThrowIfFailed(form->ExpExcelAccount(MakeString(file).get(), &answer));
    return answer != kVariantFalse;
  }

  // COM expects the arguments last to first. The tests pass one at most, so the order does not
  // show here.
  HRESULT Invoke(DISPID member, std::vector<VARIANT> arguments) {
    DISPPARAMS parameters{.rgvarg = arguments.data(),
                          .cArgs = static_cast<std::uint32_t>(arguments.size())};
    return form->Invoke(member, kNullIID, 0, kDispatchMethod, &parameters, &result, &exception,
                        nullptr);
  }

  static VARIANT Integer(std::int32_t number) { return {.vt = kVtI4, .lVal = number}; }

  Ptr<_clsForm> form = CreateForm();
  VARIANT result;
  EXCEPINFO exception;
};

TEST(Entry, TheLibraryHandsOutItsOneClassByItsPlainName) {
  // Looks the function up by its plain name at run time, as a loader would. A name mangled by C++
  // would not be found, and the pointer would be null.
  const auto get_class =
      reinterpret_cast<decltype(&DllGetClassObject)>(dlsym(RTLD_DEFAULT, "DllGetClassObject"));
  ASSERT_NE(get_class, nullptr);
  // Points at itself only to be non-null, so that the check below proves that a refused call
  // clears it.
  void* object = &object;
  EXPECT_EQ(get_class(kLibraryID, IClassFactory::kIID, &object), kClassNotAvailable);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(get_class(kFormClassID, IDispatch::kIID, &object), kNoInterface);
  ASSERT_EQ(get_class(kFormClassID, IClassFactory::kIID, &object), kOk);

  const Ptr<IClassFactory> factory(static_cast<IClassFactory*>(object));
  // A non-null outer object asks for aggregation, which the factory must refuse.
  EXPECT_EQ(factory->CreateInstance(factory.get(), IUnknown::kIID, &object), kNoAggregation);
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::kIID, &object), kOk);
  auto* unknown = static_cast<IUnknown*>(object);
  EXPECT_EQ(unknown->QueryInterface(IClassFactory::kIID, &object), kNoInterface);
  ASSERT_EQ(unknown->QueryInterface(IDispatch::kIID, &object), kOk);
  EXPECT_EQ(object, unknown);
  // CreateInstance gave one reference and the successful QueryInterface a second, so the releases
  // leave 1 and then 0. The refused query must not have added any.
  EXPECT_EQ(unknown->Release(), 1);
  EXPECT_EQ(unknown->Release(), 0);
}

TEST_F(EntryTest, TheMembersFollowTheSevenStandardSlots) {
  using Slot = void (*)();
  // The first word of a COM object points to its function table. IUnknown fills slots 0 to 2 and
  // IDispatch 3 to 6, so the form's own members start at 7, and each takes the object as its first
  // argument.
  const Slot* slots = *reinterpret_cast<Slot**>(form.get());
  // The user leaves at once; closing the window shows that slot 7 led to ShowForm.
  window.user = [](WizardEvents& events) { events.cmdExit_Click(); };
  VARIANT_BOOL answer = kVariantFalse;
  EXPECT_EQ(reinterpret_cast<HRESULT (*)(void*, std::int16_t)>(slots[7])(form.get(), 1), kOk);
  EXPECT_TRUE(window.closed);
  EXPECT_EQ(reinterpret_cast<HRESULT (*)(void*, VARIANT_BOOL*)>(slots[8])(form.get(), &answer),
            kOk);
  EXPECT_EQ(answer, -1);
}

TEST_F(EntryTest, MembersAreCalledByNameWithTheirArgumentsConverted) {
  const char16_t* names[] = {u"expexcelACCOUNT", u"strFile", u"showtype"};
  DISPID ids[3] = {};
  // The first name is the member, in any case, and the others are its parameters. strFile is
  // parameter 0, while showtype is not a parameter of this member, so the call reports an unknown
  // name but still fills in the two it found.
  EXPECT_EQ(form->GetIDsOfNames(kNullIID, names, 3, 0, ids), kUnknownName);
  ASSERT_THAT(ids, ElementsAre(0x60030002, 0, kUnknownDispID));
  // A parameter's name in first place is looked up as a member, and there is none called that.
  EXPECT_EQ(form->GetIDsOfNames(kNullIID, names + 1, 1, 0, ids + 1), kUnknownName);
  // A caller's mistakes are refused before anything is read or written.
  const std::vector<DISPID> resolved(std::begin(ids), std::end(ids));
  EXPECT_EQ(form->GetIDsOfNames(IDispatch::kIID, names, 3, 0, ids), kUnknownInterface);
  EXPECT_EQ(form->GetIDsOfNames(kNullIID, nullptr, 3, 0, ids), kNullPointer);
  EXPECT_THAT(ids, ElementsAreArray(resolved));
  std::uint32_t count = 7;
  EXPECT_EQ(form->GetTypeInfoCount(&count), kOk);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(form->GetTypeInfoCount(nullptr), kNullPointer);

  const String file = MakeString(folder.Path("科目表.xls"));
  VARIANT text{.vt = kVtBstr, .bstrVal = file.get()};
  // The argument is a reference to another variant that holds the string, so it has to be followed
  // before it is converted.
  ASSERT_EQ(Invoke(ids[0], {{.vt = kVtVariant | kVtByRef, .byref = &text}}), kOk);
  EXPECT_EQ(result.vt, kVtBool);
  EXPECT_EQ(result.boolVal, kVariantTrue);
  EXPECT_THAT(folder.List(), ElementsAre("科目表.xls"));

  EXPECT_EQ(Invoke(0x60030000, {}), kBadParamCount);
  EXPECT_EQ(Invoke(0x60030000, {text}), kTypeMismatch);
  // 65536 does not fit in 16 bits, and must be refused rather than cut down to 0.
  EXPECT_EQ(Invoke(0x60030000, {Integer(65536)}), kOverflow);
  EXPECT_EQ(Invoke(0x60030003, {}), kMemberNotFound);
}

TEST_F(EntryTest, AnErrorComesBackWithItsNumberSourceAndDescription) {
  // A maker that gives null takes the login away, so a show type that logs on cannot create it.
  objects.Override(clsLogin::kProgID, [] { return nullptr; });
  ASSERT_EQ(Invoke(_clsForm::kShowForm, {Integer(0)}), kException);
  // The low 16 bits carry the error number: 0x01AD is 429.
  EXPECT_EQ(exception.scode, static_cast<HRESULT>(0x800A01AD));
  EXPECT_EQ(TextOf(String(exception.bstrSource).get()), "ObjectFactory");
  EXPECT_EQ(TextOf(String(exception.bstrDescription).get()), "不能创建对象：TAVLogin.clsLogin");

  // The numbers must survive the trip through a result code, a negative one too. The login is
  // still missing here, which does not matter because show type 1 does not log on.
  for (const std::int32_t number : {70, -7777, errors::kValueTooLong}) {
    window.user = [=](WizardEvents&) { throw Error(number, "窗口", "故障"); };
    EXPECT_THAT([&] { ThrowIfFailed(form->ShowForm(1)); }, ThrowsError(number, "窗口", "故障"));
  }
  // An exception that is not an Error must not leave the COM call either; it becomes a result code
  // with the component as its source.
  window.user = [](WizardEvents&) { throw std::bad_alloc(); };
  EXPECT_THAT([&] { ThrowIfFailed(form->ShowForm(1)); },
              ThrowsError(NumberOf(kOutOfMemory), kComponentName, "内存不足"));

  // A member that is given no place for its answer fails, and says why.
  const String file = MakeString(book);
  const std::function<HRESULT()> kWithoutAnswer[] = {
      [&] { return form->IsManager(nullptr); },
      [&] { return form->ExpExcelAccount(file.get(), nullptr); }};
  for (const auto& call : kWithoutAnswer) {
    EXPECT_THAT([&] { ThrowIfFailed(call()); },
                ThrowsError(NumberOf(kNullPointer), kComponentName, "无效的指针"));
  }

  // Another thread has no platform.
  std::thread([&] { EXPECT_EQ(NumberOf(form->ShowForm(1)), errors::kObjectNotSet); }).join();
}

TEST_F(EntryTest, OnlyShowTypeZeroLogsOnAndARefusalShowsNoWindow) {
  int shown = 0;
  window.user = [&](WizardEvents&) { ++shown; };
  EXPECT_EQ(form->ShowForm(0), kOk);
  EXPECT_EQ(shown, 1);

  struct CancelledLogin : clsLogin {
    bool Login(std::string_view caller_code, std::string_view title, bool) override {
      EXPECT_EQ(caller_code, "revid");
      EXPECT_EQ(title, "单据引出引入工具");
      return false;
    }
    void Shutdown() override {}
    const LoginProperties& Properties() const override { return none; }
    LoginProperties none;
  };
  objects.Override(clsLogin::kProgID, [] { return std::make_unique<CancelledLogin>(); });
  // A cancelled login is not an error: the call succeeds, and only the unchanged count shows that
  // no window opened.
  EXPECT_EQ(form->ShowForm(0), kOk);
  EXPECT_EQ(shown, 1);
  // The login would still refuse, so a second window proves that show type 2 never asked it.
  EXPECT_EQ(form->ShowForm(2), kOk);
  EXPECT_EQ(shown, 2);
}

TEST_F(EntryTest, AManagerIsWhoeverBelongsToTheAdministrators) {
  LogOnAs("Clerk");
  EXPECT_FALSE(IsManager());
  EXPECT_THAT(desktop.messages, ElementsAre("只有属于管理员组的用户才能使用基础资料引入引出。"));

  // The same logon now gets another answer, so the groups are read again at each call.
  Run("INSERT t_Group (FUserID, FGroupID) VALUES (2, 0), (2, 1)");
  EXPECT_TRUE(IsManager());
  EXPECT_THAT(desktop.messages, IsEmpty());

  FailBatchesWith("t_Group");
  EXPECT_FALSE(IsManager());
  EXPECT_THAT(desktop.messages, ElementsAre(kFault));

  // A host that gives no groups makes no manager, and says nothing.
  struct NoGroups : NetControlMutex {
    std::optional<Recordset> GetUserInfoByID(std::string_view) override { return std::nullopt; }
  };
  // Batches on t_Group still fail at this point, but this component does not read the table, so no
  // fault is reported.
  objects.Override(NetControlMutex::kProgID, [] { return std::make_unique<NoGroups>(); });
  EXPECT_FALSE(IsManager());
  EXPECT_THAT(desktop.messages, IsEmpty());
}

TEST_F(EntryTest, TheAccountsReplaceAnOldFileOnlyWhenTheyAreComplete) {
  LogOnWithout("FObjectType = 0");  // No right is asked for.
  ASSERT_TRUE(ExportAccounts(book));
  EXPECT_THAT(Open(book)->SheetNames(), UnorderedElementsAre("科目", "科目_Schema"));
  EXPECT_EQ(Open(book)->Sheet("科目").UsedRows(), 19);

  folder.Write("book.xlsx", "old");
  // One failure comes early and one after part of the accounts has been read; the old content must
  // survive both.
  for (const char* failing : {"t_BaseDataItem", "t_ItemDetailV"}) {  // The schema; page 2.
    FailBatchesWith(failing);
    EXPECT_FALSE(ExportAccounts(book));
    EXPECT_EQ(folder.Read("book.xlsx"), "old");
  }
  // From here on the database answers again, so the refusals below come from the path alone.
  StopFailing();
  EXPECT_FALSE(ExportAccounts(folder.Path("lost/book.xlsx")));

  // On POSIX systems a rename can replace a read-only file if its folder is writable, so the
  // refusal cannot be left to the rename.
  std::filesystem::permissions(book, std::filesystem::perms::owner_read);
  EXPECT_FALSE(ExportAccounts(book));
  EXPECT_EQ(folder.Read("book.xlsx"), "old");
}

TEST(Entry, WithoutExcelTheAccountsAreNotExported) {
  // With no parts given, any use of Excel throws. The member turns that into a message and a false
  // answer, while the call itself still succeeds.
  TestPlatform platform;
  VARIANT_BOOL answer = kVariantTrue;
  EXPECT_EQ(CreateForm()->ExpExcelAccount(nullptr, &answer), kOk);
  EXPECT_EQ(answer, kVariantFalse);
  EXPECT_THAT(platform.desktop.messages, ElementsAre("系统未安装Excel软件，上传失败！"));
}

}  // namespace
}  // namespace tav::test
