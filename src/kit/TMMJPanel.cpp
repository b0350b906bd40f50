#include "kit/TMMJPanel.h"

#include <QPainter>

namespace kit {

TMMJPanel::TMMJPanel(QWidget* parent) : QWidget(parent) {}

void TMMJPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

} // namespace kit
