#include "LocationViewController.h"

LocationViewController::LocationViewController(QObject *parent)
    : ViewController(parent), m_isSendLocation(true)
{}

LocationViewController::LocationViewController(const Coordinate &location, QObject *parent)
    : ViewController(parent), m_currentLocationCoordinate(location), m_isSendLocation(false)
{}

void LocationViewController::viewDidLoad()
{
    setTitle(QStringLiteral("位置信息"));
}
