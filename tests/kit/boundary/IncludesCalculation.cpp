// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Must not compile: a kit component has no way to reach the calculation.
#include "Estimators.h"
#include "FlatEdit.h"
