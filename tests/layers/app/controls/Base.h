#pragma once

// The bottom layer that includes a screen.
#include "app/table/Seat.h"
