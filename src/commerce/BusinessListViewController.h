#pragma once

#include "BusinessList_list.h"
#include "BusinessList_listDelegate.h"
#include "BusinessMap.h"
#include "app/BVBaseViewController.h"

#include <QPointer>
#include <QVariantList>

#include "platform/StateButton.h"

// The partner merchants of the member's city, page by page, narrowed by
// category, area, running activity and order or by a search word, in a list
// or on the map. Its openers write "type" and "index" before pushing it.
class BusinessListViewController : public BVBaseViewController, public BusinessList_listDelegate
{
    Q_OBJECT
public:
    explicit BusinessListViewController(QObject *parent = nullptr);
    ~BusinessListViewController() override;

    // Inputs, set before the screen loads.
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    // "list", "near" or "activity".
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString &type) { m_typeStr = type; }
    // The category code sent as "type".
    QString btype() const { return m_btype; }
    void setBtype(const QString &btype) { m_btype = btype; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }

    void viewDidLoad() override;

    void requestBusinessListWithType(const QString &type, const QString &area, const QString &activity,
                                     const QString &distance, const QString &page, const QString &values);
    void segmentIndex(int segment, const QString &menuStr, int page, const QString &type,
                      const QString &titleName, bool refresh) override;
    void searchWitnContent(const QString &content) override;
    void pushViewController(const QVariant &object);
    void rightNavItemClick();

    BusinessList_list *list() const { return m_list; }
    BusinessMap *map() const { return m_map; }
    QVariantList dataArr() const { return m_dataArr; }
    StateButton *mapSwitch() const { return m_mapSwitch; }
    QString areaStr() const { return m_areaStr; }
    QString activityStr() const { return m_activityStr; }
    QString distanceStr() const { return m_distanceStr; }
    QString valueStr() const { return m_valueStr; }

private:
    void listDone(const QVariant &answer, const PageTicket &page);
    void emptyRows();

    QString m_titleStr;
    QString m_typeStr;
    QString m_btype;
    QString m_taskType;

    QPointer<BusinessList_list> m_list;
    QPointer<BusinessMap> m_map;
    QPointer<StateButton> m_mapSwitch;
    float m_lat = 0;
    float m_lng = 0;
    QString m_cityStr;
    QVariantList m_dataArr;
    // The list half shows dataArr from the first rows on.
    bool m_listShowsData = false;
    QString m_areaStr;
    QString m_activityStr;
    QString m_distanceStr;
    QString m_valueStr;
};
