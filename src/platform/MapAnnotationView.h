#pragma once

#include "MapAnnotation.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

// What a map draws for one annotation: a pin, by default red. Views are made
// by the map's delegate (or by the map itself when the delegate makes none)
// and reused under their reuse identifier once their annotation leaves the map.
class MapAnnotationView : public QWidget
{
    Q_OBJECT
public:
    enum class PinColor
    {
        Red,
        Green,
        Purple
    };

    static constexpr int kWidth = 16;
    static constexpr int kHeight = 39;

    explicit MapAnnotationView(MapAnnotation *annotation, const QString &reuseIdentifier,
                               QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    MapAnnotation *annotation() const { return m_annotation; }
    void setAnnotation(MapAnnotation *annotation) { m_annotation = annotation; }

    // Where the view's centre sits relative to the annotation's point: a pin
    // moves up by half its height so its needle's tip marks the place.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset) { m_centerOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool shows) { m_canShowCallout = shows; }
    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    QColor headColor() const;
    // The pin falls onto the map when it is added.
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool drops) { m_animatesDrop = drops; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // Extra vertical distance while the pin is still falling (negative: above its place).
    double dropOffset() const { return m_dropOffset; }
    void setDropOffset(double offset) { m_dropOffset = offset; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_reuseIdentifier;
    QPointer<MapAnnotation> m_annotation;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    PinColor m_pinColor = PinColor::Red;
    bool m_animatesDrop = false;
    bool m_selected = false;
    bool m_pressed = false;
    double m_dropOffset = 0.0;
};
