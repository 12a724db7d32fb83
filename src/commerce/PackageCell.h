#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// A package row of the merchant page: picture, name and price.
class PackageCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 68;

    explicit PackageCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    // Shows the package: its picture, name and price, each empty when blank.
    void updateWithData(const QVariantMap &package);

    ImageView *picture() const { return m_picture; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }

private:
    ImageView *m_picture;
    QLabel *m_nameLabel;
    QLabel *m_priceLabel;
};
