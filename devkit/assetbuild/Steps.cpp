#include "devkit/assetbuild/Steps.h"

namespace assetbuild {

void planAll(Build& build) {
  // A step can check its references to the outputs of the steps before it.
  planTexts(build);
  planArt(build);
  planCopies(build);
  planTables(build);

  for (const SourceFile& file : build.sources.remaining()) {
    build.diagnostics.error(file.place(), "no step of the builder takes this file");
  }
}

}  // namespace assetbuild
