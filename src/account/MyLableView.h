#pragma once

#include "PersionalDetailInfo.h"
#include "app/BVBaseCustomView.h"

#include <QStringList>

class QLabel;

// The member's interests as labels, three to a line.
class MyLableView : public BVBaseCustomView
{
    Q_OBJECT
public:
    explicit MyLableView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    void setLabelContents(const PersionalDetailInfo &info);
    // No label for a missing interest text, its pieces for a text with ",",
    // else one label (an empty text too).
    static QStringList getSomebodyInterest(const QString &interest);
    // The panel's height for that many labels; 0 keeps the height it was made with.
    static int getSelfHeight(int count);
    // How much lower each line of labels stands than the one above it.
    static int lineStep();

    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Room for the title and one line of labels.
    static constexpr int kSizelessHeight = 55;
    bool m_sizeless = false;
    QLabel *m_titleLabel = nullptr;
    QString m_title;
};
