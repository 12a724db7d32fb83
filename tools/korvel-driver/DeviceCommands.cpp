/*
 * Registers "pick", "scan" and "location", with the driver standing in for the picture picker, the
 * camera and the position hardware. A shared Pickers record links the "pick" command to the
 * provider installed on ImagePicker. An answer that arrives while a picker is open goes straight
 * to that picker; one that arrives earlier is stored and handed to the next picker that opens. A
 * launch hook clears that record on every launch and decides whether FakePositionSource replaces
 * the configured position source. "location" can set the geocoder's answer without a running app,
 * but delivering a fix or a failure needs one.
 */
#include "DeviceCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"

#include "support/AppHarness.h"
#include "support/FakeGeocoder.h"
#include "support/FakePositionSource.h"

#include "platform/CodeScanner.h"
#include "platform/ImagePicker.h"
#include "platform/MainQueue.h"
#include "platform/Settings.h"

#include <QJsonArray>
#include <QPointer>
#include <memory>
#include <optional>

namespace {

// A picker's answer: a picture, or the person cancelling.
struct PickerAnswer
{
    QImage image;
    // When true, the image is ignored and the picker is cancelled.
    bool cancel = false;
};

// "waiting" is the picker currently open with no answer yet; QPointer makes it null if that picker
// is destroyed. "next" is an answer given before any picker opened, used at most once.
struct Pickers
{
    QPointer<ImagePicker> waiting;
    std::optional<PickerAnswer> next;
};

void answer(ImagePicker *picker, const PickerAnswer &a)
{
    if (a.cancel)
        picker->cancel();
    else
        picker->finishWithImage(a.image);
}

QJsonObject pick(Driver &driver, const std::shared_ptr<Pickers> &pickers, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"file", "cancel"});
    // optionalBool leaves "cancel" false when it is absent, so exactly one of "cancel": true or
    // "file" passes. "cancel": false together with a file is also accepted.
    PickerAnswer a;
    a.cancel = DriverArgs::optionalBool(c, "cancel");
    if (a.cancel == c.contains("file"))
        fail(QStringLiteral("give \"file\" (a picture) or \"cancel\": true"));
    QString file;
    if (!a.cancel) {
        file = DriverArgs::requireString(c, "file");
        QString error;
        // A file that cannot be read as a picture gives a null image, and readPicture's error text
        // becomes the answer.
        a.image = ImagePicker::readPicture(file, &error);
        if (a.image.isNull())
            fail(error);
    }
    // The answer reports the picture's [width, height], or null for a cancel.
    QJsonObject out{
        {"picture", a.cancel ? QJsonValue() : QJsonValue(QJsonArray{a.image.width(), a.image.height()})}};
    if (pickers->waiting) {
        QPointer<ImagePicker> picker = pickers->waiting;
        // "waiting" is cleared before the picker is answered, so a picker opened while the answer
        // is handled can record itself without being overwritten.
        pickers->waiting = nullptr;
        answer(picker, a);
        driver.harness().processEvents();
        out.insert("answered", true);
        return out;
    }
    // With no picker open, the answer is stored for the next one and replaces any answer stored
    // earlier.
    pickers->next = a;
    out.insert("answered", false);
    return out;
}

QJsonObject scan(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"text", "file"});
    // Exactly one of "text" or "file" is required.
    if (c.contains("text") == c.contains("file"))
        fail(QStringLiteral("give \"text\" (what the code says) or \"file\" (a picture of it)"));
    QString text;
    if (c.contains("text")) {
        text = DriverArgs::requireString(c, "text");
    } else {
        const QString file = DriverArgs::requireString(c, "file");
        QString error;
        const QImage picture = ImagePicker::readPicture(file, &error);
        if (picture.isNull())
            fail(error);
        const QStringList codes = CodeScanner::codesIn(picture);
        if (codes.isEmpty())
            fail(QStringLiteral("no QR code can be read in %1").arg(file));
        // When the picture holds several codes, only the first one codesIn returns is delivered.
        text = codes.first();
    }
    // deliver returns false when nothing is reading codes, which becomes the error.
    if (!CodeScanner::deliver(text))
        fail(QStringLiteral("no scanner is reading codes: open a scanner screen first"));
    driver.harness().processEvents();
    return {{"read", text}};
}

QJsonObject location(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"fix", "fail", "geocoder"});
    // Any one of the three keys is enough. "fix" and "fail" exclude each other, but either can
    // come with "geocoder".
    if (!c.contains("fix") && !c.contains("fail") && !c.contains("geocoder"))
        fail(QStringLiteral("give \"fix\": [latitude, longitude], \"fail\" or \"geocoder\""));
    if (c.contains("fix") && c.contains("fail"))
        fail(QStringLiteral("give \"fix\" or \"fail\", not both"));
    QJsonObject out;
    // The geocoder first: the answer to a fix's question must be in place before the fix.
    if (c.contains("geocoder")) {
        const QJsonValue g = c.value("geocoder");
        const QJsonObject o = g.toObject();
        // A null "geocoder" removes the fake and goes back to the built-in table. A non-object
        // value gives an empty object and falls through to the error below.
        if (g.isNull()) {
            FakeGeocoder::uninstall();
            out.insert("geocoder", QStringLiteral("built-in"));
        } else if (g.isObject() && o.size() == 1 && o.contains("states")) {
            const QStringList states = DriverArgs::optionalStringList(o, "states");
            FakeGeocoder::install();
            FakeGeocoder::answerWithStates(states);
            out.insert("geocoder", QJsonArray::fromStringList(states));
        } else if (g.isObject() && o.size() == 1 && o.value("error").isString()) {
            FakeGeocoder::install();
            FakeGeocoder::answerWithError(o.value("error").toString());
            out.insert("geocoder", QStringLiteral("error"));
        } else {
            fail(QStringLiteral(
                "\"geocoder\" takes {\"states\": [text]}, {\"error\": text} or null (the built-in table)"));
        }
    }
    if (c.contains("fix") || c.contains("fail")) {
        // Checked here rather than through needsApp, so that a command carrying only "geocoder"
        // works before "start".
        if (!driver.isRunning())
            fail(QStringLiteral("the app is not running: send {\"cmd\":\"start\"} first"));
        FakePositionSource *source = FakePositionSource::latest();
        // latest() is null when the launch hook did not install the fake, meaning the
        // positionSource setting names a real source.
        if (!source)
            fail(
                QStringLiteral("the position comes from the setting positionSource (%1), not from the driver")
                    .arg(Settings::instance().string("positionSource")));
        if (c.contains("fix")) {
            const QJsonArray fix = c.value("fix").toArray();
            // The default of 1000 puts a missing or non-numeric entry out of range. For example,
            // [31.2] reads its longitude as 1000 and fails.
            const double lat = fix.at(0).toDouble(1000);
            const double lng = fix.at(1).toDouble(1000);
            if (fix.size() != 2 || lat < -90 || lat > 90 || lng < -180 || lng > 180)
                fail(QStringLiteral("\"fix\" must be [latitude, longitude] in degrees (WGS-84)"));
            // deliverFix returns false when the app is not asking for a position.
            if (!source->deliverFix(lat, lng))
                fail(QStringLiteral("the app is not locating now (it takes one fix per launch)"));
            out.insert("fix", fix);
        } else {
            const QString why = DriverArgs::requireChoice(c, "fail", {"denied", "unknown", "unavailable"});
            source->failWith(why == QLatin1String("denied")    ? PositionSource::Error::AccessDenied
                             : why == QLatin1String("unknown") ? PositionSource::Error::LocationUnknown
                                                               : PositionSource::Error::Unavailable);
            out.insert("failed", why);
        }
        driver.harness().processEvents();
    }
    return out;
}

} // namespace

void DeviceCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    auto pickers = std::make_shared<Pickers>();
    // When an answer is already stored, it is used once and delivered on the main queue, after
    // present() returns. The guard drops the answer if the picker is gone by then. Otherwise the
    // picker waits for "pick".
    ImagePicker::setProvider([pickers](ImagePicker *picker) {
        if (pickers->next) {
            const PickerAnswer a = *pickers->next;
            pickers->next.reset();
            // After present() has returned, as a picker's answer comes.
            QPointer<ImagePicker> guard(picker);
            MainQueue::async(picker, [guard, a] {
                if (guard)
                    answer(guard, a);
            });
            return;
        }
        pickers->waiting = picker;
    });
    driver.onLaunch([pickers] {
        // Answers and pickers from the previous run are dropped, so none carries over into the new
        // app.
        pickers->waiting = nullptr;
        pickers->next.reset();
        // The driver is the position hardware unless the settings name a source.
        if (Settings::instance().string("positionSource") == QLatin1String("none"))
            FakePositionSource::install();
        else
            FakePositionSource::uninstall();
    });

    driver.registerCommand("pick", {[d, pickers](const QJsonObject &c) { return pick(*d, pickers, c); }, true,
                                    "file | cancel: the open picture picker, or the next one, answers"});
    driver.registerCommand("scan", {[d](const QJsonObject &c) { return scan(*d, c); }, true,
                                    "text | file (a picture of a QR code): the camera reads a code"});
    // "location" is registered as not needing the app; it checks for one itself when asked for a
    // fix or a failure.
    driver.registerCommand("location", {[d](const QJsonObject &c) { return location(*d, c); }, false,
                                        "[fix: [lat, lng]] [fail: denied|unknown|unavailable] "
                                        "[geocoder: {states} | {error} | null]: position and place"});
}
