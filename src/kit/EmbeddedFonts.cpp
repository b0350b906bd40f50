#include "kit/EmbeddedFonts.h"

#include <QFont>
#include <QFontDatabase>

// The static library's resources must be pulled in by name from outside any namespace.
static void InitFontResources() { Q_INIT_RESOURCE(fonts); }

namespace kit {

void InstallEmbeddedFonts()
{
    InitFontResources();
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    // One fixed substitute for both names, so text measures the same on every machine.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace kit
