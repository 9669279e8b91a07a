#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Classes/view/common/ViewScene.h"

namespace velmora {

/// Where a new account names its role, typed or drawn at random. The scene checks the name and asks for the role; the
/// network client takes the success on to the town, and a refusal comes back here.
class CreateRoleScene : public ViewScene {
 public:
  static CreateRoleScene* create() { return engine::make<CreateRoleScene>(); }
  bool init() override;
  void onEnter() override;
  /// The random-name and create buttons: only a click does anything.
  void handerBtn(lumo::Widget* widget, lumo::TouchType type);

  /// A surname and a given name from the name tables; empty when a table is.
  static std::string createRandomRolename();
  /// Whether the game's font draws every character of the name.
  static bool isValidName(const std::string& name);
  /// Appends each UTF-8 character of the text. A byte that starts no character stands for itself.
  static void buildUTF8Vec(std::vector<std::string>& characters, std::string_view text);

 private:
  void createRole();
  /// The text of the name's alert, or empty for a name that may be sent.
  std::string refusalOf(const std::string& name, const std::string& userId, int& tag) const;
};

}  // namespace velmora
