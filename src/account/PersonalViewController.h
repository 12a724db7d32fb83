/*
 * Declares the personal centre controller, which is also the data source and delegate of its own
 * table. The table therefore calls back into it for sections, rows, cells, header heights and row
 * taps. Its fields fall in two groups: member data copied from the last personal-centre answer,
 * and guarded pointers to the widgets built in viewDidLoad and buildHeader. The getters return
 * copies of the data and the widget pointers.
 */
#pragma once

#include "ExplianViews.h"
#include "UserDetail.h"
#include "app/BVBaseViewController.h"
#include "commerce/ZbarVIew.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

// Forward declarations are enough here, because the class holds these types only through pointers.
class ImageView;
class QAbstractButton;
class QLabel;
class QPushButton;

// The personal centre, root of the "我的" tab: the member's header, hearts and
// coin balance, rows to the member's goods, posts, ledger, recharge, settings,
// black list, help and about pages, the own friend code, and the log-out.
class PersonalViewController : public BVBaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate
{
    Q_OBJECT
public:
    // The height of the scrolling content and of the table; the log-out button is placed 200 above
    // its end.
    static constexpr int kContentHeight = 729;

    explicit PersonalViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void requestPersonalCenterWith(const QString &memberId);
    void rightButton(QAbstractButton *sender);
    void fileButtonClick();
    void grayViewButton();
    void button(QAbstractButton *sender);
    void exitButotn(QAbstractButton *sender);

    void requestPersonalCenterDone(const QVariant &answer);

    QVariantMap memberDic() const { return m_memberDic; }
    UserDetail userDetail() const { return m_userDetail; }
    QString money() const { return m_money; }
    int starCount() const { return m_starCount; }
    QStringList array() const { return m_array; }
    QString selectHeadImg() const { return m_selectHeadImg; }
    TableView *tableView() const { return m_tableView; }
    QWidget *headerView() const { return m_headerView; }
    ZbarVIew *zbarView() const { return m_zbarView; }
    ExplianViews *explianView() const { return m_explianView; }

private:
    void buildHeader();
    void layoutNickname();

    // The member map from the last answer, read when pushing the posts and details pages.
    QVariantMap m_memberDic;
    UserDetail m_userDetail;
    QString m_money;
    int m_starCount = 0;
    // The photo addresses img1 to img4 from the last answer, with blanks skipped.
    QStringList m_array;
    QString m_selectHeadImg;
    // The hearts arrow's selected state, kept across reloads of its row.
    bool m_loveSelected = false;

    // Guarded pointers read as null once their widget is destroyed, instead of dangling.
    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_headerView;
    QPointer<ImageView> m_headImage;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_sexIcon;
    QPointer<QPushButton> m_fileButton;
    QPointer<QLabel> m_numberLabel;
    QPointer<QPushButton> m_grayView;
    QPointer<ZbarVIew> m_zbarView;
    QPointer<ExplianViews> m_explianView;
};
