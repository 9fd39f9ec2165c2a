// The files Tkanna's constructor opens besides her sheets: effect waves by slot and
// voices by number (entries of "02v.nrla"). The fixture data builder writes them.
#pragma once

#include <cstdint>
#include <utility>

// Pairs an integer key with the wave file to open for it, one table for sound effects and one for
// voices. The numbers are keys and not positions: the effect slots start at 2 and skip 3, so code
// that walks a table must read the first member of each pair.
inline constexpr std::pair<int32_t, const char*> KannaEffectWaves[] = {
    {2, "hit14_b.wav"}, {4, "bswing07.wav"}, {5, "wbom09.wav"}, {6, "mecha07.wav"}, {7, "freeze07.wav"},
};

// Numbers 19 and 45 to 47 have no entry, so the element at index 18 is voice 20. The move scripts
// pass these numbers in their voice lists, so renumbering an entry changes what they play.
inline constexpr std::pair<int32_t, const char*> KannaVoices[] = {
    {1, "hu.wav"}, {2, "ha1.wav"}, {3, "ha3.wav"}, {4, "haa1.wav"}, {5, "haa3.wav"}, {6, "sei.wav"},
    {7, "sora.wav"}, {8, "haaa.wav"}, {9, "otiro.wav"}, {10, "yotto.wav"}, {11, "tobe.wav"}, {12, "teya.wav"},
    {13, "amai.wav"}, {14, "korede.wav"}, {15, "kirisake.wav"}, {16, "ikuwayo.wav"}, {17, "kotti.wav"},
    {18, "are.wav"}, {20, "ita1.wav"}, {21, "ita3.wav"}, {22, "ku.wav"}, {23, "kya2.wav"}, {24, "tuu.wav"},
    {25, "utt.wav"}, {26, "sonna.wav"}, {27, "konna.wav"}, {28, "aamou.wav"}, {29, "mazui2.wav"},
    {30, "yudansita.wav"}, {31, "yaruwane.wav"}, {32, "kouga.wav"}, {33, "kouga2.wav"}, {34, "souga.wav"},
    {35, "raijin.wav"}, {36, "zangetu1.wav"}, {37, "zangetu2.wav"}, {38, "sangetu.wav"}, {39, "madayo2.wav"},
    {40, "sikyou.wav"}, {41, "sikyou3.wav"}, {42, "sikyou4.wav"}, {43, "saigokuraiha.wav"}, {44, "sanzenouka1.wav"},
    {48, "shuyakuno.wav"}, {49, "kakugoha.wav"}, {50, "nigerun.wav"}, {51, "imanouti.wav"}, {52, "kanntannni.wav"},
    {53, "katenai.wav"}, {54, "a.wav"}, {55, "gomen.wav"}, {56, "ahaha.wav"}, {57, "daijoubu.wav"},
    {58, "daijoubu2.wav"}, {59, "konnamon2.wav"}, {60, "eeto.wav"}, {61, "sonomamanete.wav"},
};
