// A random player: taps, long presses, drags and text as the veteran, while the server refuses, delays, drops the
// connection and turns the day. Every choice comes from the seed, so a seed plays the same game each time.
//
//     velmora_monkey SEED FRAMES

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/entry/account/AccountInfoPanel.h"
#include "engine/core/Director.h"
#include "engine/text/TextInput.h"
#include "lumo/widget/TextField.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

uint32_t gSeed = 1;
int gFrames = 3000;

/// Buttons that close what is open, or answer what asks: the way back to the town.
/// After a lost connection the way leads through the login screen.
const std::vector<std::string_view> kWayBack = {"btn_close",    "btn_close_1", "btn_back", "btn_return",
                                                "btn_cancel",   "btn_cancle",  "btn_sure", "btn_ok",
                                                "btn_positive", "btn_exit",    "btn_quit", "btnLogin"};

/// What a player might type: plain words, digits, other scripts, emoji, and things that trip up parsers.
const std::vector<std::string> kTexts = {"Mira", "12345", "0",           "-1",     "99999999999", "雪之城", "😀🐉",
                                         " ",    "%s%n",  "<b>bold</b>", "a'b\"c", "\\n",         "ÄÖÜ",    "x"};

class Monkey : public test::Journey {
 public:
  explicit Monkey(uint32_t seed) : random_(seed) {
    beforeEachFrame([this] { ++frames_; });
  }

  void play(int frames) {
    enterAs();
    frames_ = 0;
    while (frames_ < frames) act();
    // The faults stop, and what was delayed arrives.
    wait(6);
    findWayBack();
  }

  void report(uint32_t seed) const {
    std::printf(
        "monkey %u: %d frames; %d taps on widgets, %d elsewhere, %d long presses, %d drags, %d texts in %d gift code "
        "panels; ",
        seed, frames_, counts_.at("tap"), counts_.at("point"), counts_.at("hold"), counts_.at("drag"),
        counts_.at("text"), counts_.at("gift"));
    std::printf("%d refusals, %d delays, %d drops, %d day turns; home in %d touches\n", counts_.at("refuse"),
                counts_.at("delay"), counts_.at("drop"), counts_.at("day"), touchesHome_);
    std::string seen;
    for (const int type : panelsSeen_) seen += ' ' + std::to_string(type);
    for (const int type : scenesSeen_) seen += " scene:" + std::to_string(type);
    std::printf("  seen:%s\n", seen.c_str());
  }

 private:
  int roll(size_t below) { return std::uniform_int_distribution<int>(0, static_cast<int>(below) - 1)(random_); }
  float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  engine::Vec2 anywhere() {
    const engine::Rect area = engine::Director::getInstance().getVisibleRect();
    return {between(area.getMinX(), area.getMaxX()), between(area.getMinY(), area.getMaxY())};
  }

  bool onScreen(engine::Vec2 point) const {
    const engine::Rect area = engine::Director::getInstance().getVisibleRect();
    return point.x >= area.getMinX() && point.y >= area.getMinY() && point.x <= area.getMaxX() &&
           point.y <= area.getMaxY();
  }

  /// The widgets that take touches and show, in reading order.
  std::vector<lumo::Widget*> touchable() {
    std::vector<lumo::Widget*> found;
    for (lumo::Widget* widget : findEvery<lumo::Widget>()) {
      if (widget->isTouchEnabled() && widget->isEnabled() && lumo::Widget::isAncestorsEnabled(widget) &&
          onScreen(centreOf(*widget))) {
        found.push_back(widget);
      }
    }
    return found;
  }

  void count(const char* what) { ++counts_[what]; }

  void notePanel() {
    if (const ViewPanel* top = views().getTopPanel()) panelsSeen_.insert(top->getTag());
    scenesSeen_.insert(static_cast<int>(views().getRuningSceneType()));
  }

  void act() {
    notePanel();
    // A field that has the keyboard is mostly typed into.
    if (engine::TextInput::getInstance().isOpen() && roll(2) == 0) return typeText();
    const int choice = roll(100);
    if (choice < 60) {
      const std::vector<lumo::Widget*> widgets = touchable();
      if (widgets.empty()) return pointTap();
      count("tap");
      // Fields are few among the buttons, so a shown one is often chosen, or the keyboard would hardly ever open.
      std::vector<lumo::Widget*> fields;
      std::ranges::copy_if(widgets, std::back_inserter(fields),
                           [](lumo::Widget* widget) { return dynamic_cast<lumo::TextField*>(widget) != nullptr; });
      const std::vector<lumo::Widget*>& from = !fields.empty() && roll(3) == 0 ? fields : widgets;
      Stage::tap(centreOf(*from[roll(from.size())]));
    } else if (choice < 72) {
      pointTap();
    } else if (choice < 77) {
      count("hold");
      const std::vector<lumo::Widget*> widgets = touchable();
      const engine::Vec2 at = widgets.empty() || roll(2) ? anywhere() : centreOf(*widgets[roll(widgets.size())]);
      Stage::hold(at, between(0.4f, 2));
    } else if (choice < 85) {
      count("drag");
      Stage::drag(anywhere(), anywhere(), between(0.05f, 1));
    } else if (choice < 88) {
      if (engine::TextInput::getInstance().isOpen()) {
        typeText();
      } else if (roll(4) == 0) {
        openGiftCode();
      } else {
        pointTap();
      }
    } else if (choice < 96) {
      step(1 + roll(90));
    } else {
      fault();
    }
  }

  void typeText() {
    count("text");
    if (roll(3) == 0) eraseTyped(roll(6));
    type(kTexts[roll(kTexts.size())]);
    if (roll(2) == 0) closeKeyboard();
  }

  /// No control reaches the gift code panel, the one field that a player with a role can type into, and the one whose
  /// text goes to the server; now and then it is opened as the tests open it, and touched like the rest.
  void openGiftCode() {
    count("gift");
    AccountgGift::create()->show();
  }

  void pointTap() {
    count("point");
    Stage::tap(anywhere());
  }

  void fault() {
    const std::vector<uint32_t> seen = server().requestIds();
    const int kind = roll(20);
    if (kind < 8 && !seen.empty()) {
      count("refuse");
      // Mostly codes that the modules know, now and then one that none does.
      const uint32_t code = roll(4) ? 1 + roll(30) : 9000 + roll(1000);
      server().refuseNext(static_cast<MsgID>(seen[roll(seen.size())]), code);
    } else if (kind < 15 && !seen.empty()) {
      count("delay");
      server().delayNext(static_cast<MsgID>(seen[roll(seen.size())]), 1 + roll(8));
    } else if (kind < 18) {
      count("drop");
      server().drop();
    } else {
      count("day");
      // To a second or two before the next midnight, so that the day turns while the game runs.
      const int64_t now = engine::Clock::nowSeconds();
      const int64_t midnight = (now / 86'400 + 1) * 86'400;
      clock().advance(static_cast<double>(midnight - now - 1 - roll(3)));
    }
  }

  bool atHome() {
    return views().getRuningSceneType() == SceneType::Home && views().getTopPanel() == nullptr &&
           !engine::TextInput::getInstance().isOpen();
  }

  /// By real touches only: the buttons that close or answer, topmost first, and else a touch on the town's edge.
  void findWayBack() {
    constexpr int kMostTouches = 80;
    for (touchesHome_ = 0; touchesHome_ < kMostTouches; ++touchesHome_) {
      wait(1);
      if (atHome()) return;
      if (engine::TextInput::getInstance().isOpen()) {
        closeKeyboard();
        continue;
      }
      // The first that takes the touch: one behind an alert does not, and the alert's own buttons come later.
      bool touched = false;
      // Kept alive, since a touch that misses may close what holds them.
      const std::vector<lumo::Widget*> shown = touchable();
      const std::vector<engine::Handle<lumo::Widget>> widgets(shown.begin(), shown.end());
      for (std::string_view id : kWayBack) {
        for (const engine::Handle<lumo::Widget>& way : widgets) {
          if (touched || way->getId() != id) continue;
          press(centreOf(*way));
          touched = way->getTouch() != nullptr;
          release();
        }
        if (touched) break;
      }
      if (!touched) Stage::tap(engine::Vec2{4, 4});
    }
    ADD_FAILURE() << "no way back to the town by touches; the scene is "
                  << static_cast<int>(views().getRuningSceneType()) << ", the top panel "
                  << (views().getTopPanel() ? views().getTopPanel()->getTag() : 0)
                  << ", and there show: " << describe().substr(0, 1500);
  }

  std::mt19937 random_;
  int frames_ = 0;
  int touchesHome_ = 0;
  std::map<std::string, int> counts_ = {{"tap", 0},  {"point", 0},  {"hold", 0},  {"drag", 0}, {"text", 0},
                                        {"gift", 0}, {"refuse", 0}, {"delay", 0}, {"drop", 0}, {"day", 0}};
  std::set<int> panelsSeen_;
  std::set<int> scenesSeen_;
};

TEST(Monkey, PlaysAndFindsItsWayBack) {
  Monkey monkey(gSeed);
  monkey.play(gFrames);
  monkey.report(gSeed);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED FRAMES\n", argv[0]);
    return 2;
  }
  velmora::gSeed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  velmora::gFrames = std::atoi(argv[2]);
  return RUN_ALL_TESTS();
}
