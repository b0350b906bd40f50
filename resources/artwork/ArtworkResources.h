// The generated pictures, compiled into the program under :/artwork.
#pragma once

// Registers the pictures of the static artwork library; call once at start, before any window
// loads one. Declared outside any namespace because the resource initialiser must be.
void InitArtworkResources();
