#include "SysMessCell.h"

#include "app/BaseInfo.h"
#include "app/Category.h"
#include "app/Pictures.h"
#include "app/ZTString.h"
#include "platform/LooseValue.h"
#include "platform/StretchableImageView.h"

#include <QLabel>
#include <cmath>

namespace {
const StretchableImage &bubble()
{
    static const StretchableImage image = [] {
        const QPixmap p = Pictures::pixmap(QStringLiteral("icon_pop_text"));
        const QSizeF s = p.deviceIndependentSize();
        return StretchableImage(p, int(s.width() * 0.5), int(s.height() - 5));
    }();
    return image;
}
} // namespace

SysMessCell::SysMessCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_dateLb(new QLabel(this)), m_preIconIV(new QLabel(this)),
      m_messBackIV(new StretchableImageView(this)), m_textLb(new QLabel(m_messBackIV))
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    textLabel()->hide();
    m_dateLb->setObjectName(QStringLiteral("dateLb"));
    m_dateLb->setGeometry(119, 20, 82, 20);
    m_dateLb->setAlignment(Qt::AlignCenter);
    m_dateLb->setFont(BaseInfo::systemFontOfSize(12));
    m_dateLb->setStyleSheet(QStringLiteral("background: rgb(201, 201, 201); color: white;"));
    m_preIconIV->setObjectName(QStringLiteral("preIconIV"));
    m_preIconIV->setGeometry(10, 55, 30, 30);
    m_preIconIV->setPixmap(Pictures::pixmap(QStringLiteral("icon_chat_volume"), QSize(30, 30)));
    m_messBackIV->setObjectName(QStringLiteral("messBackIV"));
    m_messBackIV->setImage(bubble());
    m_textLb->setObjectName(QStringLiteral("textLb"));
    m_textLb->setTextFormat(Qt::PlainText);
    m_textLb->setWordWrap(true);
    m_textLb->setFont(BaseInfo::systemFontOfSize(14));
    m_textLb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textLb->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
}

QString SysMessCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    // A 24-hour clock: a twelve-hour one without its marker would show 15:30 as 03:30.
    return dateFormatterWithFormat(QStringLiteral("MM-dd HH:mm"))
        .stringFromDate(QDateTime::fromMSecsSinceEpoch(milliseconds / 1000 * 1000));
}

double SysMessCell::textHeight(const QVariantMap &record)
{
    return heightWithFont(record.value(QStringLiteral("content")).toString(), BaseInfo::systemFontOfSize(14),
                          QSizeF(193, 1e6), Qt::ElideNone);
}

double SysMessCell::heightForCellWithData(const QVariantMap &record)
{
    return textHeight(record) + 90 - 16.7;
}

void SysMessCell::setCellValueWithDict(const QVariantMap &record)
{
    const double h = textHeight(record);
    m_dateLb->setText(
        transforMillisecondToDateWith(LooseValue::integer(record.value(QStringLiteral("create_date")))));
    m_messBackIV->setGeometry(43, 59, 218, int(std::lround(h + 30 - 16.7)));
    m_textLb->setGeometry(15, 7, 193, int(std::ceil(h)));
    m_textLb->setText(record.value(QStringLiteral("content")).toString());
}
