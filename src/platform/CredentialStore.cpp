#include "CredentialStore.h"

#include "DiskProblem.h"
#include "DiskRoom.h"
#include "PrivateFiles.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cerrno>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>

namespace {

const char *kService = "korvel";

QString &directoryOverride()
{
    static QString dir;
    return dir;
}

bool &keyringLetIn()
{
    static bool allowed = false;
    return allowed;
}

QString storageDirectory()
{
    return directoryOverride().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                         : directoryOverride();
}

// 0, or the errno of the step that failed.
int writeUserOnly(const QString &path, const QByteArray &bytes)
{
    int error = PrivateFiles::replaceFile(path, bytes);
    // On a full disk the app's caches give their space back to the member's credentials.
    if (error != 0 && diskProblemOfErrno(error) == DiskProblem::Full && DiskRoom::makeRoom() > 0)
        error = PrivateFiles::replaceFile(path, bytes);
    if (error != 0)
        return error;
    errno = 0;
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return errno == 0 ? -1 : errno;
    return 0;
}

// Made when `create` and there is none; `error` then says why it could not be.
QByteArray fileKey(bool create, int *error = nullptr)
{
    const QString path = storageDirectory() + "/credentials.key";
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.read(64);
        if (key.size() == 32)
            return key;
    }
    if (!create)
        return {};
    QByteArray key(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), key.size()) != 1)
        return {};
    const int written = writeUserOnly(path, key);
    if (error)
        *error = written;
    return written == 0 ? key : QByteArray();
}

// AES-256-GCM: 12-byte nonce, ciphertext, 16-byte tag.
QByteArray seal(const QByteArray &key, const QByteArray &plain)
{
    QByteArray nonce(12, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), nonce.size()) != 1)
        return {};
    QByteArray out(plain.size() + 16, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char *>(key.constData()),
                                        reinterpret_cast<const unsigned char *>(nonce.constData())) == 1;
    ok = ok &&
         EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                           reinterpret_cast<const unsigned char *>(plain.constData()), plain.size()) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out.data() + total) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    out.resize(total + 16);
    return nonce + out;
}

QByteArray open(const QByteArray &key, const QByteArray &sealed, bool *ok)
{
    *ok = false;
    if (sealed.size() < 12 + 16)
        return {};
    const QByteArray nonce = sealed.left(12);
    const QByteArray body = sealed.mid(12, sealed.size() - 12 - 16);
    QByteArray tag = sealed.right(16);
    QByteArray out(body.size() + 16, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool good = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                          reinterpret_cast<const unsigned char *>(key.constData()),
                                          reinterpret_cast<const unsigned char *>(nonce.constData())) == 1;
    good = good &&
           EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(body.constData()), body.size()) == 1;
    total = len;
    good = good && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
    good = good && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!good)
        return {};
    *ok = true;
    out.resize(total);
    return out;
}

// The keyring answers asynchronously; the login form needs the answer now.
bool runKeyringJob(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

// Beside the values, the file keeps a token of each value's write, so that one
// write of a value is told from another of the same text.
const QString kWrites = QStringLiteral("#writes");

QJsonObject readFileStore()
{
    const QByteArray key = fileKey(false);
    QFile f(storageDirectory() + "/credentials.bin");
    if (key.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    bool ok = false;
    const QByteArray plain = open(key, f.read(1024 * 1024), &ok);
    // A damaged or foreign file reads as empty; the member types the login again.
    return ok ? QJsonDocument::fromJson(plain).object() : QJsonObject();
}

// The keyring's note of the file's copy that a newer value in the keyring
// replaced, left when the file would not give that copy up.
QString replacedKey(const QString &key)
{
    return key + QStringLiteral("#replaced-file-copy");
}

// The value the file holds under the key, and a name for that one write of
// it; both empty when it holds none.
struct FileCopy
{
    QString value;
    QString id;
};

FileCopy fileCopyOf(const QString &key)
{
    const QJsonObject all = readFileStore();
    const QJsonValue v = all.value(key);
    if (!v.isString())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &part : {key, v.toString(), all.value(kWrites).toObject().value(key).toString()}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return {v.toString(), QString::fromLatin1(hash.result().toHex())};
}

} // namespace

CredentialStore &CredentialStore::shared()
{
    static CredentialStore store;
    return store;
}

void CredentialStore::setStorageDirectory(const QString &dir)
{
    directoryOverride() = dir;
    keyringLetIn() = false;
}

void CredentialStore::letKeyringIn(bool allowed)
{
    keyringLetIn() = allowed;
}

QString CredentialStore::backendName() const
{
    return useKeyring() ? QStringLiteral("keyring") : QStringLiteral("file");
}

bool CredentialStore::useKeyring() const
{
    if (!directoryOverride().isEmpty() && !keyringLetIn())
        return false;
    const QString mode = Settings::instance().string("credentialStore");
    if (mode == "file")
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

QString CredentialStore::value(const QString &key)
{
    if (!useKeyring())
        return fileValue(key);
    const FileCopy copy = fileCopyOf(key);
    if (!copy.id.isEmpty()) {
        if (copy.id == keyringValue(replacedKey(key))) {
            // The copy a newer value in the keyring replaced: never offered
            // again, and gone as soon as the file lets it go.
            if (removeFileValue(key))
                removeKeyringValue(replacedKey(key));
        } else {
            // The member's latest, kept while no keyring answered: it moves over.
            if (setKeyringValue(key, copy.value) && removeFileValue(key))
                removeKeyringValue(replacedKey(key));
            return copy.value;
        }
    }
    return keyringValue(key);
}

bool CredentialStore::setValue(const QString &key, const QString &value)
{
    if (value.isNull()) {
        remove(key);
        return true;
    }
    if (!useKeyring())
        return setFileValue(key, value);
    if (!setKeyringValue(key, value)) {
        m_problem = DiskProblem::Other;
        return false;
    }
    // The file's copy is older now; left there, a session without a keyring
    // would offer it. Not taken out, it is a value not kept, and the keyring
    // notes which copy it is, so that no later read takes it for a newer one
    // and brings it back over this value.
    const QString copy = fileCopyOf(key).id;
    if (copy.isEmpty()) {
        m_problem = DiskProblem::None;
        return true;
    }
    if (!removeFileValue(key)) {
        setKeyringValue(replacedKey(key), copy);
        return false;
    }
    removeKeyringValue(replacedKey(key));
    m_problem = DiskProblem::None;
    return true;
}

void CredentialStore::remove(const QString &key)
{
    removeFileValue(key);
    if (!useKeyring())
        return;
    removeKeyringValue(key);
    removeKeyringValue(replacedKey(key));
}

QString CredentialStore::keyringValue(const QString &key) const
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(kService));
    return runKeyringJob(job, key) ? job.textData() : QString();
}

void CredentialStore::removeKeyringValue(const QString &key)
{
    QKeychain::DeletePasswordJob job(QString::fromLatin1(kService));
    runKeyringJob(job, key);
}

bool CredentialStore::setKeyringValue(const QString &key, const QString &value)
{
    QKeychain::WritePasswordJob job(QString::fromLatin1(kService));
    job.setTextData(value);
    return runKeyringJob(job, key);
}

bool CredentialStore::removeFileValue(const QString &key)
{
    if (!readFileStore().contains(key))
        return true;
    return setFileValue(key, QString());
}

QString CredentialStore::fileValue(const QString &key) const
{
    const QJsonValue v = readFileStore().value(key);
    return v.isString() ? v.toString() : QString();
}

bool CredentialStore::setFileValue(const QString &key, const QString &value)
{
    QJsonObject all = readFileStore();
    QJsonObject writes = all.value(kWrites).toObject();
    if (value.isNull()) {
        all.remove(key);
        writes.remove(key);
    } else {
        all.insert(key, value);
        QByteArray token(16, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(token.data()), token.size()) == 1)
            writes.insert(key, QString::fromLatin1(token.toHex()));
        else
            writes.remove(key);
    }
    if (writes.isEmpty())
        all.remove(kWrites);
    else
        all.insert(kWrites, writes);
    int error = -1;
    const QByteArray k = fileKey(true, &error);
    if (k.isEmpty()) {
        m_problem = diskProblemOfErrno(error);
        return false;
    }
    const QByteArray sealed = seal(k, QJsonDocument(all).toJson(QJsonDocument::Compact));
    error = sealed.isEmpty() ? -1 : writeUserOnly(storageDirectory() + "/credentials.bin", sealed);
    m_problem = diskProblemOfErrno(error);
    return error == 0;
}
