/*
 * Opens the rule popup by packing the text id into a map under "type", which `init` unpacks to
 * find the row and fill the label.
 */
#include "Classes/view/common/popup/RulePanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"

namespace velmora {

void RulePanel::open(int textId) {
  ViewMgr::getInstance()->showPanel(PanelType::Rule, Value(ValueMap{{"type", Value(textId)}}));
}

bool RulePanel::init(const Value& argument) {
  // The layout comes first, since it holds the label that is filled next.
  if (!initPopup("commonRule.xml")) return false;
  if (const TextCfg* rule = cfgRow<TextCfg>(engine::valueAt(argument.asValueMap(), "type").asInt())) {
    setText("rule_label", rule->getText());
  }
  return true;
}

}  // namespace velmora
