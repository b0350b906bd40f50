// The one-page A4 report, never shown on screen.
#pragma once

#include <QObject>

class TQuickReportImage : public QObject {
    Q_OBJECT
public:
    explicit TQuickReportImage(QObject* parent = nullptr);
};
