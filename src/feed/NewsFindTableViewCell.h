#pragma once

#include "platform/TableViewCell.h"

#include <QVariant>

class ImageView;
class QLabel;

// The row of people and merchant lists, in one of three modes chosen at each
// update: "near" (a member nearby, with gender and distance in kilometres),
// "business" (a merchant with its distance) and "message" (a merchant message
// with its time). Any other mode word leaves the row as it was.
class NewsFindTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit NewsFindTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void updateNsdiction(const QVariant &record, const QString &type);
    // "HH:mm" of that many milliseconds since 1970.
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    // The distance texts of the two modes that show one.
    static QString nearDistanceText(const QVariant &distance);
    static QString businessDistanceText(const QVariant &distance);

    ImageView *headImage() const { return m_headImage; }
    QLabel *namelabel() const { return m_namelabel; }
    ImageView *sginimage() const { return m_sginimage; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *dantenceLabel() const { return m_dantenceLabel; }
    ImageView *dantenceimage() const { return m_dantenceimage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateNear(const QVariantMap &copy);
    void updateBusiness(const QVariantMap &raw, const QVariantMap &copy);
    void updateMessage(const QVariantMap &raw, const QVariantMap &copy);
    void setName(const QString &name, qreal x, bool fitted);
    void setContent(const QString &text);

    ImageView *m_headImage = nullptr;
    QLabel *m_namelabel = nullptr;
    ImageView *m_sginimage = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_dantenceLabel = nullptr;
    ImageView *m_dantenceimage = nullptr;
};
