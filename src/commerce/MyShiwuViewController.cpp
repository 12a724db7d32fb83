/*
 * Lists the member's prizes in kind under three tabs, using the same TabbedPagedList flow. Tab
 * taps and pulls go to the list, which calls back with a ticket for each page to load and clears
 * the rows when paging starts again. An answer is kept only while its ticket is still wanted. Each
 * card reports its copy button back here through the cell delegate, and the code shown on that
 * card goes to the pasteboard.
 */
#include "MyShiwuViewController.h"

#include "TabbedPagedList.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Pasteboard.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Server type per zero-based tab: an empty type for 全部, "0" for 未领取 and "1" for 已领取.
const QStringList kTypes{QString(""), QStringLiteral("0"), QStringLiteral("1")};
} // namespace

MyShiwuViewController::MyShiwuViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我的实物"));
}

MyShiwuViewController::~MyShiwuViewController()
{
    // Stops the table calling back into this controller, if the table still exists.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MyShiwuViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    QWidget *root = view();
    m_memberId = CurrentMember::id();
    m_tabs = new TabbedPagedList(root,
                                 {QStringLiteral("全部"), QStringLiteral("未领取"), QStringLiteral("已领取")},
                                 kTypes, {14, 200, {}}, this);
    m_tableView =
        new TableView(QRect(0, 36, root->width(), root->height() - 102), TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("prizeTable"));
    // The page's colour shows round the cards; a style sheet would paint every card with it too.
    QWidget *plane = m_tableView->widget();
    QPalette pal = plane->palette();
    pal.setColor(QPalette::Window, QColor(245, 240, 240));
    plane->setPalette(pal);
    m_tableView->setRowHeight(TotalTableViewCell::kHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    m_tabs->load = [this](const PageTicket &page, const QString &) {
        // Here selected() is passed unchanged, matching the 0 to 2 range that
        // requestDataWithPageNum accepts.
        requestDataWithPageNum(page, m_tabs->selected());
    };
    m_tabs->clear = [this] {
        m_dataArray.clear();
        m_tableView->reloadData();
    };
    m_tabs->attach(m_tableView);
    m_tabs->start();
}

void MyShiwuViewController::topButtonClick(int index)
{
    m_tabs->tap(index);
}

void MyShiwuViewController::pullDownToRefresh()
{
    m_tabs->pullDown();
}

void MyShiwuViewController::pullUpToAddMore()
{
    m_tabs->pullUp();
}

void MyShiwuViewController::requestDataWithPageNum(const PageTicket &page, int selectItem)
{
    // Out of range, no request is sent. Tab 1 sends type "0".
    if (selectItem < 0 || selectItem > 2)
        return;
    requestWith(page, kTypes.at(selectItem));
}

void MyShiwuViewController::requestWith(const PageTicket &page, const QString &type)
{
    // Twenty per page, with the page ticket passed along to pageDone.
    BVNetwokAPI::achieveMyentityWith(m_memberId, QString::number(page.page), QStringLiteral("20"), type,
                                     reply(&MyShiwuViewController::pageDone, page),
                                     onFailure(&MyShiwuViewController::pageFailed), true);
}

void MyShiwuViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    if (envelope.ok() && m_tabs->pageCame(page)) {
        // Here the rows are the data value itself as a list, not a named field inside it. Entries
        // that are not maps are dropped.
        for (const QVariant &row : envelope.data().toList())
            if (row.typeId() == QMetaType::QVariantMap)
                m_dataArray.append(row);
        m_tableView->reloadData();
    }
    // Refreshing ends on every path, whether the page was kept or not.
    pageFailed();
}

void MyShiwuViewController::pageFailed()
{
    m_tabs->endRefreshing();
}

void MyShiwuViewController::pasteBoardWithBtn(QPushButton *button)
{
    TotalTableViewCell *card = nullptr;
    // Walks up from the button through its parents to the first TotalTableViewCell, so the button
    // may sit at any depth in the card. A button outside any card copies nothing.
    for (QWidget *w = button; w && !card; w = w->parentWidget())
        card = qobject_cast<TotalTableViewCell *>(w);
    if (!card)
        return;
    // Spaces in the shown code are removed before copying, so "AB 12" is copied as "AB12".
    Pasteboard::generalPasteboard().setString(card->chunNumber()->text().remove(QLatin1Char(' ')));
    showHUDWithString(QStringLiteral("复制成功！"), {});
}

int MyShiwuViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *MyShiwuViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                     const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("myShiWucell");
    auto *cell =
        qobject_cast<TotalTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new TotalTableViewCell(kIdentifier);
    // Set on every reuse, so a recycled card reports to this controller.
    cell->setDelegate(this);
    cell->updateWith(m_dataArray.value(indexPath.row).toMap());
    return cell;
}
