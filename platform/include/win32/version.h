// Filled in by the layer area that implements it.
#pragma once

#include "types.h"
