// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Compiles: the control case, so the two others fail for the rule and not for another reason.
#include "BarChart.h"
#include "FlatEdit.h"
#include "HelpViewer.h"
#include "Report.h"
