#pragma once

// The game model in one include: cells, figures, the catalogue and the glass.

#include "model/fig.h"
#include "model/figs.h"
#include "model/game_glass.h"
#include "model/stat_glass.h"
