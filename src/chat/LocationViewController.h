#pragma once

#include "LocationViewDelegate.h"
#include "app/WeakDelegate.h"
#include "platform/ViewController.h"

// The chat's map: in view mode it shows one place with a pin; in send mode it
// locates the member, names the place and hands it to its delegate on "发送".
class LocationViewController : public ViewController
{
    Q_OBJECT
public:
    struct Coordinate
    {
        double latitude = 0;
        double longitude = 0;
    };

    // Send mode.
    explicit LocationViewController(QObject *parent = nullptr);
    // View mode, on that place.
    explicit LocationViewController(const Coordinate &location, QObject *parent = nullptr);

    void setDelegate(LocationViewDelegate *delegate) { m_delegate = delegate; }
    bool isSendLocation() const { return m_isSendLocation; }
    Coordinate currentLocationCoordinate() const { return m_currentLocationCoordinate; }
    QString addressString() const { return m_addressString; }

    void viewDidLoad() override;

private:
    WeakDelegate<LocationViewDelegate> m_delegate;
    Coordinate m_currentLocationCoordinate;
    bool m_isSendLocation = true;
    QString m_addressString;
};
