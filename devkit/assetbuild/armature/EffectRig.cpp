/*
 * Builds a Rig from part, move and key statements, one at a time and in the order they come. A
 * part adds a bone and a picture that later statements can name, a move adds a movement that
 * templates may fill with tracks, and a key extends the movements that came from the latest move
 * place. Each statement runs under its own guard, so the state kept between statements has to stay
 * usable when one of them throws.
 */
#include <optional>

#include "devkit/assetbuild/armature/Rigs.h"
#include "devkit/assetbuild/armature/Templates.h"
#include "devkit/assetbuild/frame/Strings.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

/// A larger part is kept at one pixel to the unit.
constexpr double kLargestDensePart = 320;

/// Takes the words that belong to the line itself out from among its layers or templates.
Words takeOwnWords(Words& words, std::initializer_list<std::string_view> names) {
  const auto isOther = [&](const std::string& word) {
    // Only the text before '=' counts, so at=3,4 is matched as at; a word without '=' is compared
    // whole.
    return std::ranges::find(names, word.substr(0, word.find('='))) == names.end();
  };
  // The partition is stable, so the layers or templates that stay behind keep their order.
  const auto own = std::stable_partition(words.begin(), words.end(), isOther);
  Words taken(own, words.end());
  words.erase(own, words.end());
  return taken;
}

// Reads atk@12/atk@18 as two events. A fraction of a frame is cut off, and addMovement later
// checks that the frame lies inside the movement.
std::vector<Rig::Event> parseEvents(const std::string& list) {
  std::vector<Rig::Event> events;
  for (const std::string& entry : split(list, '/')) {
    const Words pieces = split(entry, '@');
    if (pieces.size() != 2 || pieces[0].empty()) throw SourceError("expected NAME@FRAME, not '" + entry + "'");
    events.push_back({static_cast<int>(parseNumber(pieces[1])), pieces[0]});
  }
  return events;
}

class EffectRigger {
 public:
  void read(const Statement& line) {
    const std::string& keyword = line.word(0, "part, move or key");
    if (keyword == "part") return readPart(line);
    if (keyword == "move") return readMove(line);
    if (keyword == "key") return readKey(line);
    throw SourceError("expected part, move or key, not '" + keyword + "'");
  }

  Rig take() { return std::move(rig_); }

 private:
  void readPart(const Statement& line) {
    const std::string& name = line.word(1, "a name");
    const auto size = parsePair(line.word(2, "a size"), 'x');
    Words layers = line.wordsFrom(3);
    const Options own(takeOwnWords(layers, {"parent", "at", "pivot", "additive"}));
    const auto [x, y] = parsePair(own.value("at").value_or("0,0"), ',');
    const auto [pivotX, pivotY] = parsePair(own.value("pivot").value_or("0.5,0.5"), ',');
    const std::optional<std::string> parent = own.value("parent");
    // Called for its throw alone: a parent must be a part from an earlier statement.
    if (parent) findPart(parts_, *parent);
    if (rig_.hasBone(name)) throw SourceError("there is a part " + name + " already");

    const double density = std::max(size.first, size.second) > kLargestDensePart ? 1 : Rig::kDensity;
    // This runs when the rig is written, long after the call, so it holds copies and adds the
    // part's name to a fault itself.
    const auto draw = [=] {
      try {
        return drawPicture(size.first, size.second, layers, density);
      } catch (const SourceError& fault) {
        throw SourceError("part " + name + ": " + fault.what());
      }
    };
    rig_.bones.push_back({name, parent.value_or("root"), x, y, kFirstPartZ + static_cast<int>(parts_.size())});
    // The prefix keeps parts apart from the templates' pictures, since addPicture hands back an
    // existing picture of the same name.
    parts_[name] = rig_.addPicture({"part " + name, draw, density, pivotX, pivotY, own.flag("additive")});
  }

  void readMove(const Statement& line) {
    // Statements that share a place add up, so three movements from one place leave 3 here. The
    // reset comes before anything can throw; otherwise keys below a faulty move would change an
    // older movement.
    lastMoves_ = line.place == lastMovePlace_ ? lastMoves_ : 0;
    lastMovePlace_ = line.place;
    Words templates = line.wordsFrom(3);
    const Options own(takeOwnWords(templates, {"loop", "speed", "events"}));
    Rig::Movement movement{.name = line.word(1, "a name"),
                           .frames = static_cast<int>(parseNumber(line.word(2, "a number of frames"))),
                           .speed = own.number("speed", 1),
                           .loop = own.flag("loop")};
    if (const auto events = own.value("events")) movement.events = parseEvents(*events);
    if (!templates.empty()) applyTemplates(templates, parts_, rig_, movement);
    rig_.addMovement(std::move(movement));
    ++lastMoves_;
  }

  /// A key belongs to every movement that the `move` line above it made.
  void readKey(const Statement& line) {
    if (lastMoves_ == 0) throw SourceError("a key needs a sound move above it");
    for (Rig::Movement& movement : std::span(rig_.movements).last(lastMoves_)) addKey(line, movement);
  }

  // Values that the line leaves out carry over from the track's last key: x=5 at frame 10 still
  // holds at frame 20 if that key names only y. The ease does not carry over but falls back to
  // linear.
  void addKey(const Statement& line, Rig::Movement& movement) const {
    static constexpr std::string_view kEases[] = {"linear", "in", "out", "inout", "back", "step"};
    const std::string& part = line.word(1, "a part");
    const Rig::Key first{.picture = findPart(parts_, part)};
    const Options options(line.wordsFrom(3));
    std::vector<Rig::Key>& track = movement.tracks[part];
    Rig::Key key = track.empty() ? first : track.back();

    const double frame = parseNumber(line.word(2, "a frame"));
    if (frame < key.frame || frame > movement.frames) throw SourceError("keys go in frame order, within the movement");
    key.frame = frame;
    key.x = options.number("x", key.x);
    key.y = options.number("y", key.y);
    key.rotation = options.number("rotate", key.rotation);
    // With scale=2 sx=1 the part becomes twice as high and no wider.
    key.scaleX = options.number("sx", options.number("scale", key.scaleX));
    key.scaleY = options.number("sy", options.number("scale", key.scaleY));
    key.opacity = options.number("alpha", key.opacity);
    if (const auto picture = options.value("picture")) key.picture = findPart(parts_, *picture);
    const auto* ease = std::ranges::find(kEases, options.value("ease").value_or("linear"));
    if (ease == std::end(kEases)) throw SourceError("there is no such ease");
    // Points into the static table, because the option's own text need not outlive this call.
    key.ease = *ease;
    options.checkAllUsed("key");
    track.push_back(key);
  }

  Rig rig_;
  PartPictures parts_;
  Place lastMovePlace_;
  size_t lastMoves_ = 0;
};

}  // namespace

Rig rigEffect(const std::vector<Statement>& lines, Diagnostics& diagnostics) {
  EffectRigger rigger;
  for (const Statement& line : lines) diagnostics.guard(line.place, [&] { rigger.read(line); });
  return rigger.take();
}

}  // namespace assetbuild
