/*
 * Command line entry: parses the arguments into a `Request`, plans the build, writes the asset
 * tree and, if asked, the expansion and the contact sheet. Collected messages go to the error
 * stream at the end, and errors among them decide the exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "devkit/assetbuild/Steps.h"

namespace {

namespace fs = std::filesystem;
using namespace assetbuild;

// An empty field means that its option was not given. `sheet` holds the output file first, then
// the prefixes.
struct Request {
  std::string sources;
  std::string root;
  std::string expansion;
  std::vector<std::string> sheet;
  std::string layouts;
};

/// Changes whenever the builder is linked again, since new code may draw the same source differently.
std::string toolVersion() { return std::to_string(fs::last_write_time("/proc/self/exe").time_since_epoch().count()); }

bool run(const Request& request) {
  Build build(request.sources);
  // Set before planning, which gets the grammar as part of `build`.
  if (!request.layouts.empty()) build.layouts = readLayoutGrammar(readFile(request.layouts));
  planAll(build);

  const fs::path tree = fs::path(request.root) / kLanguageDirectory;
  const auto [made, kept, removed] = build.output.write(tree, fs::path(request.root) / ".manifest", toolVersion());
  if (made + removed > 0) std::cout << "assets: " << made << " made, " << kept << " kept, " << removed << " removed\n";

  // The extras read the finished tree, so they wait for a build without errors. The check is
  // repeated below because the expansion may have added some.
  if (!build.diagnostics.failed() && !request.expansion.empty()) writeExpansion(build, tree, request.expansion);
  if (!build.diagnostics.failed() && !request.sheet.empty()) {
    writeFile(request.sheet.front(), drawContactSheet(build, tree, std::span(request.sheet).subspan(1)));
  }
  for (const std::string& message : build.diagnostics.messages()) std::cerr << message << '\n';
  return !build.diagnostics.failed();
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  CLI::App app("Builds the game's asset tree from its sources.");
  app.add_option("sources", request.sources, "The source directory")->required()->check(CLI::ExistingDirectory);
  app.add_option("root", request.root, "The asset root to bring up to date")->required();
  app.add_option("--expansion", request.expansion, "Also split the tree into packaged files and an archive, there");
  // At least two values, so `run` can take the first as the file and still has a prefix left.
  app.add_option("--sheet", request.sheet, "Also draw a contact sheet: its file, then prefixes of output paths")
      ->expected(2, -1);
  app.add_option("--layouts", request.layouts, "Refuse layouts that use elements or attributes beyond this grammar")
      ->check(CLI::ExistingFile);
  // Fills `request` through the references given above; on bad arguments or a call for help the
  // macro returns from `main` itself.
  CLI11_PARSE(app, argc, argv);

  try {
    return run(request) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& fault) {
    std::cerr << "assetbuild: error: " << fault.what() << '\n';
    return EXIT_FAILURE;
  }
}
