/*
 * Builds the about screen: a white header holding a picture, a grouped table of four rows whose
 * titles come from m_titleArray, and two grey notice lines near the bottom. The controller is the
 * table's own data source and delegate, so viewDidLoad must build the views before it sets the
 * titles and reloads. Rows 0 to 2 push a new screen; row 3 asks the back end for a newer version
 * and hands the answer to the VersionPrompt made in the constructor. The "up to date" alert is
 * closed by run, which a 1000 ms timer calls.
 */
#include "AboutVekMoneyViewController.h"

#include "IdeaViewController.h"
#include "SummaryViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VersionPrompt.h"
#include "commerce/SellJoinViewController.h"
#include "net/BVNetwokAPI.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QScrollBar>

AboutVekMoneyViewController::AboutVekMoneyViewController(QObject *parent)
    : BVBaseViewController(parent), m_prompt(new VersionPrompt(this))
{
    m_prompt->setLimitsOffers(false);
    setTitle(QStringLiteral("关于Korvel"));
}

void AboutVekMoneyViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    creatsubview();
    // The titles are set after creatsubview, and reloadData asks for the cells again. Until then
    // each row reads an empty title through value().
    m_titleArray = {QStringLiteral("Korvel简介"), QStringLiteral("意见反馈"), QStringLiteral("商家加盟"),
                    QStringLiteral("检查更新")};
    m_tableView->reloadData();
}

void AboutVekMoneyViewController::creatsubview()
{
    QWidget *page = view();
    // A view not yet laid out has zero size, so the device's screen size stands in for it.
    const int w = page->width() > 0 ? page->width() : Device::screenWidth();
    const int h = page->height() > 0 ? page->height() : Device::screenHeight();

    auto *header = new QWidget(page);
    header->setObjectName("aboutHeader");
    header->setGeometry(0, 0, w, 110);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    auto *picture = new ImageView(Pictures::pixmap("vek_top", QSize(w, 110)).toImage(), header);
    picture->setGeometry(0, 0, w, 110);

    // The table starts 10 px below the 110 px header and is given the whole page height h, so its
    // bottom lies at h + 120. Its scrolling is switched off below.
    m_tableView = new TableView(QRect(0, 120, w, h), TableView::Style::Grouped, page);
    m_tableView->setObjectName("aboutTable");
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->verticalScrollBar()->setEnabled(false);

    const QColor grey(170, 170, 170);
    // The notice lines sit 120 and 100 px above the page's bottom edge: with h = 568 they are at y
    // 448 and 468.
    QLabel *first = BaseInfo::lableWithFrame(
        QRectF(10, h - 120, w - 20, 20), QStringLiteral("Korvel 社区 © 2014 korvel.example 备案号 00000000"),
        11, grey, 1, QColor());
    first->setParent(page);
    first->setObjectName("noticeLine1");
    QLabel *second = BaseInfo::lableWithFrame(QRectF(60, h - 100, w - 40, 30),
                                              QStringLiteral("Korvel 社区 版权所有"), 12, grey, 0, QColor());
    second->setParent(page);
    second->setObjectName("noticeLine2");
    // Children added to a widget that is already visible stay hidden until they are shown
    // themselves, so each one is shown here.
    for (QWidget *v : {static_cast<QWidget *>(header), static_cast<QWidget *>(m_tableView.data()),
                       static_cast<QWidget *>(first), static_cast<QWidget *>(second)})
        v->show();
}

int AboutVekMoneyViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return 4;
}

TableViewCell *AboutVekMoneyViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                           const IndexPath &indexPath)
{
    // The arrow is only added when a cell is first made, placed 20 px from the table's width at
    // that moment. Font, text and object name are set on every call, so a reused cell takes its
    // new row's title.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier("cell");
    if (!cell) {
        cell = new TableViewCell("cell");
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        const int w = m_tableView->width();
        QLabel *arrow = BaseInfo::imageIVWithFrame(
            QRectF(w - 20, 13, 9, 14), Pictures::pixmap("psd_redRight", {9, 14}), false, QColor());
        arrow->setParent(cell);
    }
    cell->textLabel()->setFont(BaseInfo::systemFontOfSize(14));
    cell->textLabel()->setText(m_titleArray.value(indexPath.row));
    cell->setObjectName(QStringLiteral("aboutRow%1").arg(indexPath.row));
    return cell;
}

double AboutVekMoneyViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 10;
}

// Without a navigation controller, rows 0 to 2 do nothing. Row 3 sends the app's own bundle
// version.
void AboutVekMoneyViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    NavigationController *nav = navigationController();
    switch (indexPath.row) {
    case 0:
        if (nav)
            nav->pushViewController(new SummaryViewController, true);
        break;
    case 1:
        if (nav)
            nav->pushViewController(new IdeaViewController, true);
        break;
    case 2:
        if (nav)
            nav->pushViewController(new SellJoinViewController, true);
        break;
    case 3:
        requestUpdateVersionWithVersionCode(Device::bundleVersion());
        break;
    default:
        break;
    }
}

void AboutVekMoneyViewController::requestUpdateVersionWithVersionCode(const QString &versionCode)
{
    // The answer may arrive after the prompt is gone, so the callback holds a QPointer and checks
    // it. It also carries the keepAlive() handle for as long as the callback lives. Failures are
    // dropped through ignoreFailure().
    QPointer<VersionPrompt> prompt = m_prompt;
    BVNetwokAPI::getNewVersionWithVersionCode(
        versionCode, QStringLiteral("2"),
        [prompt, hold = keepAlive()](const QVariant &answer) {
            if (prompt)
                prompt->handleAnswer(answer);
        },
        ignoreFailure(), true);
}

void AboutVekMoneyViewController::alertView(AlertView *, int buttonIndex)
{
    m_prompt->alertClicked(buttonIndex);
}

QString AboutVekMoneyViewController::versionUrl() const
{
    return m_prompt->versionUrl();
}

void AboutVekMoneyViewController::alertView()
{
    // The timer is only created on the first call, so later alerts reuse it. run closes whichever
    // alert m_alertView still points to.
    m_alertView = AlertView::show(QString(), QStringLiteral("已是最新版本"), QString(), {});
    m_alertView->setObjectName("upToDateAlert");
    if (!m_timer)
        m_timer = Timer::scheduled(1000, true, this, [this] { run(); });
}

void AboutVekMoneyViewController::run()
{
    if (m_alertView)
        m_alertView->dismissWithClickedButtonIndex(0);
}
