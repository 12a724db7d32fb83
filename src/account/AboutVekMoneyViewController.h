#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>

class AlertView;
class Timer;
class VersionPrompt;

// About the app: a header picture, four rows (introduction, feedback, merchant
// joining, update check) and the maker's notice. The update check offers a newer
// version every time it is asked, with no offer counting.
class AboutVekMoneyViewController : public BVBaseViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    explicit AboutVekMoneyViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void creatsubview();

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void requestUpdateVersionWithVersionCode(const QString &versionCode);
    void alertView(AlertView *alert, int buttonIndex);
    // The "up to date" notice that dismisses itself; no row leads here.
    void alertView();
    void run();

    QStringList titleArray() const { return m_titleArray; }
    QString versionUrl() const;
    TableView *tableView() const { return m_tableView; }

private:
    QStringList m_titleArray;
    QPointer<TableView> m_tableView;
    QPointer<AlertView> m_alertView;
    QPointer<Timer> m_timer;
    VersionPrompt *m_prompt;
};
