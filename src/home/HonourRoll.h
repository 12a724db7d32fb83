#pragma once

#include "net/BVNetwokAPI.h"

#include <QString>
#include <QVariantMap>

class LoveWeekListCell;
class LookFileViewController;

// The four honour rolls the back end keeps (0 爱心周榜, 1 礼物月榜, 2 富豪榜,
// 3 新人榜), shared by the home screen's panel and the rankings screen: their
// titles and requests, how a roll's rows look, and the member a row opens.
namespace HonourRoll {

inline constexpr int kCount = 4;

bool isRoll(int type);
// The roll's title, or an empty text for anything else.
QString title(int type);
// Asks for one page of the roll (page and page size as text); false, and no
// request, when the type is no roll.
bool request(int type, const QString &pageNo, const QString &pageSize, BVNetwokAPI::Success success,
             BVNetwokAPI::Failure failure, bool showHUD);
// The place mark of row `row` (medals for the first three, the place number
// after) and the elements the roll shows; selection style none.
void present(LoveWeekListCell *cell, int row, int type);
// The pictures a row hands to the member's page: "img1" to "img4" in order,
// ending before the first one the row lacks.
QStringList pictures(const QVariantMap &row);
// The member page of a row's member, ready to be pushed.
LookFileViewController *memberPage(const QVariantMap &row);

} // namespace HonourRoll
