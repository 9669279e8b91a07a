/*
 * Shows a popup with a burst of light and a picture when a chapter is complete, and runs the
 * caller's callback after it has been hidden. Leaving the screen also clears the chapter's
 * new-complete mark.
 */
#include "Classes/view/story/chapter/ChapterCompleteTips.h"

#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/story/StoryWidgets.h"
#include "lumo/widget/Image.h"

namespace velmora {

ChapterCompleteTips* ChapterCompleteTips::Show(std::function<void()> finish) {
  ChapterCompleteTips* tips = create(std::move(finish));
  if (tips) tips->show();
  return tips;
}

bool ChapterCompleteTips::init(std::function<void()> finish) {
  if (!initPopup({}, {.closeOutside = true})) return false;
  // The panel has no size, so these stand at the window's centre and every touch is outside.
  addChild(storyui::createCelebration());
  addChild(lumo::Image::create("story_2/text_complete.png"));
  finish_ = std::move(finish);
  return true;
}

void ChapterCompleteTips::onExit() {
  if (ChapterVO* chapter = story().getChapterVO()) chapter->setNewComplete(false);
  ViewPanel::onExit();
}

void ChapterCompleteTips::onHideComplete() {
  // Moved into a local first, so the callback runs at most once and needs nothing of this object
  // after the base call.
  const auto finish = std::exchange(finish_, nullptr);
  ViewPanel::onHideComplete();
  if (finish) finish();
}

}  // namespace velmora
