#include "optimisation/optimal_purchase.h"
