/*
 * Builds a list row for an official game: fixed icon, title, wrapped two-line description, right
 * arrow and bottom line, laid out against the screen width with default texts at construction.
 * updateCellWithDic then takes the title and description from the record and puts the same icon
 * back.
 */
#include "PracticeCell.h"

#include "HomeViews.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>

using namespace HomeViews;

PracticeCell::PracticeCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    // On a 375-wide screen the title and description are 245 wide and the arrow sits at 351.
    const int w = Device::screenWidth();
    resize(w, kHeight);
    textLabel()->hide();
    m_gameIV = Views::pictureView(this, QRect(10, 10, 76, 62), QStringLiteral("apple-touch-icon"),
                                  QStringLiteral("gameIV"));
    m_nameLa = Views::label(this, QRectF(96, 14, w - 130, 20), QStringLiteral("2048"), 13, Qt::black, 0,
                            QStringLiteral("nameLa"));
    m_contentLa = Views::label(this, QRectF(96, 38, w - 130, 30), QStringLiteral("趣味小游戏"), 10, kGrey, 0,
                               QStringLiteral("contentLa"));
    m_contentLa->setWordWrap(true);
    m_contentLa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The arrow is centred on the row's height: 12 high, so its top is at (kHeight - 12) / 2.
    Views::pictureView(this, QRect(w - 24, (kHeight - 12) / 2, 9, 12), QStringLiteral("redRight"),
                       QStringLiteral("arrow"));
    Views::line(this, QRectF(0, kHeight - 1, w, 1), QColor::fromRgbF(0.89, 0.89, 0.89));
}

void PracticeCell::updateCellWithDic(const QVariantMap &dic)
{
    // The picture is the fixed icon, never one from the record.
    m_gameIV->setImage(Views::picture(QStringLiteral("apple-touch-icon"), m_gameIV->size()));
    m_nameLa->setText(LooseValue::text(dic.value(QStringLiteral("official_game_title"))));
    m_contentLa->setText(LooseValue::text(dic.value(QStringLiteral("official_game_detial"))));
}
