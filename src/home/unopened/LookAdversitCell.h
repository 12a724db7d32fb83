#pragma once

#include "platform/TableViewCell.h"

class ImageView;

// A row holding one advertisement picture with rounded corners.
class LookAdversitCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit LookAdversitCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ImageView *contentImage() const { return m_contentImage; }

private:
    ImageView *m_contentImage;
};
