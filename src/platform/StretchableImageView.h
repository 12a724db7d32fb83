#pragma once

#include "StretchableImage.h"

#include <QWidget>

// A view that fills its bounds with a stretchable picture. Touches pass
// through unless user interaction is turned on.
class StretchableImageView : public QWidget
{
    Q_OBJECT
public:
    explicit StretchableImageView(QWidget *parent = nullptr);

    void setImage(const StretchableImage &image);
    StretchableImage image() const { return m_image; }
    void setUserInteractionEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StretchableImage m_image;
};
