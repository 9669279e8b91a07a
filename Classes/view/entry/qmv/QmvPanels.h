#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The web pages of the terms and of player support, by their number.
enum class SupportPage { GiftCode = 1, Settings = 2, Privacy = 3, OfficialSite = 4, Rights = 5 };

/// The address of a page; the settings page also names the account. Empty while no address is configured.
std::string supportPageUrl(SupportPage page, std::string_view userId = {});
/// Has the system browser open a page.
void openSupportPage(SupportPage page);

/// A small panel about the terms or support: it pops in and out, and answers clicks on its buttons by their ids.
class QmvPanel : public ViewPanel {
 public:
  using ViewPanel::init;
  /// A popup whose "btn_close" hides it; binds each of the buttons to `handlerFunc`.
  bool init(const std::string& layout, std::initializer_list<std::string_view> buttons);
  /// Hands a click on one of the buttons to `onButton`; other touches do nothing.
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);

  /// Told when the first of these panels comes onto the screen and when the last one leaves it; one watcher at a time,
  /// and none after `watchShown({})`.
  static void watchShown(std::function<void(bool shown)> watcher);
  void onEnter() override;
  void onExit() override;

 protected:
  virtual void onButton(std::string_view id) = 0;
  /// Shows the text of the terms, or another, in "txtInfo".
  void fillInfo(const std::string& text);

 private:
  static inline int onScreen_ = 0;
  static inline std::function<void(bool)> watcher_;
};

/// Asks for consent to the terms before the first login, and remembers it.
class QmvConfirmPanel : public QmvPanel {
 public:
  static QmvConfirmPanel* create() { return engine::make<QmvConfirmPanel>(); }
  bool init() override;
  void updateUI();

 protected:
  void onButton(std::string_view id) override;
};

/// The terms, once more.
class QmvInfoPanel : public QmvPanel {
 public:
  static QmvInfoPanel* create() { return engine::make<QmvInfoPanel>(); }
  bool init() override;
  void onEnter() override;
  void updateUI();

 protected:
  void onButton(std::string_view id) override;
};

/// Tells a player who refused the terms that the game cannot be played without them.
class QmvNoticePanel : public QmvPanel {
 public:
  static QmvNoticePanel* create() { return engine::make<QmvNoticePanel>(); }
  bool init() override;
  void onEnter() override;
  void updateUI();

 protected:
  void onButton(std::string_view id) override;
};

/// The town's feedback panel: the settings and gift-code pages.
class FeedbackPanel : public QmvPanel {
 public:
  static FeedbackPanel* create() { return engine::make<FeedbackPanel>(); }
  bool init() override;

 protected:
  void onButton(std::string_view id) override;
};

/// Support in the game.
class InnerSupportPanel : public QmvPanel {
 public:
  static InnerSupportPanel* create() { return engine::make<InnerSupportPanel>(); }
  bool init() override;

 protected:
  void onButton(std::string_view id) override;
};

/// Support on the login screen.
class OuterSupportPanel : public QmvPanel {
 public:
  static OuterSupportPanel* create() { return engine::make<OuterSupportPanel>(); }
  bool init() override;

 protected:
  void onButton(std::string_view id) override;
};

}  // namespace velmora
