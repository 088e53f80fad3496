// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game model in one include: cells, figures, the catalogue, the glass and its game, the
// saved-game records, the hall of fame and the play session with its key bindings
// and the computer player.

#include "model/computer_player.h"
#include "model/fig.h"
#include "model/figs.h"
#include "model/game_glass.h"
#include "model/hall_of_fame.h"
#include "model/play_session.h"
#include "model/records.h"
#include "model/saved_game.h"
#include "model/stat_glass.h"
#include "model/top_list.h"
