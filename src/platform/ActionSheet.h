#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;

// A sheet of buttons sliding up from the bottom of the window. Like the alert it
// never blocks: the chosen index comes back through the callback. Index order:
// the destructive button first when there is one, then the others, then cancel.
class ActionSheet : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(ActionSheet *sheet, int buttonIndex)>;

    ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                const QStringList &otherButtonTitles, Callback callback = {});
    ~ActionSheet() override;

    void showInWindow();
    void dismissWithClickedButtonIndex(int index);
    QStringList buttonTitles() const { return m_titles; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    static QList<ActionSheet *> visibleSheets();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    int m_tag = 0;
    Callback m_callback;
    QWidget *m_panel = nullptr;
    bool m_done = false;
};
