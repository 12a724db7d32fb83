#pragma once

#include "PositionSource.h"

#include <QGeoCoordinate>

// Always the same WGS-84 position, delivered once per start; without a valid
// position it stands for a machine with no position hardware at all.
class FixedPositionSource : public PositionSource
{
    Q_OBJECT
public:
    explicit FixedPositionSource(const QGeoCoordinate &coordinate, QObject *parent = nullptr);
    QGeoCoordinate coordinate() const { return m_coordinate; }

protected:
    void beginUpdates() override;
    void endUpdates() override;

private:
    QGeoCoordinate m_coordinate;
    int m_generation = 0;
};
