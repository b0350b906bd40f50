// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The generated pictures, compiled into the program under :/artwork.
#pragma once

// Registers the pictures of the static artwork library; call once at start, before any window
// loads one. Declared outside any namespace because the resource initialiser must be.
void initArtworkResources();
