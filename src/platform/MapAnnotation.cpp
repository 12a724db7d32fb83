/*
 * Holds a map point's coordinate, title and subtitle, and emits changed only when a setter
 * receives a value that differs from the stored one.
 */
#include "MapAnnotation.h"

MapAnnotation::MapAnnotation(QObject *parent) : QObject(parent) {}

MapAnnotation::MapAnnotation(const MapCoordinate &coordinate, const QString &title, QObject *parent)
    : QObject(parent), m_coordinate(coordinate), m_title(title)
{}

void MapAnnotation::setCoordinate(const MapCoordinate &coordinate)
{
    // The equality check means that setting the same value again emits no changed signal.
    if (m_coordinate == coordinate)
        return;
    m_coordinate = coordinate;
    Q_EMIT changed();
}

void MapAnnotation::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void MapAnnotation::setSubtitle(const QString &subtitle)
{
    if (m_subtitle == subtitle)
        return;
    m_subtitle = subtitle;
    Q_EMIT changed();
}
