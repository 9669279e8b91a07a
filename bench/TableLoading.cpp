// Loading the game's tables, and 50,000 rows of them, against the least that any loader must do: inflate each entry of
// the archive, checking its CRC, and parse its XML.

#include <benchmark/benchmark.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "Classes/config/CfgZip.h"
#include "Classes/config/XmlMgr.h"
#include "tests/support/Folders.h"
#include "tests/support/ZipFixture.h"

namespace {

using Entries = std::map<std::string, std::string>;

constexpr size_t kRowCount = 50'000;
constexpr double kAllowedRatio = 1.4;

size_t countRows(std::string_view xml) {
  size_t count = 0;
  for (size_t at = 0; (at = xml.find("<row", at)) != std::string_view::npos; ++at) ++count;
  return count;
}

/// The game's own tables, each repeated as often as it takes to reach the row count. The copies have keys of their own.
std::string makeLargeArchive() {
  Entries entries;
  velmora::CfgZip::readCfgZipData(test::assetFolder() / "zh-cn/config/cfg.zip", &entries);
  size_t rows = 0;
  for (const auto& [name, xml] : entries) rows += countRows(xml);
  if (rows == 0) return {};

  for (auto& [name, xml] : entries) {
    const size_t first = xml.find("<row");
    const std::string original = xml.substr(first, xml.rfind("</table>") - first);
    for (size_t copy = 1; copy * rows < kRowCount; ++copy) {
      std::string renumbered = original;
      for (size_t at = 0; (at = renumbered.find("<row", at)) != std::string::npos; ++at) {
        renumbered.insert(renumbered.find('"', at) + 1, std::to_string(copy));
      }
      xml.insert(xml.rfind("</table>"), renumbered);
    }
  }
  return test::makeZip({entries.begin(), entries.end()}, true);
}

/// Straight from the archive's file into one buffer an entry, which the parser works in.
void inflateAndParse(const std::string& path) {
  unzFile zip = unzOpen64(path.c_str());
  std::string xml;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    if (unzOpenCurrentFile(zip) != UNZ_OK) break;
    xml.assign(info.uncompressed_size, '\0');
    const int count = unzReadCurrentFile(zip, xml.data(), static_cast<unsigned>(xml.size()));
    if (unzCloseCurrentFile(zip) != UNZ_OK || count != static_cast<int>(xml.size())) break;
    rapidxml::xml_document<> document;
    document.parse<0>(xml.data());
    benchmark::DoNotOptimize(document.first_node());
  }
  unzClose(zip);
}

size_t countRows(const velmora::XmlMgr& holder) {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the expansions join into one sum
#define VELMORA_ROWS(Table) +holder.get##Table##CfgList().size()
  return VELMORA_TABLES(VELMORA_ROWS);
#undef VELMORA_ROWS
}

template <class Work>
double secondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::ranges::nth_element(values, values.begin() + static_cast<ptrdiff_t>(values.size() / 2));
  return values[values.size() / 2];
}

/// Loads the archive from `path` a few times, each time beside the bare parse of the same archive, and gives the
/// median of the ratios of the two, which a busy machine disturbs less than their sums.
void measureLoading(benchmark::State& state, const std::string& path, size_t leastRows) {
  std::vector<double> bare;
  std::vector<double> ratios;
  for (auto _ : state) {
    inflateAndParse(path);  // grows the heap, whose page faults would otherwise be charged to the bare parse alone
    bare.push_back(secondsOf([&] { inflateAndParse(path); }));
    velmora::XmlMgr holder;
    const double seconds = secondsOf([&] { holder.parseArchive(path); });
    if (countRows(holder) < leastRows) return state.SkipWithError("rows were lost");
    state.counters["rows"] = static_cast<double>(countRows(holder));
    state.SetIterationTime(seconds);
    ratios.push_back(seconds / bare.back());
  }
  state.counters["bare_ms"] = median(bare) * 1000;
  state.counters["ratio"] = median(ratios);
  if (median(ratios) > kAllowedRatio) state.SetLabel("over the allowed ratio to the bare parse");
}

void TableLoading(benchmark::State& state) {
  const std::string archive = makeLargeArchive();
  if (archive.empty()) return state.SkipWithError("the assets are not built");
  const test::TempFolder folder;
  measureLoading(state, folder.write("cfg.zip", archive), kRowCount);
}

void GameTableLoading(benchmark::State& state) {
  const std::string path = test::assetFolder() / "zh-cn/config/cfg.zip";
  if (!std::filesystem::exists(path)) return state.SkipWithError("the assets are not built");
  measureLoading(state, path, 1);
}

// Records are never freed, so the number of rounds is fixed.
BENCHMARK(TableLoading)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(GameTableLoading)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
