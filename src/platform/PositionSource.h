#pragma once

#include "LocationPermission.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QObject>
#include <functional>

// Where positions come from. Positions are WGS-84, delivered on the main thread
// as a list (newest last) while updates run, every one of them (no distance filter); a source that cannot
// deliver says why through failed(). The source honours LocationPermission: with location off or the app
// denied it fails with AccessDenied; while the app's permission is undetermined it waits for the answer
// (older systems ask on the first start).
//
// The setting "positionSource" picks the source the app uses:
//   "system"             the machine's own position service (Qt Positioning's default source)
//   "nmea:<path>"        replays an NMEA log at its own pace (":/..." names a built-in one)
//   "fixed:<lat>,<lng>"  always the same WGS-84 position
//   "none"               no position hardware: every start fails with Unavailable
// An absent setting means "system".
class PositionSource : public QObject
{
    Q_OBJECT
public:
    enum class Error
    {
        AccessDenied,
        LocationUnknown,
        Unavailable
    };
    Q_ENUM(Error)

    // Metres; 0 asks for the best the hardware can do.
    static constexpr double kAccuracyBest = 0.0;

    explicit PositionSource(QObject *parent = nullptr);
    ~PositionSource() override;

    // The app's source, as the settings name it (or as a test's factory makes it).
    static PositionSource *create(QObject *parent = nullptr);
    static PositionSource *fromSpec(const QString &spec, QObject *parent = nullptr);
    using Factory = std::function<PositionSource *(QObject *parent)>;
    // Replaces create() (tests and the driver put in a source they control); {} restores it.
    static void setFactory(Factory factory);

    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    double desiredAccuracy() const { return m_desiredAccuracy; }

    void startUpdates();
    void stopUpdates();
    bool isUpdating() const { return m_updating; }
    // Whether the hardware runs (updating and permitted).
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void locationsUpdated(const QList<QGeoPositionInfo> &locations);
    void failed(PositionSource::Error error);
    void authorizationChanged(LocationPermission::Status status);

protected:
    virtual void beginUpdates() = 0;
    virtual void endUpdates() = 0;
    // For implementations: hand over positions or report a failure.
    void deliver(const QList<QGeoPositionInfo> &locations);
    void fail(Error error);
    void failLater(Error error);

private:
    void permissionChanged(LocationPermission::Status status);
    void run();

    bool m_updating = false;
    bool m_running = false;
    double m_desiredAccuracy = kAccuracyBest;
};
