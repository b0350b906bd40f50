// The fonts travel inside the program (a distribution build reads the installed ones); the design's
// font names map onto them.
#pragma once

namespace kit {

// Registers the embedded faces and maps "Arial" and "MS Sans Serif" onto Liberation Sans
// (metric-compatible with Arial). Call once, after the application object exists.
void InstallEmbeddedFonts();

} // namespace kit
