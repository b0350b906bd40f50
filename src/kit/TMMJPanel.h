// A white rounded card that holds a chart.
#pragma once

#include <QWidget>

namespace kit {

class TMMJPanel : public QWidget {
    Q_OBJECT
public:
    explicit TMMJPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kit
