// The title object `TopD`: title menus, options, character and stage select, replay
// list.
//
// MINIMAL STAND-IN: only what the main window needs to create, update and free it.
// The title menus themselves come with their own work and replace this file.
#pragma once

#include <memory>

class TopD {
 public:
  // On the title menus (MenuScreen 0, cursors 1 and 2).
  static std::unique_ptr<TopD> CreateTitle();
  // Directly on the character select (MenuScreen 1).
  static std::unique_ptr<TopD> CreateCharSelect();
  ~TopD();

  // One menu frame (mode 0). The stand-in has no menus and chooses nothing.
  void Update();
  // From the character select back to the title menus.
  void EnterTitle();

 private:
  TopD() = default;
};
