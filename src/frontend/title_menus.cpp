/*
 * Sets the shared screen global, and for the title both cursors, then returns an object without
 * state whose frame update does nothing.
 */
#include "frontend/title_menus.h"

#include "shell/game_state.h"

std::unique_ptr<TopD> TopD::CreateTitle() {
  MenuScreen = msTitle;
  CursorCell[1] = 1;
  CursorCell[2] = 2;
  return std::unique_ptr<TopD>(new TopD());
}

std::unique_ptr<TopD> TopD::CreateCharSelect() {
  MenuScreen = msCharSelect;
  return std::unique_ptr<TopD>(new TopD());
}

TopD::~TopD() = default;

void TopD::Update() {}

void TopD::EnterTitle() {
  MenuScreen = msTitle;
  CursorCell[1] = 1;
  CursorCell[2] = 2;
}
