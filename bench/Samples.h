#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

/// The median of `samples` timings of `work`, in seconds. The machine is shared, so one slow sample says little.
/// `prepare` runs before each timing, untimed.
template <class Prepare, class Work>
double medianSeconds(int samples, Prepare&& prepare, Work&& work) {
  std::vector<double> seconds;
  seconds.reserve(static_cast<size_t>(samples));
  for (int sample = 0; sample < samples; ++sample) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::nth_element(seconds, seconds.begin() + samples / 2);
  return seconds[static_cast<size_t>(samples / 2)];
}

/// The median of some figures.
inline double median(std::vector<double> figures) {
  if (figures.empty()) return 0;
  std::ranges::nth_element(figures, figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2));
  return figures[figures.size() / 2];
}

template <class Work>
double medianSeconds(int samples, Work&& work) {
  return medianSeconds(
      samples, [] {}, work);
}

}  // namespace bench
