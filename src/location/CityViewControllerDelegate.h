#pragma once

#include <QString>

// Told which city the member picked in the city chooser. Both operations are
// optional: the defaults do nothing.
class CityViewControllerDelegate
{
public:
    virtual ~CityViewControllerDelegate() = default;
    // The row picked and its city name (always ending in "市").
    virtual void selectedNmuber(int row, const QString &title)
    {
        Q_UNUSED(row);
        Q_UNUSED(title);
    }
    virtual void cityViewControllerSelectCityDetail(const QString &detail) { Q_UNUSED(detail); }
};
