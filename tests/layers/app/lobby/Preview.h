#pragma once

// A screen that includes another screen of its own layer.
#include "app/cashier/Rank.h"
#include "app/controls/Shared.h"
