#pragma once

#include "ApplyFriendCellDelegate.h"
#include "app/WeakDelegate.h"
#include "platform/TableViewCell.h"

class ImageView;
class QImage;
class QLabel;
class QPushButton;

// One received application: the applicant's picture and name (or "群组通知"),
// the application's text, and the "接受" and "拒绝" buttons, which tell the
// delegate the row the cell shows at that moment, as its list says. The row
// does not own its delegate.
class ApplyFriendCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit ApplyFriendCell(const QString &reuseIdentifier = QStringLiteral("ApplyFriendCell"),
                             QWidget *parent = nullptr);

    // 60 for no text; the text's height at 14 points in 140 wide plus 40 when
    // that is more than 20, else 60.
    static double heightWithContent(const QString &content);

    void setDelegate(ApplyFriendCellDelegate *delegate) { m_delegate = delegate; }
    ApplyFriendCellDelegate *delegate() const { return m_delegate.get(); }
    // Shows the applicant's or group's picture, the title and the text; the
    // layout follows whether there is a text.
    void setApplication(const QImage &picture, const QString &title, const QString &content);

    ImageView *headerImageView() const { return m_headerImageView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *refuseButton() const { return m_refuseButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    void tellDelegate(bool accept);

    WeakDelegate<ApplyFriendCellDelegate> m_delegate;
    ImageView *m_headerImageView;
    QLabel *m_titleLabel;
    QLabel *m_contentLabel;
    QPushButton *m_addButton;
    QPushButton *m_refuseButton;
    QWidget *m_bottomLineView;
};
