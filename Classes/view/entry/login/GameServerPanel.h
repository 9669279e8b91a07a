#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class HPackage;
class ServerVO;

/// The list of game servers, in pages of ten, with a shortcut to the server last used on this device. A pick goes to
/// the caller's callback and closes the panel. At most one is open.
class GameServerPanel : public ViewPanel {
 public:
  using ServerChosen = std::function<void(const ServerVO&)>;

  /// Opens the panel, or shows the open one again; the first callback stays.
  static void showPanel(ServerChosen callback);
  static void hidePanel();
  static GameServerPanel* existing() { return instance_; }

  ~GameServerPanel() override;
  using ViewPanel::init;
  bool init(ServerChosen callback);

  void onShowComplete() override;
  void onExit() override;

  void loadHttp();
  void handerResponse(HPackage* package);
  void loadMenus();
  void loadServers();

  /// "1-10", "11-20" and so on, each followed by the suffix: one label for every started ten.
  static std::vector<std::string> pageLabels(size_t serverCount, const std::string& suffix);

 private:
  void choose(size_t position);
  void showLatest();
  void showNetworkAlert(const char* key);

  static inline GameServerPanel* instance_ = nullptr;

  ServerChosen serverChosenCallback_;
  unsigned currentMenu_ = 0;
  std::vector<std::string> menuLabels_;
  GridBinder menus_;
  GridBinder servers_;
};

/// One server of the list.
class ServerItem : public ViewCell {
 public:
  static ServerItem* create() { return engine::make<ServerItem>(); }
  bool init() override { return initWithLxml("login/server_item.xml"); }
  void load(const ServerVO& server);
};

/// One page of the list.
class ServerMenuItem : public ViewCell {
 public:
  static ServerMenuItem* create() { return engine::make<ServerMenuItem>(); }
  bool init() override { return initWithLxml("login/server_menu_item.xml"); }
  void load(const std::string& label);
  void onSelected(bool selected) override;
};

}  // namespace velmora
