#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "lumo/Widgets.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/LXMLMgr.h"
#include "lumo/lxml/WidgetReader.h"
#include "tests/support/Stage.h"

namespace lumo {

/// A stage with the library configured as the game does it, and layouts written in the test itself.
class LumoTest : public testing::Test {
 protected:
  LumoTest() {
    config().setImageDir("image/");
    config().setResDir("image/res/");
    config().setLxmlDir("lxml/");
    config().setFontDir("font/");
    config().setShaderDir("shader/");
    stage.atEnd(LumoMgr::destroy);
  }

  static LumoConfig& config() { return *LumoMgr::getInstance()->getConfig(); }

  /// Also forgets the layouts kept parsed, so that the new text is read.
  void writeLayout(const std::string& name, std::string_view xml) {
    stage.home().write("lxml/" + name, xml);
    LXMLMgr::getInstance()->removeAllLXML();
  }

  void writePicture(const std::string& name, int width, int height, Color color = Color::kWhite) {
    ASSERT_TRUE(engine::Bitmap(width, height, color).savePng(stage.home().write("image/" + name, "")));
  }

  /// Builds a layout and puts it on the scene.
  template <class T = Widget>
  T* show(std::string_view xml) {
    writeLayout("test.xml", xml);
    root_ = WidgetReader::create("test.xml")->getRootWidget();
    stage.scene().addChild(root_);
    return dynamic_cast<T*>(root_);
  }

  /// A widget of the layout shown last.
  template <class T = Widget>
  T* find(std::string_view id) {
    return WidgetHelper::find<T>(root_, id);
  }

  /// Collects what a widget's callback hears in `heard`.
  void listenTo(Widget* widget) {
    widget->setTouchCallfunc([this](Widget*, TouchType type) { heard.push_back(type); });
  }

  int clicks() const { return static_cast<int>(std::ranges::count(heard, TouchType::Click)); }

  /// The colour drawn at a world point.
  static Color colorAt(const engine::Bitmap& frame, int x, int y) {
    return frame.at(x, frame.getHeight() - 1 - y).withAlpha(255);
  }

  test::Stage stage{{1136, 640}};
  std::vector<TouchType> heard;

 private:
  Widget* root_ = nullptr;
};

}  // namespace lumo
