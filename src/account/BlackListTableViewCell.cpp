/*
 * A black-list cell laid out in code: a white rounded picture square with a grey border, the name
 * label to its right, and a one-point divider at y = 48. dataWithDic replaces only the name's
 * text.
 */
#include "BlackListTableViewCell.h"

#include "AccountForm.h"
#include "BackList.h"
#include "app/BaseInfo.h"

#include <QLabel>

BlackListTableViewCell::BlackListTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    QLabel *picture = BaseInfo::imageIVWithFrame(QRectF(14, 9, 33, 33), QPixmap(), false, Qt::white);
    picture->setParent(this);
    // 0.89 of full intensity is 0.89 × 255 = 226.95, which rounds to 227; the same value is used
    // for all three channels.
    const int grey = qRound(0.89 * 255);
    picture->setStyleSheet(
        QStringLiteral("background: white; border: 0.5px solid rgb(%1,%1,%1); border-radius: 6px;")
            .arg(grey));
    // right() is the picture's last pixel column, so adding 1 gives its edge: 14 + 33 = 47, and
    // the name starts 30 further on, at 77.
    m_nameLabel = BaseInfo::lableWithFrame(QRectF(picture->geometry().right() + 1 + 30, 12, 100, 25),
                                           QStringLiteral("天天饮食"), 14, Qt::black, 0, QColor());
    m_nameLabel->setParent(this);
    m_nameLabel->setTextFormat(Qt::PlainText);
    // The initial comes from the label's starting text; dataWithDic does not recompute it.
    m_pinyinName = BackList::initialOfName(m_nameLabel->text());
    auto *line = new QWidget(this);
    line->setGeometry(0, 48, 320, 1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.87f, 0.89f, 0.91f));
    line->setPalette(pal);
}

void BlackListTableViewCell::dataWithDic(const QVariantMap &dic)
{
    if (m_nameLabel)
        m_nameLabel->setText(answerText(dic.value(QStringLiteral("name"))));
}
