// The files Tchain's constructor loads: its picture archive and sheets, its effect
// waves and its voices. The constructor and the fixture data builder both read them
// from here.
#pragma once

#include <cstdint>
#include <utility>

#include "fighters/common/files.h"

inline constexpr const char* TchainArchive = "01.nrla";
inline constexpr const char* TchainPaletteEntry = "bm01~.bmp";  // the alternate colours
inline constexpr const char* TchainVoiceArchive = "01v.nrla";

inline constexpr TSheetEntry TchainSheetEntries[] = {{0, "bm010.bmp", true},  {1, "bm011.bmp", true},
                                                     {2, "bm012.bmp", true},  {3, "bm015.bmp", false},
                                                     {4, "bm016.bmp", false}, {12, "01face1.bmp", false}};

inline constexpr std::pair<int32_t, const char*> TchainEffectWaves[] = {
    {2, "wpan.wav"}, {3, "wsydon.wav"}, {4, "wflm.wav"}, {5, "wshuoo.wav"}};

// Voice number, entry of the voice archive (27 and 29 share one entry).
inline constexpr std::pair<int32_t, const char*> TchainVoices[] = {
    {1, "hu.wav"}, {2, "hu2.wav"}, {3, "ha2.wav"}, {4, "si.wav"},
    {5, "sei.wav"}, {6, "tua.wav"}, {7, "sokoka.wav"}, {8, "atare.wav"},
    {9, "tomare.wav"}, {20, "gu.wav"}, {21, "gua.wav"}, {22, "uwa.wav"},
    {23, "tu.wav"}, {24, "ku.wav"}, {25, "guwaa.wav"}, {26, "haiboku_02.wav"},
    {27, "abunai.wav"}, {28, "ti.wav"}, {29, "abunai.wav"}, {30, "moero.wav"},
    {31, "ensho.wav"}, {32, "ensho2.wav"}, {33, "retukyaku.wav"}, {34, "metushou.wav"},
    {35, "messenkou.wav"}, {36, "sanrenge.wav"}, {37, "goren.wav"}, {38, "botaru.wav"},
    {39, "rakuhou.wav"}, {40, "deyaaa.wav"}, {41, "houou.wav"}, {42, "genyoku.wav"},
    {43, "moetukiro.wav"}, {44, "korede.wav"}, {45, "owarini.wav"}, {46, "wilbring_yo.wav"},
    {47, "sonotikara2.wav"}, {48, "sonotikara3.wav"}, {49, "tokihanate2.wav"}, {50, "kaihouseyo.wav"},
    {51, "todome.wav"}, {55, "haaa.wav"}, {56, "amai.wav"}, {57, "amai2.wav"},
    {58, "ara.wav"}, {59, "otto.wav"}, {60, "kokodeantawo.wav"}, {61, "zenryokude.wav"},
    {62, "chottomate.wav"}, {63, "kyakka.wav"}, {64, "huu.wav"}, {65, "waruiga.wav"},
    {66, "yosi2.wav"},
};
