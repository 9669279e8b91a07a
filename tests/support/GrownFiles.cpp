/*
 * Builds each text from a fixed head, one formatted entry per step of a loop, and a fixed tail, so
 * that its length grows about in proportion to the count asked for. The functions share no state
 * and draw no random numbers, so the same count gives the same text again. Entries are numbered
 * from 0, and in the JSON texts a comma goes before an entry rather than after it, which leaves
 * none dangling before the closing bracket.
 */
#include "tests/support/GrownFiles.h"

#include "Classes/base/util/Format.h"

namespace test::grown {

std::string armature(int bones) {
  std::string text = R"({"name": "grown", "pictures": [{"frame": "grown/part"}], "bones": [{"name": "b0"})";
  // Starts at 1 because the head already holds b0, the one bone without a parent; a count of 0
  // still yields that bone.
  for (int bone = 1; bone < bones; ++bone) {
    text += velmora::formatText(R"(, {"name": "b%d", "parent": "b%d", "x": 2})", bone, bone - 1);
  }
  text += R"(], "movements": [{"name": "Idle", "frames": 60, "tracks": [)";
  for (int bone = 0; bone < bones; ++bone) {
    text += velmora::formatText(R"(%s{"bone": "b%d", "keys": [{"frame": 0}]})", bone == 0 ? "" : ", ", bone);
  }
  text += R"(], "events": [)";
  for (int bone = 0; bone < bones; ++bone) {
    // The remainder keeps the event inside the movement's 60 frames: bone 61 has its event at
    // frame 1.
    text +=
        velmora::formatText(R"(%s{"frame": %d, "name": "hit", "bone": "b%d"})", bone == 0 ? "" : ", ", bone % 60, bone);
  }
  return text + "]}]}";
}

std::string armatureOfEmptyMovements(int entries) {
  std::string text = R"({"name": "grown", "bones": [{"name": "b0"})";
  // With 8 entries this gives b0 to b3, and the loop below m0 to m3.
  for (int bone = 1; bone < entries / 2; ++bone) {
    text += velmora::formatText(R"(, {"name": "b%d"})", bone);
  }
  text += R"(], "movements": [)";
  for (int movement = 0; movement < entries / 2; ++movement) {
    text += velmora::formatText(R"(%s{"name": "m%d", "frames": 1})", movement == 0 ? "" : ", ", movement);
  }
  return text + "]}";
}

std::string bitmapFont(int characters) {
  std::string text = velmora::formatText(
      "info face=\"grown\" size=8\ncommon lineHeight=10 base=8 scaleW=8 scaleH=8 pages=%d\n", characters);
  for (int page = 0; page < characters; ++page)
    text += velmora::formatText("page id=%d file=\"page%d.png\"\n", page, page);
  text += velmora::formatText("chars count=%d\n", characters);
  for (int character = 0; character < characters; ++character) {
    // Ids run upward from 0x4e00, so no two characters share one.
    text += velmora::formatText("char id=%d x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=%d\n",
                                0x4e00 + character, character);
  }
  return text;
}

std::string layout(int widgets) {
  std::string text = R"(<t:box size="400,300">)";
  for (int widget = 0; widget < widgets; ++widget) {
    // 97 and 89 have no common factor, so a position comes back only after 8633 widgets; widget
    // 100 lies at 3,11.
    text += velmora::formatText(R"(<t:shaperect id="r%d" size="4,4" left="%d" top="%d"/>)", widget, widget % 97,
                                widget % 89);
  }
  return text + "</t:box>";
}

std::string itemTable(int rows) {
  std::string text = "<table>";
  for (int row = 0; row < rows; ++row) {
    text += velmora::formatText(
        R"(<row id="%d" name="Grown %d" quality="2" type="4" operate="4" icon="item/1001.png" price="%d"/>)",
        900000 + row, row, row);
  }
  return text + "</table>";
}

std::string texts(int count) {
  std::string text = R"({"grown": {"label": {)";
  for (int key = 0; key < count; ++key) {
    text += velmora::formatText(R"(%s"k%d": "Text number %d")", key == 0 ? "" : ", ", key, key);
  }
  return text + "}}}";
}

std::string sheet(int frames) {
  std::string text = "<plist><dict><key>frames</key><dict>";
  for (int frame = 0; frame < frames; ++frame) {
    // Frames fill rows of 256: frame 300 lies at 44,1.
    text += velmora::formatText(
        "<key>frame%d</key><dict><key>frame</key><string>{{%d,%d},{4,4}}</string>"
        "<key>rotated</key><false/></dict>",
        frame, frame % 256, frame / 256 % 256);
  }
  return text + "</dict></dict></plist>";
}

}  // namespace test::grown
