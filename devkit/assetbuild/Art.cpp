#include "Classes/view/common/screen/PictureFade.h"
#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/armature/Rigs.h"
#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/draw/Pixels.h"
#include "devkit/assetbuild/frame/Strings.h"
#include "devkit/assetbuild/picture/BitmapFont.h"
#include "devkit/assetbuild/picture/Styles.h"
#include "devkit/assetbuild/sound/Tape.h"

namespace assetbuild {

namespace {

constexpr double kSoundPeak = 0.6;
constexpr double kMusicPeak = 0.35;

/// A picture, and beside it its fade, which the game loads with it for the bands that carry it on past its edges.
void planPicture(Build& build, const Statement& line) {
  const auto size = parsePair(line.word(1, "a size"), 'x');
  const bool jpeg = line.words[0].ends_with(".jpg");
  const std::string path = "image/" + line.words[0];
  build.output.addGroup(line.place, {path, velmora::fadePathOf(path)}, line.recipe(), [=] {
    const Canvas picture = drawPicture(size.first, size.second, line.wordsFrom(2));
    std::string encoded = jpeg ? encodeJpeg(picture) : encodePng(picture);
    std::string fade = encodeFade(picture, encoded, jpeg);
    return std::vector{std::move(encoded), std::move(fade)};
  });
}

void planRig(Build& build, const Statement& line, const Options& options, Rig rig) {
  const std::string& directory = line.word(1, "a directory");
  rig.name = options.value("name").value_or(directory.substr(directory.rfind('/') + 1));
  options.checkAllUsed(line.words[0]);
  for (const auto& [file, other] : build.armatures) {
    if (other.name == rig.name) throw SourceError(file + " has the name " + rig.name + " already");
  }

  std::vector<std::string> paths;
  for (const char* file : Rig::kFileNames) paths.push_back("animate/" + directory + "/" + file);
  ArmatureSummary& summary = build.armatures[paths.front()];
  summary.name = rig.name;
  for (const Rig::Movement& movement : rig.movements) summary.hits[movement.name] = movement.countHits();
  summary.rig = std::make_shared<const Rig>(std::move(rig));
  build.output.addGroup(line.place, std::move(paths), line.recipe(),
                        [directory, planned = summary.rig] { return planned->write(directory); });
}

void planPuppet(Build& build, const Statement& line) {
  const Options options(line.wordsFrom(2));
  planRig(build, line, options, rigPuppet(options));
}

void planArmature(Build& build, const Statement& line) {
  planRig(build, line, Options(line.wordsFrom(2)), rigEffect(line.inner, build.diagnostics));
}

void planTypeface(Build& build, const Statement& line) {
  build.output.addCopy(line.place, "font/" + line.word(1, "a file name"), textFaceFile());
}

void planFont(Build& build, const Statement& line) {
  const std::string name = line.word(1, "a name");
  const double size = parseNumber(line.word(2, "a size"));
  build.output.addGroup(line.place, {"font/" + name + ".fnt", "font/" + name + ".png"}, line.recipe(),
                        [=] { return makeBitmapFont(name, size, Options(line.wordsFrom(3))); });
}

void planRecording(Build& build, const Statement& line) {
  const std::string name = line.word(1, "a file name");
  const std::string kind = line.word(2, "what it sounds like");
  build.output.add(line.place, "sound/" + name, line.recipe(), [=] {
    const bool isMusic = line.words[0] == "music";
    const Options options(line.wordsFrom(3));
    const Tape tape = isMusic ? recordMusic(kind, options) : recordSound(kind, options);
    options.checkAllUsed(line.words[0]);
    return tape.encode(name, isMusic ? kMusicPeak : kSoundPeak);
  });
}

void notePackaged(Build& build, const Statement& line) {
  std::ranges::copy(line.wordsFrom(1), std::back_inserter(build.packaged));
}

struct Keyword {
  std::string_view name;
  void (*plan)(Build&, const Statement&);
};

constexpr Keyword kKeywords[] = {
    {"puppet", planPuppet},   {"armature", planArmature}, {"typeface", planTypeface}, {"font", planFont},
    {"sound", planRecording}, {"music", planRecording},   {"packaged", notePackaged},
};

void plan(Build& build, const Statement& line) {
  const std::string& first = line.word(0, "a picture or a keyword");
  if (first != "armature" && !line.inner.empty()) throw SourceError("only an armature has indented lines below it");
  if (first.ends_with(".png") || first.ends_with(".jpg")) return planPicture(build, line);
  findNamed(kKeywords, first, "picture type or keyword").plan(build, line);
}

}  // namespace

void planArt(Build& build) {
  for (const Statement& line : readArt(build.sources.takeExtension(".art"), build.diagnostics)) {
    build.diagnostics.guard(line.place, [&] { plan(build, line); });
  }
}

}  // namespace assetbuild
