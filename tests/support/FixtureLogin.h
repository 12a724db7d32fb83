#pragma once

#include <QByteArray>
#include <QString>

class FakeBackend;

// Leaves the preferences as a successful login of the fixture member does, so
// a launch starts logged in (the driver's "start" with login, the benchmarks).
class FixtureLogin
{
public:
    // The login answer the back end gives: the in-process back end's (with any
    // replaced answer), else the fixture file with its pictures under baseUrl.
    static QByteArray answer(const FakeBackend *backend, const QString &baseUrl);
    // Stores the member of a login answer and marks the intro as seen (a member
    // who has logged in has launched before). Empty when stored, else the reason.
    static QString store(const QByteArray &loginAnswer);
};
