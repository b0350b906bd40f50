#include "Impression.h"

TQuickReportImage::TQuickReportImage(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("QuickReportImage"));
}
