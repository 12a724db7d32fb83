#include "SysMessImaCell.h"

#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/StretchableImageView.h"

#include <QLabel>
#include <cmath>

SysMessImaCell::SysMessImaCell(const QString &reuseIdentifier, QWidget *parent)
    : SysMessCell(reuseIdentifier, parent), m_contentIV(new ImageView(m_messBackIV))
{
    m_contentIV->setObjectName(QStringLiteral("contentIV"));
    m_contentIV->setGeometry(15, 10, 125, 100);
    m_contentIV->setCornerRadius(5);
    m_contentIV->setContentMode(ImageView::ContentMode::AspectFill);
    m_contentIV->setStyleSheet(QStringLiteral("border: 1px solid rgb(222, 227, 232);"));
}

double SysMessImaCell::heightForCellWithData(const QVariantMap &record)
{
    return textHeight(record) + 176;
}

void SysMessImaCell::setCellValueWithDict(const QVariantMap &record)
{
    const double h = textHeight(record);
    m_dateLb->setText(
        transforMillisecondToDateWith(LooseValue::integer(record.value(QStringLiteral("create_date")))));
    m_messBackIV->setGeometry(43, 59, 218, int(std::lround(h + 117)));
    m_textLb->setGeometry(15, 117, 193, int(std::ceil(h)));
    m_textLb->setText(record.value(QStringLiteral("content")).toString());
    m_contentIV->setImage(QImage());
    m_contentIV->setImageWithURL(record.value(QStringLiteral("src")).toString());
}
