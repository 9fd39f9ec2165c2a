// The real program's factory of the main window's objects: the title menus, story,
// ending and battle manager of the front end and the battle engine, behind the
// window's small interfaces. The renderer and the support object are made by the
// functions the program gives (they need the display and the sound device).
#pragma once

#include <functional>
#include <memory>

#include "shell/window_services.h"

class TTextureList;

class TGameFactory : public IGameFactory {
 public:
  std::function<std::unique_ptr<ISpriteRenderer>()> MakeRenderer;
  // Without one, the battle support object `TBsupport` is made, with the battle's
  // drawing linked to Alpha32 and `Textures` and its sound to DDSD (those that exist).
  std::function<std::unique_ptr<IBattleSupport>()> MakeSupport;
  TTextureList* Textures = nullptr;

  std::unique_ptr<ISpriteRenderer> CreateRenderer() override;
  std::unique_ptr<IBattleSupport> CreateSupport() override;
  std::unique_ptr<ITitleMenus> CreateTitle() override;
  std::unique_ptr<ITitleMenus> CreateCharSelect() override;
  std::unique_ptr<IStoryMode> CreateStory() override;
  std::unique_ptr<IEndingMode> CreateEnding(const Tstory* story) override;
  std::unique_ptr<IBattleManager> CreateBattle() override;
};
