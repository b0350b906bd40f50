// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ArtworkResources.h"

#include <QtCore/qglobal.h>

void initArtworkResources()
{
    Q_INIT_RESOURCE(artwork);
}
