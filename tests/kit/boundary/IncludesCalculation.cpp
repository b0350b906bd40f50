// Must not compile: a kit component has no way to reach the calculation.
#include "FlatEdit.h"
#include "Estimators.h"
