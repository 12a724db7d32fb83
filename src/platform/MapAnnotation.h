#pragma once

#include "MapProjection.h"

#include <QObject>
#include <QString>

// A point on a map with the title its callout shows. Whoever makes it owns it:
// a map only shows the annotations it is given and never deletes them, so the
// same annotation can be taken off and put on again.
class MapAnnotation : public QObject
{
    Q_OBJECT
public:
    explicit MapAnnotation(QObject *parent = nullptr);
    MapAnnotation(const MapCoordinate &coordinate, const QString &title, QObject *parent = nullptr);

    MapCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const MapCoordinate &coordinate);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

Q_SIGNALS:
    void changed();

private:
    MapCoordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};
