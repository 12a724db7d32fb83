#pragma once

#include "app/BVBaseViewController.h"

// The right pane of the drawer container: a grey strip of five entries at the
// right edge of the screen.
class RightViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kStripWidth = 120;

    explicit RightViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
    void btnClick(QPushButton *button);

    // The grey strip that holds the entries.
    QWidget *strip() const { return m_strip; }

private:
    QPointer<QWidget> m_strip;
};
