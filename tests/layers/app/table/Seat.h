#pragma once

// A lower layer that includes a higher one.
#include "app/game/Size.h"
