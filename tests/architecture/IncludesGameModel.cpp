#include "game/GameModel.h"
