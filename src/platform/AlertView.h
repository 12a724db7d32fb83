#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// A modal alert over the window. It never blocks: the chosen button's index
// arrives through the callback (the cancel button is index 0 when there is one,
// the other buttons follow in order).
class AlertView : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(AlertView *alert, int buttonIndex)>;

    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles, Callback callback = {});
    ~AlertView() override;

    // Convenience: build and show in one call.
    static AlertView *show(const QString &title, const QString &message, const QString &cancelButtonTitle,
                           const QStringList &otherButtonTitles = {}, Callback callback = {});

    void show();
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttons; }
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Alerts on screen, oldest first (tests and the driver read them).
    static QList<AlertView *> visibleAlerts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutBox();
    QString m_title;
    QString m_message;
    QStringList m_buttons;
    bool m_hasCancel = false;
    int m_tag = 0;
    Callback m_callback;
    QWidget *m_box = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QList<QPushButton *> m_buttonWidgets;
    bool m_done = false;
};
