/*
 * Declares a chooser screen and the delegate that feeds it. The delegate provides the records and
 * receives the picked ones. Public std::function members let a caller set placement, ordering,
 * cell building, row height and tap handling without subclassing. Every hook is optional, and the
 * chooser falls back to its own behaviour when a hook is empty.
 */
#pragma once

#include "app/WeakDelegate.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class IMChooseViewController;

class IMChooseViewDelegate
{
public:
    virtual ~IMChooseViewDelegate() = default;
    // Optional: the records to choose from (nullopt: not answered).
    virtual std::optional<QVariantList> viewControllerLoadDataSource(IMChooseViewController *chooser)
    {
        Q_UNUSED(chooser)
        return std::nullopt;
    }
    // Optional: false when not answered.
    virtual bool viewControllerDidFinishSelectedSources(IMChooseViewController *chooser,
                                                        const QVariantList &picked)
    {
        Q_UNUSED(chooser)
        Q_UNUSED(picked)
        return false;
    }
};

// A list of records in letter sections from which the member picks one or
// several; the picked records go to the delegate. No screen opens it yet.
class IMChooseViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit IMChooseViewController(QObject *parent = nullptr);
    ~IMChooseViewController() override;

    void setDelegate(IMChooseViewDelegate *delegate) { m_delegate = delegate; }
    // Starts in editing mode with a single finishing button instead of the checkable choose
    // button.
    bool defaultEditing = false;
    // Shows every letter in the index and every section header, even for empty sections.
    bool showAllIndex = false;
    // Its string decides a record's section and is the default cell's text; without it no record
    // is placed.
    std::function<QString(const QVariant &record)> objectComparisonStringBlock;
    // A less-than test that orders records inside each section.
    std::function<bool(const QVariant &a, const QVariant &b)> comparisonObjectSelector;
    std::function<void(IMChooseViewController *chooser)> viewDidLoadBlock;
    // When set, builds every cell in place of the default text cell.
    std::function<TableViewCell *(TableView *, const IndexPath &)> cellForRowAtIndexPath;
    std::function<double(const QVariant &record)> heightForRowAtIndexPathCompletion;
    // When set, a tap calls it and nothing is selected.
    std::function<void(const QVariant &record)> didSelectRowAtIndexPathCompletion;

    QList<QVariantList> dataSource() const { return m_dataSource; }
    QStringList sectionTitles() const { return m_sectionTitles; }
    QList<IndexPath> selectedIndexPaths() const { return m_selectedIndexPaths; }
    // The letters beside the list.
    QStringList sectionIndexTitles() const;
    bool isEditing() const { return m_editing; }
    TableView *tableView() const { return m_tableView; }
    QPushButton *chooseButton() const { return m_button; }

    void viewDidLoad() override;
    void loadDataSource();
    void chooseAction();
    void doneAction();
    QList<QVariantList> sortRecords(const QVariantList &records);
    // Deselecting a picked row (a second tap in editing mode).
    void deselectRowAtIndexPath(const IndexPath &indexPath);

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The collation's letters: A to Z, then "#".
    static QStringList collationSectionTitles();

private:
    WeakDelegate<IMChooseViewDelegate> m_delegate;
    // One record list per entry of m_sectionTitles, in the same order.
    QList<QVariantList> m_dataSource;
    QStringList m_sectionTitles;
    // Kept in tap order; doneAction delivers records in this order.
    QList<IndexPath> m_selectedIndexPaths;
    bool m_editing = false;
    QPointer<TableView> m_tableView;
    QPointer<QPushButton> m_button;
};
