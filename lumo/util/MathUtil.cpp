#include "lumo/util/MathUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"

namespace lumo {

namespace {

std::once_flag seeded;

}  // namespace

int MathUtil::random(int a, int b) {
  std::call_once(seeded, [] { srand48(TimeUtil::getLocalTimestamp()); });
  const int64_t low = std::min(a, b);
  const int64_t high = std::max(a, b);
  return static_cast<int>(low + lrand48() % (high - low + 1));
}

void MathUtil::seed(long value) {
  // Seeded once on its own first, that a later first draw does not seed it again from the clock.
  std::call_once(seeded, [] {});
  srand48(value);
}

bool MathUtil::compareVersion(std::string_view a, std::string_view b) {
  std::vector<int> numbersA;
  std::vector<int> numbersB;
  StringUtil::split2i(a, ".", &numbersA);
  StringUtil::split2i(b, ".", &numbersB);
  return numbersA > numbersB;
}

}  // namespace lumo
