// Installing the battle's services on the program's own renderer, texture list and
// sound component (in place of the stand-ins the battle starts with).
#pragma once

class TTextureList;
class TDDSD;

// Installs the renderer canvas (drawing on Alpha32 with textures from `textures`) and
// the sound component's waves and channels as BattleCanvas and BattleSound; a null
// argument leaves that service as it is. Unlink puts the stand-ins back for both.
void LinkBattleServices(TTextureList* textures, TDDSD* sound);
void UnlinkBattleServices();
