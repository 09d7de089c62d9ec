#pragma once

#include <string>
#include <string_view>

namespace tav {

// The help code of a name: each Chinese character of GB2312 becomes its upper-case pinyin initial,
// and every other character stays. 北京ab公司 gives BJabGS.
std::string GetPY(std::string_view text);

}  // namespace tav
