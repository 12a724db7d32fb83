/*
 * Builds an advertisement row: the stock text label is hidden and replaced by a rounded image.
 */
#include "LookAdversitCell.h"

#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QLabel>

LookAdversitCell::LookAdversitCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_contentImage(new ImageView(this))
{
    textLabel()->hide();
    m_contentImage->setObjectName(QStringLiteral("contentImage"));
    // The image keeps a 10-point inset on each side; a 375-wide screen gives it 355 width.
    m_contentImage->setGeometry(10, 10, Device::screenWidth() - 20, 150);
    m_contentImage->setCornerRadius(5);
}
