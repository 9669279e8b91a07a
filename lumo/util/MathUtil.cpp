#include "lumo/util/MathUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"

namespace lumo {

int MathUtil::random(int a, int b) {
  static std::once_flag seeded;
  std::call_once(seeded, [] { srand48(TimeUtil::getLocalTimestamp()); });
  const int64_t low = std::min(a, b);
  const int64_t high = std::max(a, b);
  return static_cast<int>(low + lrand48() % (high - low + 1));
}

bool MathUtil::compareVersion(std::string_view a, std::string_view b) {
  std::vector<int> numbersA;
  std::vector<int> numbersB;
  StringUtil::split2i(a, ".", &numbersA);
  StringUtil::split2i(b, ".", &numbersB);
  return numbersA > numbersB;
}

}  // namespace lumo
