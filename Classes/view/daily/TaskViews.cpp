/*
 * Registers the task panel with the view manager under its panel type and name.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/daily/task/TaskPanel.h"

namespace velmora {

void registerTaskViews(ViewMgr& views) { views.add<TaskPanel>(PanelType::Task, "Task"); }

VELMORA_VIEWS(registerTaskViews);

}  // namespace velmora
