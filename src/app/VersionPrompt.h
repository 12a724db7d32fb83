#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class AlertView;

// The launch-time offer of a newer version: each distinct update text is
// offered at most five times; "更新" opens the update's address.
class VersionPrompt : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxOffers = 5;
    // Preference under which the offer counters live, one per update text. A
    // dictionary of its own keeps back-end text from ever naming another key.
    static constexpr const char *kCountersKey = "versionOfferCounts";

    explicit VersionPrompt(QObject *parent = nullptr);

    // The about page asks on purpose, so it is offered every time: no counters.
    bool limitsOffers() const { return m_limitsOffers; }
    void setLimitsOffers(bool limits) { m_limitsOffers = limits; }

    // The answer of the version request; shows the offer when it is due.
    void handleAnswer(const QVariant &answer);
    void alertClicked(int buttonIndex);
    QString versionUrl() const { return m_versionUrl; }

    static int offerCount(const QString &versionContent);
    // "http://" goes in front of an address that does not begin with "http".
    static QString openableAddress(const QString &versionUrl);

private:
    QString m_versionUrl;
    bool m_limitsOffers = true;
};
