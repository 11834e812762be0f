#pragma once

#include <QGroupBox>

namespace pitwell::ui {

// A group frame drawn the same under every style: filled teal to its edges,
// an etched border, and the caption set into the top edge near the left.
class TealFrame : public QGroupBox {
    Q_OBJECT

public:
    TealFrame(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pitwell::ui
