#include "Propos.h"

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setFixedSize(404, 239);
}
