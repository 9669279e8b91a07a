/*
 * Checks movements as they enter a rig and turns the finished rig into the contents of its four
 * files. Writing draws the pictures, trims them to their ink, packs them into one sheet and
 * describes pictures, bones and movements as JSON. A key refers to its picture by index, and that
 * same order runs through the JSON list, the sprite frame names and the places on the sheet, so
 * pictures must not be reordered once an index has been handed out.
 */
#include "devkit/assetbuild/armature/Rig.h"

#include <json/json.h>
#include <tinyxml2.h>

#include <cmath>
#include <set>
#include <sstream>

#include "devkit/assetbuild/draw/Pixels.h"
#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

namespace {

constexpr double kFramesPerSecond = 60;
/// A battle waits for these cues before an attack; a longer one would let late hits land on the next attack.
constexpr double kLongestCueSeconds = 0.1;
/// Frames that an attack goes on for after its last hit.
constexpr int kLastHitLead = 3;

const std::set<std::string_view> kAttacks = {"Attack",        "Spell_attack",  "Pursue_attack", "Extra1_attack",
                                             "Extra2_attack", "Extra3_attack", "Extra4_attack"};
/// The battle removes these effects when they complete.
const std::set<std::string_view> kOneShots = {"Layground", "HitWall", "PursueArchieve"};
const std::set<std::string_view> kCues = {"AngryRelease", "PursueReady"};

// Only the start of the name counts, so atk and atk2 are both hits.
bool isHit(const Rig::Event& event) { return event.name.starts_with("atk"); }

// Throws at the first rule that is broken. A name that ends in _flip follows the rules of the name
// before it, so Attack_flip must not loop either, but the message shows the full name.
void checkRules(const Rig::Movement& movement) {
  const auto require = [&](bool condition, const char* rule) {
    if (!condition) throw SourceError(movement.name + " " + rule);
  };
  std::string_view name = movement.name;
  if (name.ends_with("_flip")) name.remove_suffix(5);
  const bool isAttack = kAttacks.contains(name);

  // Stands first because the rule for cues divides by the speed.
  require(movement.frames > 0 && movement.speed > 0, "needs a length and a speed above 0");
  require(!movement.loop || !(isAttack || kOneShots.contains(name)), "must not loop");
  // At speed 1 a cue may have 6 frames, at speed 2 it may have 12.
  require(!kCues.contains(name) || movement.frames / movement.speed <= kLongestCueSeconds * kFramesPerSecond,
          "must last at most 0.1 s");
  // An event may sit on the very last frame unless it is an attack's hit: in an attack of 30
  // frames the last hit can come at frame 27.
  for (const Rig::Event& event : movement.events) {
    require(event.frame >= 0 && event.frame <= movement.frames, "has an event outside its frames");
    // The movement's completion must come after the last hit has been shown, and not in the same step.
    require(!isAttack || !isHit(event) || event.frame + kLastHitLead <= movement.frames,
            "must strike a few frames before its end");
  }
}

/// Each key names only what changes.
Json::Value toJson(const std::vector<Rig::Key>& keys) {
  Json::Value list(Json::arrayValue);
  // The first key is compared with a default Key, so whoever reads the list has to start from the
  // same defaults. For x values of 0, 5 and 5 only the second entry names x.
  Rig::Key before;
  for (const Rig::Key& key : keys) {
    Json::Value entry;
    const auto put = [&](const char* member, auto Rig::Key::*field) {
      if (key.*field != before.*field) entry[member] = key.*field;
    };
    put("x", &Rig::Key::x);
    put("y", &Rig::Key::y);
    put("rotation", &Rig::Key::rotation);
    put("scaleX", &Rig::Key::scaleX);
    put("scaleY", &Rig::Key::scaleY);
    put("opacity", &Rig::Key::opacity);
    put("picture", &Rig::Key::picture);
    // Without a change there is nothing to ease, so a pause carries no ease.
    if (!entry.empty() && key.ease != "linear") entry["ease"] = std::string(key.ease);
    // Each entry has a frame, so one with a single member is a pause. Pauses at the end of the
    // list are dropped below, but the first entry stays even if it names nothing else.
    entry["frame"] = key.frame;
    list.append(std::move(entry));
    before = key;
  }
  while (list.size() > 1 && list[list.size() - 1].size() == 1) list.resize(list.size() - 1);
  return list;
}

Json::Value toJson(const Rig::Movement& movement) {
  Json::Value json;
  json["name"] = movement.name;
  json["frames"] = movement.frames;
  json["speed"] = movement.speed;
  json["loop"] = movement.loop;
  json["blend"] = movement.blend;
  // The events member comes into being with the first event, so a movement without events has
  // none; tracks work the same way.
  for (const Rig::Event& event : movement.events) {
    Json::Value& entry = json["events"].append({});
    entry["frame"] = event.frame;
    entry["name"] = event.name;
  }
  for (const auto& [bone, keys] : movement.tracks) {
    Json::Value& entry = json["tracks"].append({});
    entry["bone"] = bone;
    entry["keys"] = toJson(keys);
  }
  return json;
}

Json::Value toJson(const Rig::Bone& bone) {
  Json::Value json;
  json["name"] = bone.name;
  // The root has no parent, and its entry leaves the member out.
  if (!bone.parent.empty()) json["parent"] = bone.parent;
  json["x"] = bone.x;
  json["y"] = bone.y;
  json["z"] = bone.z;
  return json;
}

/// Draws a picture and cuts it down to its ink; `entry` gets the pivot that keeps it in place.
Canvas drawTrimmed(const Rig::Picture& picture, Json::Value& entry) {
  const Canvas whole = picture.draw();
  const Box ink = inkBounds(whole);
  // The pivot is a share of the trimmed picture and may fall outside 0 to 1. In a canvas 100 wide
  // with its pivot at 0.5, ink from 20 with a width of 40 gives (50 - 20) / 40 = 0.75.
  entry["pivotX"] = (picture.pivotX * whole.width() - ink.x) / ink.w;
  // The pivot's height counts from the bottom while the canvas counts from the top, hence the 1 -
  // pivotY.
  entry["pivotY"] = (ink.bottom() - (1 - picture.pivotY) * whole.height()) / ink.h;
  // Brings pixels back to units, so a picture drawn at density 2 is shown at half its size.
  entry["scale"] = 1 / picture.density;
  entry["additive"] = picture.additive;
  return crop(whole, ink);
}

void pushText(tinyxml2::XMLPrinter& xml, const char* element, const std::string& text) {
  xml.OpenElement(element);
  xml.PushText(text.c_str());
  xml.CloseElement();
}

// The file names written here have to agree with kFileNames.
std::string configurationXml(const std::string& name) {
  tinyxml2::XMLPrinter xml;
  xml.OpenElement("armature");
  pushText(xml, "id", name);
  pushText(xml, "format", "rgba8888");
  pushText(xml, "dataFile", "data.json");
  for (const char* kind : {"plist", "png"}) {
    xml.OpenElement(kind);
    xml.PushAttribute("type", "list");
    pushText(xml, "item", std::string("sheet.") + kind);
    xml.CloseElement();
  }
  xml.CloseElement();
  return xml.CStr();
}

// Picture i lies at places[i], so both lists must have the same order. In a plist dict a key is
// followed directly by its value, which fixes the order of the calls below.
std::string sheetPlist(const Json::Value& pictures, const std::vector<Box>& places) {
  tinyxml2::XMLPrinter xml;
  xml.OpenElement("plist");
  xml.OpenElement("dict");
  pushText(xml, "key", "frames");
  xml.OpenElement("dict");
  for (Json::ArrayIndex i = 0; i < pictures.size(); ++i) {
    pushText(xml, "key", pictures[i]["frame"].asString());
    xml.OpenElement("dict");
    const auto [x, y, width, height] = places[i];
    std::ostringstream rectangle;
    rectangle << "{{" << x << "," << y << "},{" << width << "," << height << "}}";
    pushText(xml, "key", "frame");
    pushText(xml, "string", rectangle.str());
    xml.CloseElement();
  }
  // Closes the frames dict, the outer dict and the plist.
  for (int open = 3; open > 0; --open) xml.CloseElement();
  return xml.CStr();
}

}  // namespace

int Rig::Movement::countHits() const { return static_cast<int>(std::ranges::count_if(events, isHit)); }

// The first picture of a name wins and a later one is dropped undrawn, so a name has to tell apart
// whatever should look different.
int Rig::addPicture(Picture picture) {
  const auto index = std::ranges::find(pictures, picture.name, &Picture::name) - pictures.begin();
  if (index == std::ssize(pictures)) pictures.push_back(std::move(picture));
  return static_cast<int>(index);
}

int Rig::addDrawing(std::string pictureName, double reach, std::function<void(Canvas&)> draw, double density) {
  const auto drawAroundPivot = [reach, density, draw = std::move(draw)] {
    // A reach of 92 at density 2 gives 185 pixels to each side, one of them spare, and so a canvas
    // of 370 by 370.
    const auto half = static_cast<int>(std::ceil(reach * density)) + 1;
    Canvas canvas(2 * half, 2 * half);
    // The shift is in pixels and comes before the scaling. It puts the origin at the centre, where
    // the default pivot of 0.5 lies, and lets draw work in units.
    draw(canvas.translate(half, half).scale(density));
    return canvas;
  };
  return addPicture({std::move(pictureName), drawAroundPivot, density});
}

bool Rig::hasBone(std::string_view boneName) const {
  return std::ranges::find(bones, boneName, &Bone::name) != bones.end();
}

void Rig::addMovement(Movement movement) {
  // Both checks come before the push, so a refused movement leaves the list as it was.
  checkRules(movement);
  if (std::ranges::find(movements, movement.name, &Movement::name) != movements.end()) {
    throw SourceError("there is a movement " + movement.name + " already");
  }
  movements.push_back(std::move(movement));
}

// The four strings come in the order of kFileNames; the last holds the bytes of the PNG.
std::vector<std::string> Rig::write(const std::string& directory) const {
  Json::Value json;
  json["name"] = name;
  std::vector<Canvas> drawn;
  for (const Picture& picture : pictures) {
    Json::Value& entry = json["pictures"].append({});
    // The count before the push is the picture's own index, so frames are numbered from 0.
    entry["frame"] = directory + "/" + std::to_string(drawn.size());
    drawn.push_back(drawTrimmed(picture, entry));
  }
  for (const Bone& bone : bones) json["bones"].append(toJson(bone));
  for (const Movement& movement : movements) json["movements"].append(toJson(movement));

  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["precision"] = 3;
  writer["precisionType"] = "decimal";
  const Sheet sheet = packSheet(drawn);
  return {configurationXml(name), Json::writeString(writer, json), sheetPlist(json["pictures"], sheet.places),
          encodePng(sheet.canvas)};
}

}  // namespace assetbuild
