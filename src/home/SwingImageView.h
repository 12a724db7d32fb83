#pragma once

#include "platform/ImageView.h"

// A picture view that can be turned about its middle, for the shake game's
// swinging phone. At an angle of 0 it paints as any picture view.
class SwingImageView : public ImageView
{
    Q_OBJECT
public:
    explicit SwingImageView(QWidget *parent = nullptr);

    double angle() const { return m_angle; }
    // Degrees, clockwise positive.
    void setAngle(double degrees);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_angle = 0;
};
