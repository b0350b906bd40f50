// Program entry: the title, the three windows in their order, the message loop. Nothing is
// saved when it ends.
#include "Impression.h"
#include "Principal.h"
#include "Propos.h"

#include "ArtworkResources.h"
#include "kit/TApplication.h"

#include <QIcon>

int main(int argc, char** argv)
{
    kit::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qorvane"));
    app.SetTitle(QStringLiteral("Qorvane 1.0"));
    app.setDesktopFileName(QStringLiteral(QORVANE_APP_ID)); // names the desktop entry too
    InitArtworkResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));

    // Showing the main window runs its first recalculation; only then do the others exist.
    TForm1 form1;
    form1.setWindowTitle(app.Title());
    form1.show();
    TAboutForm aboutForm(&form1);
    form1.AboutForm = &aboutForm;
    TQuickReportImage quickReportImage;
    form1.QuickReportImage = &quickReportImage;

    return app.exec();
}
