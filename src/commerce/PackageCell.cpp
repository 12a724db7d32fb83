/*
 * Builds a fixed-layout package row once and fills it from a package map each time the table
 * reuses it.
 */
#include "PackageCell.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "PackageModel.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QLabel>

PackageCell::PackageCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int W = Device::screenWidth();
    resize(W, kHeight);
    // Auto-filled with a white palette, so the row is opaque over the table.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_picture = new ImageView(this);
    m_picture->setObjectName(QStringLiteral("packagePicture"));
    m_picture->setGeometry(10, 10, 75, 49);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_picture->setStyleSheet(QStringLiteral("background: rgb(211,211,211);"));
    // The sample name and price show only until updateWithData overwrites them.
    m_nameLabel = Views::label(this, QRectF(95, 14, 199, 13), QStringLiteral("金华火腿豪华套餐"), 13,
                               CommerceViews::lightGrey(), 0, QStringLiteral("packageName"));
    Views::icon(this, QRectF(95, 33, 11, 11), QStringLiteral("price"));
    m_priceLabel = Views::label(this, QRectF(111, 33, 50, 12), QStringLiteral("68元"), 11,
                                CommerceViews::lightGrey(), 0, QStringLiteral("packagePrice"));
    // The right arrow is placed 19 points from the right edge, whatever the screen width.
    Views::icon(this, QRectF(W - 19, 28, 9, 12), QStringLiteral("redRight"));
}

void PackageCell::updateWithData(const QVariantMap &package)
{
    // A reused row shows only this package: what it lacks shows empty, never
    // the picture, name or price of the package the row showed before.
    const QVariant picture = package.value(PackageModel::SrcThree);
    // Of the package's picture keys, only SrcThree is shown in the row.
    if (BusinessModel::isBlank(picture))
        m_picture->setImage(QImage());
    else
        m_picture->setImageWithURL(BusinessModel::describe(picture));
    const QVariant name = package.value(PackageModel::Name);
    m_nameLabel->setText(BusinessModel::isBlank(name) ? QString() : BusinessModel::describe(name));
    const QVariant price = package.value(PackageModel::Price);
    m_priceLabel->setText(BusinessModel::isBlank(price) ? QString() : BusinessModel::describe(price));
}
