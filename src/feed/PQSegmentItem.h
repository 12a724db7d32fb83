#pragma once

#include <QAbstractButton>

// One button of the feed's segment bar: its title grey, black while selected,
// on a light grey ground; pressing it shows no highlight.
class PQSegmentItem : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PQSegmentItem(QWidget *parent = nullptr);

    void settitle(const QString &title);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The press look is suppressed on purpose.
    void setHighlighted(bool highlighted) { Q_UNUSED(highlighted); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
    int m_tag = 0;
};
