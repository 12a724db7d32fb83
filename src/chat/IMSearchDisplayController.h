#pragma once

#include "IMSearchBar.h"
#include "platform/TableView.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>

class ViewController;

// The results of a search over a screen: a table below the search bar that
// shows whenever the bar holds a text, filled from resultsSource through the
// handlers the owning screen sets.
class IMSearchDisplayController : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    IMSearchDisplayController(IMSearchBar *searchBar, ViewController *contentsController);
    ~IMSearchDisplayController() override;

    QVariantList resultsSource;
    int editingStyle = 1; // delete
    std::function<TableViewCell *(TableView *, const IndexPath &)> cellForRowAtIndexPathCompletion;
    std::function<bool(TableView *, const IndexPath &)> canEditRowAtIndexPath;
    std::function<double(TableView *, const IndexPath &)> heightForRowAtIndexPathCompletion;
    std::function<void(TableView *, const IndexPath &)> didSelectRowAtIndexPathCompletion;
    std::function<void(TableView *, const IndexPath &)> didDeselectRowAtIndexPathCompletion;

    TableView *searchResultsTableView() const { return m_results; }
    IMSearchBar *searchBar() const { return m_searchBar; }
    QString searchResultsTitle() const { return m_title; }
    bool isActive() const;
    // Shows the results table over the screen, or takes it away.
    void setActive(bool active);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableViewCanEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QPointer<IMSearchBar> m_searchBar;
    QPointer<ViewController> m_contents;
    QPointer<TableView> m_results;
    QString m_title;
};
