// Program entry: the title, the three windows in their order, the message loop.
#include "Impression.h"
#include "Principal.h"
#include "Propos.h"

#include "kit/TApplication.h"

int main(int argc, char** argv)
{
    kit::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qorvane"));
    app.SetTitle(QStringLiteral("Qorvane 1.0"));

    TForm1 form1;
    form1.show();
    TAboutForm aboutForm;
    TQuickReportImage quickReportImage;

    return app.exec();
}
