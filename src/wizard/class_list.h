#pragma once

// The classes that the wizard window lists on each of its tabs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/views.h"

namespace tav {

inline constexpr std::string_view kAccountName = "科目";
inline constexpr std::string_view kAuxPropName = "商品辅助属性";
inline constexpr std::string_view kInOutTypeName = "收支类别";

// Which exchange object serves a class.
enum class DataType { kUnknown = 0, kBaseData = 3, kItem = 4, kAuxProp = 5, kInOutType = 6 };

// By the first four letters of a row's key, in any case.
DataType GetSrcDataType(std::string_view key);

struct ClassRow {
  std::string key;           // "ITEM", "DATA", "AUXL" or "TYPE", followed by the tag.
  std::string text;          // The name of the class, and of its sheet.
  std::int32_t tag = 0;      // The class id.
  std::size_t position = 0;  // In the list, from 0.
};

// The rows of one tab's list view.
class ClassList {
 public:
  ClassList(Tab tab, WizardView& view) : tab_(tab), view_(view) {}

  // Lists the exchangeable classes of the session's account set. A failure is shown to the user,
  // and leaves the list empty.
  void AddList();

  void TickAll(bool ticked);
  std::vector<ClassRow> Ticked() const;

 private:
  ClassListView& List() const { return view_.Classes(tab_); }

  Tab tab_;
  WizardView& view_;
  std::vector<ClassRow> rows_;
};

}  // namespace tav
