/*
 * Shows search results for a search bar in a table laid over the screen that holds the bar, and
 * acts as that table's data source and delegate. The table appears whenever the bar's text becomes
 * non-empty and hides when the text is cleared. Rows come from resultsSource, and each table
 * callback goes to the matching function the owner set, with plain defaults when none is set. The
 * controller's parent is the contents controller, and it deletes the table itself, even after
 * reparenting it.
 */
#include "IMSearchDisplayController.h"

#include "BaseTableViewCell.h"
#include "IMSearchBar.h"
#include "platform/ImageView.h"
#include "platform/ViewController.h"

#include <QLabel>

IMSearchDisplayController::IMSearchDisplayController(IMSearchBar *searchBar,
                                                     ViewController *contentsController)
    : QObject(contentsController), m_searchBar(searchBar), m_contents(contentsController),
      m_title(QStringLiteral("搜索结果"))
{
    // Created without a parent and hidden; the 320 width is replaced the first time it is shown.
    auto *table = new TableView(QRect(0, 0, 320, 0), TableView::Style::Plain);
    table->setObjectName(QStringLiteral("searchResultsTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->hide();
    m_results = table;
    if (searchBar)
        connect(searchBar, &IMSearchBar::textDidChange, this,
                [this](const QString &text) { setActive(!text.isEmpty()); });
}

IMSearchDisplayController::~IMSearchDisplayController()
{
    if (m_results) {
        // Data source and delegate are cleared first, so the table calls nothing on a controller
        // that is being destroyed.
        m_results->setDataSource(nullptr);
        m_results->setDelegate(nullptr);
        delete m_results.data();
    }
}

bool IMSearchDisplayController::isActive() const
{
    return m_results && m_results->isVisible();
}

void IMSearchDisplayController::setActive(bool active)
{
    if (!m_results)
        return;
    if (!active) {
        m_results->hide();
        return;
    }
    // Below the bar, over the rest of the screen that holds it.
    QWidget *host = m_searchBar ? m_searchBar->parentWidget() : nullptr;
    // When the bar has no parent widget, the contents controller's view is used instead.
    if (!host && m_contents)
        host = m_contents->view();
    if (!host)
        return;
    m_results->setParent(host);
    // The table starts at the bar's bottom only when the bar is in the same host; otherwise it
    // covers the host from the top. Example: a bar at y 64 that is 44 tall, in a 568-tall host,
    // gives top 108 and height 460.
    const int top =
        m_searchBar && m_searchBar->parentWidget() == host ? m_searchBar->geometry().bottom() + 1 : 0;
    m_results->setGeometry(0, top, host->width(), qMax(0, host->height() - top));
    m_results->show();
    m_results->raise();
    // Reloaded each time it is shown, so the results for the new text appear.
    m_results->reloadData();
}

int IMSearchDisplayController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(resultsSource.size());
}

TableViewCell *IMSearchDisplayController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    // An owner-set completion builds every row. The default below only reuses or creates an empty
    // contact cell.
    if (cellForRowAtIndexPathCompletion)
        return cellForRowAtIndexPathCompletion(tableView, indexPath);
    auto *cell = qobject_cast<BaseTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("ContactListCell")));
    if (!cell)
        cell = new BaseTableViewCell(QStringLiteral("ContactListCell"));
    // Without a way to fill it the row shows nothing, not the result it showed before.
    cell->textLabel()->clear();
    cell->imageView()->setImage(QImage());
    return cell;
}

bool IMSearchDisplayController::tableViewCanEditRowAtIndexPath(TableView *tableView,
                                                               const IndexPath &indexPath)
{
    // Rows are not editable unless the owner says so.
    return canEditRowAtIndexPath ? canEditRowAtIndexPath(tableView, indexPath) : false;
}

double IMSearchDisplayController::tableViewHeightForRowAtIndexPath(TableView *tableView,
                                                                   const IndexPath &indexPath)
{
    // 50 is the default row height.
    return heightForRowAtIndexPathCompletion ? heightForRowAtIndexPathCompletion(tableView, indexPath) : 50;
}

void IMSearchDisplayController::tableViewDidSelectRowAtIndexPath(TableView *tableView,
                                                                 const IndexPath &indexPath)
{
    // Does nothing when the owner has set no handler.
    if (didSelectRowAtIndexPathCompletion)
        didSelectRowAtIndexPathCompletion(tableView, indexPath);
}
