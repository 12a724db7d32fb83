#pragma once

#include "AnalyticsKit.h"

// Records what it was told; no figures leave this machine.
class LocalAnalyticsKit : public AnalyticsKit
{
public:
    explicit LocalAnalyticsKit(Id id) : m_id(id) {}
    void start(const QString &appKey, int reportPolicy, const QString &channel) override;
    void initialise() override;
    void setLogEnabled(bool on) override;
    bool isStarted() const override { return m_started; }

    static QString kitName(Id id);

private:
    Id m_id;
    bool m_started = false;
};
