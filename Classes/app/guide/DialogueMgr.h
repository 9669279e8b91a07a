#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/SceneCallback.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Singleton.h"

namespace msg::role {
class MessageGetDialogueResponse;
class MessageUpdateDialogueResponse;
}  // namespace msg::role

namespace velmora {

class DialogueOverlay;

/// Plays scripted dialogues, each a chain of rows of the dialogue table, and remembers which ones the player has seen:
/// for this session, or (when reported) in the settings store and on the server.
class DialogueMgr : public Singleton<DialogueMgr> {
 public:
  using Callback = std::function<void(int)>;
  using LayerFactory = DialogueOverlay* (*)();

  /// Names the panel that shows the rows.
  static void setLayerFactory(LayerFactory factory) { layerFactory_ = factory; }

  /// Reads the stored list (again).
  bool init();

  /// Plays the chain that starts at `id`, in place of any running one; at its end `callback` gets `callbackArg`, unless
  /// the scene has changed meanwhile. When the result is false nothing is shown and nothing is called back.
  bool showDialogue(uint32_t id, int callbackArg, Callback callback, int featureId, bool onlyOnce, bool report);
  /// Plays the dialogue that is bound to a screen's opening. If there is none to play, calls back with 0 at once and
  /// returns false.
  bool onOpenView(ViewFunc feature, const Callback& callback);
  /// The player has dismissed that row: shows the next one or ends the chain.
  void completeDialogue(uint32_t rowId);
  /// Records and reports an id that has no rows.
  void completeVirtualDialogue(uint32_t id);
  /// Drops the running chain without recording it or calling back.
  void hide();

  bool isDialogue() const;
  bool hasDoneDialogue(uint32_t id) const;
  /// The last id known to the server, or 0.
  uint32_t lastDialogueId() const { return cachedList_.empty() ? 0 : cachedList_.back(); }

  void proProtocolDialogueInfo(const msg::role::MessageGetDialogueResponse& reply);
  void proProtocolDialogueUpdate(const msg::role::MessageUpdateDialogueResponse&) {}

  static void layerDestroyBefore(const DialogueOverlay* layer);

  void readCachedList();
  void writeCachedList() const;
  std::string getCacheKey() const;

 private:
  friend Singleton;
  DialogueMgr() { readCachedList(); }
  ~DialogueMgr() { hide(); }

  bool showFeatureDialogue(ViewFunc feature, const Callback& callback);
  bool showChapterDialogue(ViewFunc feature, const Callback& callback);
  void endChain();

  static inline LayerFactory layerFactory_ = nullptr;

  DialogueOverlay* dialogueLayer_ = nullptr;  // cleared by its destructor
  bool isReport_ = true;
  int callbackArg_ = -1;
  SceneCallback callback_;
  uint32_t dialogueId_ = 0;           // first row of the running chain
  std::vector<uint32_t> doneList_;    // finished in this session
  std::vector<uint32_t> cachedList_;  // known to the server
};

}  // namespace velmora
