/*
 * Gathers what the home screen's panel and the rankings screen share about the four honour rolls,
 * keyed by roll number 0 to 3. isRoll bounds every lookup by number, request sends the page query
 * of the matching roll, present sets up a LoveWeekListCell's place mark and the elements that roll
 * shows, and memberPage builds the page pushed when a row's member is tapped, with pictures
 * supplying its picture list. The switch in request and the title list must keep the same roll
 * order.
 */
#include "HonourRoll.h"

#include "HomeViews.h"
#include "LoveWeekListCell.h"
#include "account/LookFileViewController.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/StateButton.h"

#include <QLabel>

namespace HonourRoll {

bool isRoll(int type)
{
    // kCount is 4, so only 0 to 3 pass; the negative check keeps titles.at from being reached with
    // an index below zero.
    return type >= 0 && type < kCount;
}

QString title(int type)
{
    static const QStringList titles{QStringLiteral("爱心周榜"), QStringLiteral("礼物月榜"),
                                    QStringLiteral("富豪榜"), QStringLiteral("新人榜")};
    // For example title(2) gives the third entry, and title(4) or title(-1) an empty text.
    return isRoll(type) ? titles.at(type) : QString();
}

bool request(int type, const QString &pageNo, const QString &pageSize, BVNetwokAPI::Success success,
             BVNetwokAPI::Failure failure, bool showHUD)
{
    // Each case is one roll in the order of the title list; for any other type neither success nor
    // failure is ever called.
    switch (type) {
    case 0:
        BVNetwokAPI::lovehoresWithPage(pageNo, pageSize, std::move(success), std::move(failure), showHUD);
        return true;
    case 1:
        BVNetwokAPI::giftMonthHoresWithPage(pageNo, pageSize, std::move(success), std::move(failure),
                                            showHUD);
        return true;
    case 2:
        BVNetwokAPI::richManHoresWithPage(pageNo, pageSize, std::move(success), std::move(failure), showHUD);
        return true;
    case 3:
        BVNetwokAPI::newsPeopleHoresWithPage(pageNo, pageSize, std::move(success), std::move(failure),
                                             showHUD);
        return true;
    default:
        return false;
    }
}

void present(LoveWeekListCell *cell, int row, int type)
{
    // Medal pictures for rows 0 to 2 only.
    static const QStringList medals{QStringLiteral("win"), QStringLiteral("win2"), QStringLiteral("win3")};
    StateButton *place = cell->leftBtn();
    // Row 0 gets "win" and no title; row 3 gets no picture and the title "4", one past the row
    // index.
    if (row >= 0 && row < medals.size()) {
        place->setImage(Pictures::pixmap(medals.at(row), QSize(44, 44)));
        place->setTitle(QString());
    } else {
        // The picture is cleared so a reused cell that showed a medal before does not keep it
        // under the number.
        place->setImage(QPixmap());
        place->setTitle(QString::number(row + 1));
    }

    // The heart shows only for rolls 0 and 1; in roll 0 rows 0 to 2 get "love" and later rows
    // "klove", in roll 1 every row gets "hgift".
    cell->loveIV()->setVisible(type == 0 || type == 1);
    if (type == 0)
        cell->loveIV()->setImage(Views::picture(row < 3 ? QStringLiteral("love") : QStringLiteral("klove"),
                                                cell->loveIV()->size()));
    else if (type == 1)
        cell->loveIV()->setImage(Views::picture(QStringLiteral("hgift"), cell->loveIV()->size()));
    // Roll 2 adds its label, roll 3 hides the measure and shows the join time and date instead;
    // each is set both ways so a reused cell takes on the new roll.
    cell->richListLa()->setVisible(type == 2);
    cell->scoreLa()->setVisible(type != 3);
    cell->joinTimeLa()->setVisible(type == 3);
    cell->joinDataLa()->setVisible(type == 3);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
}

QStringList pictures(const QVariantMap &row)
{
    QStringList out;
    // The list stops at the first gap: with "img2" missing, "img3" and "img4" are left out even
    // when present.
    for (const char *key : {"img1", "img2", "img3", "img4"}) {
        const QVariant value = row.value(QLatin1String(key));
        // A null is as good as a missing picture: the list ends before it.
        if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
            break;
        out.append(LooseValue::text(value));
    }
    return out;
}

LookFileViewController *memberPage(const QVariantMap &row)
{
    const QVariant memberId = row.value(QStringLiteral("memberId"));
    auto *page = new LookFileViewController;
    // The id goes over as the row's value; only the chat name turns it into text.
    page->setIdStr(memberId);
    page->setUserType(QStringLiteral("usertype"));
    page->setType(QStringLiteral("haoyou"));
    // A member's identity in the chat service is "korvel" and the member id.
    page->setBuddyName(QStringLiteral("korvel") + LooseValue::text(memberId));
    page->setArray(pictures(row));
    return page;
}

} // namespace HonourRoll
