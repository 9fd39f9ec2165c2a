// The test fixture of TBcolne: her first version's fixture with her class and waves.
#pragma once

#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "fighters/tcolne_fixture.h"

using ProbeBColne = ColneProbeOf<TBcolne>;
using BColneTest = ColneFixture<ProbeBColne, TBcolneEffectWaves>;
