/*
 * Plans output files as jobs, then brings a directory in line with the plan. The add methods all
 * end in `addGroup`, which claims paths in `owners_` and queues a job. `write` compares the jobs
 * with the last manifest, deletes unplanned files and runs the stale jobs on worker threads.
 * Planning must end before `write`, whose workers hold pointers into `jobs_`.
 */
#include "devkit/assetbuild/frame/OutputTree.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "devkit/assetbuild/frame/Sources.h"
#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild {

namespace fs = std::filesystem;

namespace {

// Empty steps catch a leading slash too: "/a" splits into "" and "a".
bool staysInside(const std::string& path) {
  return std::ranges::none_of(split(path, '/'),
                              [](const std::string& step) { return step.empty() || step == "." || step == ".."; });
}

/// The manifest's lines, or none when another version of the builder wrote it.
std::set<std::string> readManifest(const fs::path& manifest, std::string_view toolVersion) {
  if (!fs::exists(manifest)) return {};
  const std::vector<std::string> lines = split(readFile(manifest), '\n');
  if (lines.front() != toolVersion) return {};
  return {lines.begin() + 1, lines.end()};
}

// Workers draw indices from one shared counter. The jthreads join when the vector is destroyed,
// which happens before `next` goes, so all work is done on return. `work` must not let an
// exception out, or the process terminates.
void forEachInParallel(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers(std::min<size_t>(count, std::max(1U, std::thread::hardware_concurrency())));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t index = next++; index < count; index = next++) work(index);
    });
  }
}

}  // namespace

void OutputTree::add(const Place& place, std::string path, std::string_view recipe, std::function<std::string()> make) {
  addGroup(place, {std::move(path)}, recipe, [make = std::move(make)] { return std::vector<std::string>{make()}; });
}

void OutputTree::addBytes(const Place& place, std::string path, const std::string& bytes) {
  add(place, std::move(path), bytes, [bytes] { return bytes; });
}

void OutputTree::addCopy(const Place& place, std::string path, const fs::path& original) {
  // Built from path, size and modification time, so planning does not read the content.
  const std::string recipe = original.string() + " " + std::to_string(fs::file_size(original)) + " " +
                             std::to_string(fs::last_write_time(original).time_since_epoch().count());
  add(place, std::move(path), recipe, [original] { return readFile(original); });
}

// A group needs at least one path, as `write` identifies it by the first. A rejected path drops
// the whole group.
void OutputTree::addGroup(const Place& place, std::vector<std::string> paths, std::string_view recipe,
                          std::function<std::vector<std::string>()> make) {
  for (const std::string& path : paths) {
    if (!staysInside(path)) return diagnostics_.error(place, "'" + path + "' is not a plain path inside the tree");
    if (const auto [owner, added] = owners_.emplace(path, place); !added) {
      return diagnostics_.error(place, path + " is already made by " + owner->second.toString());
    }
  }
  jobs_.push_back({place, std::move(paths), std::hash<std::string_view>()(recipe), std::move(make)});
}

std::vector<std::string> OutputTree::paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, place] : owners_) paths.push_back(path);
  return paths;
}

OutputTree::Summary OutputTree::write(const fs::path& directory, const fs::path& manifest,
                                      std::string_view toolVersion) {
  const auto entryOf = [](const Job& job) { return std::to_string(job.recipeHash) + " " + job.paths.front() + "\n"; };
  const auto exists = [&](const std::string& path) { return fs::exists(directory / path); };
  const std::set<std::string> previous = readManifest(manifest, toolVersion);

  Summary summary;
  std::string record = std::string(toolVersion) + "\n";
  std::vector<const Job*> stale;
  for (const Job& job : jobs_) {
    const std::string entry = entryOf(job);
    // The entry is compared without its newline, which `readManifest` split away. One missing file
    // makes the whole group stale.
    if (previous.contains(entry.substr(0, entry.size() - 1)) && std::ranges::all_of(job.paths, exists)) {
      record += entry;
      summary.kept += job.paths.size();
    } else {
      stale.push_back(&job);
    }
  }

  // A faulty source plans nothing, which must not cost the outputs that it made before.
  fs::create_directories(directory);
  if (!diagnostics_.failed()) summary.removed = removeStrays(directory);
  if (stale.empty() && summary.removed == 0) return summary;

  writeFile(manifest, record);  // an interrupted build must not trust the files it was replacing
  std::mutex mutex;
  forEachInParallel(stale.size(), [&](size_t index) {
    // A failed job gets no manifest entry and so is stale again in the next run.
    if (!run(*stale[index], directory)) return;
    const std::lock_guard lock(mutex);
    record += entryOf(*stale[index]);
    summary.made += stale[index]->paths.size();
  });
  writeFile(manifest, record);
  return summary;
}

// The guard also keeps a maker's exception from ending the worker thread. `at` throws when the
// maker returned too few contents.
bool OutputTree::run(const Job& job, const fs::path& directory) {
  return diagnostics_.guard(job.place, [&] {
    const std::vector<std::string> contents = job.make();
    for (size_t i = 0; i < job.paths.size(); ++i) writeFile(directory / job.paths[i], contents.at(i));
  });
}

size_t OutputTree::removeStrays(const fs::path& directory) const {
  // Collected first, since deleting during the walk leaves the iterator's results unspecified.
  std::vector<fs::path> strays;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_directory() && !contains(entry.path().lexically_relative(directory).generic_string())) {
      strays.push_back(entry.path());
    }
  }
  for (const fs::path& stray : strays) {
    fs::remove(stray);
    // Deleting the last file of "image/ui" removes "ui", then "image" if that is now empty, but
    // never `directory`.
    for (fs::path up = stray.parent_path(); up != directory && fs::is_empty(up); up = up.parent_path()) fs::remove(up);
  }
  return strays.size();
}

}  // namespace assetbuild
