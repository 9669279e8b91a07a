/*
 * Runs three independent columns, each writing one name per interval from its own table into its
 * own list view. The scheduled updateText hands the passed time to updateLabel, which checks the
 * column's state, builds one row of single-character labels and moves the position on. The buttons
 * change the Column state, which the next update picks up, and the start button also clears the
 * list. A name with an undrawable character pauses its column until it is resumed or started
 * again.
 */
#include "Classes/view/devscenes/LabelTextTest.h"

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/view/devscenes/GlyphRules.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

constexpr float kLongestInterval = 10.0F;
constexpr float kIntervalStep = 0.1F;
constexpr float kRowHeight = 30;
// Room for two lines of 26 points: the upper spans 3 to 29 from the top, the lower 31 to 57.
constexpr float kFaultyRowHeight = 60;
constexpr float kNameLeft = 100;
constexpr int kFontSize = 24;
const engine::Color kMissingColor{255, 0, 0, 255};
const engine::Color kInk{255, 246, 224, 255};

lumo::Label* nameLabel(const std::string& text, const char* font) {
  lumo::Label* label = lumo::Label::create(text, font, kFontSize);
  label->setTextColor(kInk);
  return label;
}

struct NameRow {
  int id = 0;
  std::string text;
};

// The position must lie below getSheetSize(column), and both switches must pair a column with the
// same table. Any column but 0 and 1 reads the boys' table here, while getSheetSize gives 0
// outside 0 to 2, which stops updateLabel before this call.
NameRow rowOf(int column, size_t position) {
  switch (column) {
    case 0: {
      const NameCfg* row = cfgRows<NameCfg>().at(position);
      return {row->getId(), row->getSurname()};
    }
    case 1: {
      const NameName_girlCfg* row = cfgRows<NameName_girlCfg>().at(position);
      return {row->getId(), row->getName_girl()};
    }
    default: {
      const NameName_boyCfg* row = cfgRows<NameName_boyCfg>().at(position);
      return {row->getId(), row->getName_boy()};
    }
  }
}

std::string suffixed(const char* prefix, int column) { return prefix + std::to_string(column); }

lumo::HBox* nameLine(float width) {
  lumo::HBox* line = lumo::HBox::create();
  line->setContentSize({width - kNameLeft, kFontSize + 2});
  line->setHAlign(lumo::HAlign::Left);
  line->setVAlign(lumo::VAlign::Middle);
  line->setLeft(kNameLeft);
  return line;
}

}  // namespace

bool LabelTextTest::init() {
  CfgMgr::getInstance()->parse();
  if (!initWithLxml("labeltext.xml")) return false;
  for (int column = 0; column < kColumns; ++column) {
    onClick(suffixed("btn_start_", column), [this, column] { onStartClicked(column); });
    onClick(suffixed("btn_speed_down_", column), [this, column] { onSpeedDownClicked(column); });
    onClick(suffixed("btn_speed_up_", column), [this, column] { onSpeedUpClicked(column); });
    onClick(suffixed("btn_resume_", column), [this, column] { onResumeClicked(column); });
  }
  schedule("update_text", 0, [this](float seconds) { updateText(seconds); });
  return true;
}

size_t LabelTextTest::getSheetSize(int column) {
  switch (column) {
    case 0: return cfgRows<NameCfg>().size();
    case 1: return cfgRows<NameName_girlCfg>().size();
    case 2: return cfgRows<NameName_boyCfg>().size();
    default: return 0;
  }
}

void LabelTextTest::updateText(float seconds) {
  for (int column = 0; column < kColumns; ++column) updateLabel(seconds, column);
}

void LabelTextTest::updateLabel(float seconds, int column) {
  Column& state = columns_.at(static_cast<size_t>(column));
  if (state.paused || state.position >= getSheetSize(column)) return;
  state.elapsed += seconds;
  // At most one name is written per call, and time beyond the interval is dropped: at 0.5 s, a
  // step of 0.7 s writes one name and starts again from 0. An interval of 0 writes one on every
  // call that gets this far.
  if (state.elapsed < state.interval) return;
  state.elapsed = 0;

  auto* list = find<lumo::ListView>(suffixed("listview_", column));
  // The position has not moved yet, so the same name is tried again after another interval.
  if (!list) return;
  const NameRow row = rowOf(column, state.position);
  const float width = list->getContentSize().width;
  lumo::Box* box = lumo::Box::create();
  box->setContentSize({width, kRowHeight});
  lumo::Label* id = nameLabel(std::to_string(row.id), "yuanti");
  id->setLeft(5);
  id->setTop(3);
  box->addWidget(id);
  lumo::HBox* characters = nameLine(width);
  characters->setTop(3);
  box->addWidget(characters);

  bool faulty = false;
  for (const std::string& character : splitCharacters(row.text)) {
    lumo::Label* label = nameLabel(character, "yuanti");
    characters->addWidget(label);
    if (lacksGlyph(*label)) {
      label->setString("X");
      label->setTextColor(kMissingColor);
      faulty = true;
    }
  }
  if (faulty) {
    box->setContentSize({width, kFaultyRowHeight});
    lumo::HBox* whole = nameLine(width);
    whole->setBottom(3);
    whole->addWidget(nameLabel(row.text, "arial"));
    box->addWidget(whole);
    // Paused is false here, since a paused column returned at the top, so the toggle pauses. The
    // position still moves on below, and resuming goes on with the next name.
    state.paused = !state.paused;
  }
  list->addWidget(box);
  list->scrollTo(lumo::ScrollView::Location::Bottom, true);
  ++state.position;
}

void LabelTextTest::onStartClicked(int column) {
  if (auto* list = find<lumo::ListView>(suffixed("listview_", column))) list->removeAllWidget();
  Column& state = columns_.at(static_cast<size_t>(column));
  state.paused = false;
  state.position = 0;
}

// The same button pauses a running column. Unlike a start, it keeps the list and the position.
void LabelTextTest::onResumeClicked(int column) {
  Column& state = columns_.at(static_cast<size_t>(column));
  state.paused = !state.paused;
}

// Slower means a longer interval: from 0.5 s one click gives 0.6 s, and the cap holds it at 10 s.
void LabelTextTest::onSpeedDownClicked(int column) {
  Column& state = columns_.at(static_cast<size_t>(column));
  state.interval = std::min(kLongestInterval, state.interval + kIntervalStep);
}

void LabelTextTest::onSpeedUpClicked(int column) {
  Column& state = columns_.at(static_cast<size_t>(column));
  state.interval = std::max(0.0F, state.interval - kIntervalStep);
}

}  // namespace velmora
