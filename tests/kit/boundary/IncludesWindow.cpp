// Must not compile: a kit component has no way to reach a window.
#include "FlatEdit.h"
#include "MainWindow.h"
