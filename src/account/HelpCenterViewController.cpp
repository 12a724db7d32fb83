/*
 * The help centre is a grouped table of ten questions. Each question is a section header with a
 * full-width tap button and an arrow. Its answer lines are the section's rows, shown only while
 * the section is open. m_sectionArray holds the questions and m_titleArray the answer lines for
 * each question. Two parallel string lists hold each section's state, "0" for open and "1" for
 * closed: one drives the rows, the other the arrow. btnClick flips both and reloads the table,
 * which rebuilds every header.
 */
#include "HelpCenterViewController.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The closing line shared by the answers to Q2 and Q3.
const QString kEveryStep = QStringLiteral(
    "Korvel功能中还有即时聊天，Pelmo，随缘交友，约你等社交功能，让用户生活消费，交友聊天两不误！");
// The single answer shared by Q8 and Q9.
const QString kNoCashOut =
    QStringLiteral("AN: 用户赚取的Vek币是不能提现的，您可以到Korvel超级联盟商家内抵现消费。");
// The open/closed arrow of a question, square.
constexpr int kArrowSize = 20;

} // namespace

HelpCenterViewController::HelpCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("帮助中心"));
}

void HelpCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    QWidget *root = view();

    m_tableView =
        new TableView(QRect(0, 0, root->width(), root->height() - 64), TableView::Style::Grouped, root);
    m_tableView->setObjectName(QStringLiteral("helpTable"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();

    m_sectionArray = {
        QStringLiteral("Q1：Korvel软件怎么下载，怎么注册？"),
        QStringLiteral("Q2：Korvel和常见的团购应用以及其他同类应用有什么区别？"),
        QStringLiteral("Q3：Korvel可以为用户提供什么样的服务？"),
        QStringLiteral("Q4：什么是Vek币？"),
        QStringLiteral("Q5：Vek币有什么作用？"),
        QStringLiteral("Q6：如何获取Vek币？"),
        QStringLiteral("Q7：Vek币使用有什么规则？"),
        QStringLiteral("Q8：Vek币可以提现吗？"),
        QStringLiteral("Q9：Vek币能转赠给其他人吗？"),
        QStringLiteral("Q10：多人AA，怎么支付？"),
    };
    m_titleArray = {
        {QStringLiteral("AN:可以在Korvel官方网站下载，也可以在各大应用市场搜索Korvel下载"),
         QStringLiteral("用手机号码直接注册，并且手机号码是Korvel用户的唯一标识")},
        {QStringLiteral("AN：团购应用最大的优势仅仅是让商家给消费者打折，而Korvel不仅如此，"),
         QStringLiteral("可以让用户在平台内免费赚取Vek币，而Vek币又可以在加盟商家进行抵现消费，享受折扣优惠"),
         kEveryStep},
        {QStringLiteral("AN: Korvel为用户可以提供以下四点服务"),
         QStringLiteral("1、线下消费：用户赚取的Vek币可以在任意Korvel超级联盟商家抵现消费，满10元用Vek币支付"
                        "还可享受商家折扣"),
         kEveryStep},
        {QStringLiteral("AN：您好，Vek币是Korvel开发商研发并发行的一种连接虚拟与现实的虚拟货币，"),
         QStringLiteral("在虚拟跟现实有连接的情况下，它可以让用户即时付款给Korvel超级联盟内的商家"),
         QStringLiteral("用于抵扣现金，也可以购买Korvel平台内的虚拟道具两不误！")},
        {QStringLiteral("AN：您好，Vek币有三大用途："),
         QStringLiteral(" 1、线下消费：用户所赚取的Vek币可以在任意Korvel超级联盟内的商家进行抵现消费"),
         QStringLiteral(" 2、购买道具：用户可以使用Vek币购买平台内的虚拟道具"),
         QStringLiteral("3.虚拟道具：用Vek币购买虚拟道具赠送给Korvel好友，好友可获得相应的Vek币奖励")},
        {QStringLiteral(
            "AN：您好，完善资料、邀请好友、每日签到、发布Pelmo、安装应用、观看和点击广告、分享页面、"
            "互赠礼物和玩游戏都可以获取Vek币")},
        {QStringLiteral("AN：Vek币的使用有以下三点规则:"),
         QStringLiteral(" 1、Vek币抵扣对每笔订单的消费总额没有限制，可以部分抵扣，也可全额抵扣"),
         QStringLiteral(" 2、用户在平台所赚取的Vek币在消费时，可单人抵扣消费，也可跟小伙伴们多人AA抵扣消费"),
         QStringLiteral(" 3、每人每天不限制Vek币消费次数")},
        {kNoCashOut},
        {kNoCashOut},
        {QStringLiteral("AN: 商家可以通过Korvel提供的服务端生成消费二维码,")},
    };
    // Every section starts closed ("1"), with one state entry per question.
    for (int i = 0; i < m_sectionArray.size(); ++i) {
        m_stateArray.append(QStringLiteral("1"));
        m_imaegStaterry.append(QStringLiteral("1"));
    }
    m_tableView->reloadData();
}

int HelpCenterViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_sectionArray.size());
}

int HelpCenterViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Rows exist only for a known section whose state is exactly "0"; any other value counts as
    // closed.
    if (section < 0 || section >= m_stateArray.size() || m_stateArray.at(section) != QLatin1String("0"))
        return 0;
    // value() gives 0 rows for a section with no answer list.
    return int(m_titleArray.value(section).size());
}

TableViewCell *HelpCenterViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    // A new cell gets the icon and the wrapping label. A reused cell only has its text replaced,
    // and the label is found by its answerText object name.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell) {
        cell = new TableViewCell(QStringLiteral("cell"));
        QLabel *icon = BaseInfo::imageIVWithFrame(
            QRectF(20, 12, 17, 18), Pictures::pixmap("psd_helprow", QSize(17, 18)), false, QColor());
        icon->setParent(cell);
        icon->setProperty("tag", 100);
        // The answer wraps 10 points short of the window's edge: 260 wide
        // would run past a narrow window and cut each line's last character.
        const qreal width = qMin<qreal>(260, tableView->width() - 67 - 10);
        // With a 320-wide table the label is min(260, 320 − 77) = 243 wide.
        QLabel *text = BaseInfo::lableWithFrame(QRectF(67, 10, width, 30), QString(), 11,
                                                QColor(170, 170, 170), 0, QColor());
        text->setParent(cell);
        text->setProperty("tag", 200);
        text->setObjectName(QStringLiteral("answerText"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
    }
    if (auto *text = cell->findChild<QLabel *>(QStringLiteral("answerText")))
        text->setText(m_titleArray.value(indexPath.section).value(indexPath.row));
    return cell;
}

double HelpCenterViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // Each answer line gets a fixed 60-point row, whatever its length.
    return 60;
}

double HelpCenterViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 44;
}

QWidget *HelpCenterViewController::tableViewViewForHeaderInSection(TableView *, int section)
{
    // Headers are rebuilt on every reload, so their widths follow the view's current width.
    const int W = view()->width();
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("questionHeader%1").arg(section));
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    header->resize(W, 44);

    auto *icon = BaseInfo::imageIVWithFrame(
        QRectF(20, 12, 17, 18), Pictures::pixmap("psd_helpCenter", QSize(17, 18)), false, QColor());
    icon->setParent(header);
    // The question wraps before the arrow, which sits in the middle of what
    // the button leaves right of 255: on a narrow window that is under 297.
    const qreal arrowLeft = 255 + (W - 255 - kArrowSize) / 2.0;
    // For W = 320, arrowLeft = 255 + (320 − 255 − 20) / 2 = 277.5, so the question is min(230,
    // 277.5 − 72) = 205.5 wide.
    const qreal questionWidth = qMin<qreal>(230, arrowLeft - 5 - 67);
    QLabel *question = BaseInfo::lableWithFrame(
        QRectF(67, 6, questionWidth, 30), m_sectionArray.value(section), 12, QColor(Qt::black), 0, QColor());
    question->setParent(header);
    question->setWordWrap(true);
    question->setTextFormat(Qt::PlainText);
    question->setObjectName(QStringLiteral("questionText%1").arg(section));

    // The button lies over the whole header; its arrow sits inside the insets
    // (10 top, 255 left, 10 bottom), which puts it at the right edge.
    const int tag = kQuestionTagBase + section;
    // The tag is kQuestionTagBase plus the section, so btnClick can recover the section as a
    // remainder.
    auto *button = new QPushButton(header);
    button->setObjectName(QStringLiteral("questionButton%1").arg(section));
    button->setAccessibleName(m_sectionArray.value(section));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // The button is 40 high, 4 short of the 44-point header.
    button->setGeometry(0, 0, W, 40);
    button->setProperty("tag", tag);
    // The arrow reflects the saved state: psd_up when the section is open ("0"), psd_down
    // otherwise.
    const QString arrowName = m_imaegStaterry.value(section) == QLatin1String("0")
                                  ? QStringLiteral("psd_up")
                                  : QStringLiteral("psd_down");
    auto *arrow = new QLabel(button);
    arrow->setObjectName(QStringLiteral("questionArrow%1").arg(section));
    arrow->setProperty("imageName", arrowName);
    // Clicks on the arrow fall through to the button beneath it.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setAlignment(Qt::AlignCenter);
    // The arrow label spans from x = 255 to the button's right edge and centres the picture there.
    // For W = 320 that area is 65 wide and the picture's centre is at 287.5. qMax keeps the width
    // at 0 when W is under 255.
    arrow->setGeometry(255, 10, qMax(0, W - 255), 20);
    arrow->setPixmap(Pictures::pixmap(arrowName, QSize(kArrowSize, kArrowSize)));
    // The tag is captured by value, so each header's button reports its own section.
    connect(button, &QPushButton::clicked, this, [this, tag] { btnClick(tag); });
    return header;
}

void HelpCenterViewController::btnClick(int tag)
{
    // Taking the remainder removes whole multiples of kQuestionTagBase, so kQuestionTagBase + 3
    // gives section 3.
    const int section = tag % kQuestionTagBase;
    if (section < 0 || section >= m_stateArray.size())
        return;
    const QString state = m_stateArray.at(section);
    QString next;
    // Only the two known states toggle; any other value leaves the section as it is.
    if (state == QLatin1String("0"))
        next = QStringLiteral("1");
    else if (state == QLatin1String("1"))
        next = QStringLiteral("0");
    else
        return;
    m_stateArray[section] = next;
    // The row state and the arrow state are kept equal, so the arrow matches whether the answers
    // are shown.
    m_imaegStaterry[section] = next;
    // The reload rebuilds both rows and headers, so the new arrow appears with the rows.
    if (m_tableView)
        m_tableView->reloadData();
}
