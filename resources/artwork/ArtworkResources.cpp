#include "ArtworkResources.h"

#include <QtCore/qglobal.h>

void InitArtworkResources() { Q_INIT_RESOURCE(artwork); }
