/*
 * Turns a password into one self-describing text and checks a typed password against such a text.
 * Hashing draws a fresh salt and stores it with the round count and the derived key; checking
 * reads both back and repeats the derivation.
 */
#include "password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace app {
namespace {

// Also the ceiling verifyPassword accepts: raising it keeps older rows valid, lowering it refuses
// rows written with the higher count.
constexpr int kIterations = 120000;
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // PBKDF2-HMAC-SHA256 for one output block (32 bytes = the key length).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        // reset() drops the data but keeps the password as key, so each round hashes only the
        // previous result.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    // One block holds 32 bytes, so a larger kKeyLength would not lengthen the key.
    return out.left(kKeyLength);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length, so the time taken does not show where the
    // first mismatch lies.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    for (int i = 0; i < kSaltLength; ++i)
        salt[i] = char(QRandomGenerator::system()->bounded(256));
    const QByteArray key = pbkdf2(password.toUtf8(), salt, kIterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored)
{
    // Base64 never contains '$', so a text from hashPassword splits into exactly four parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // No more rounds than the program ever writes: a hand-edited row cannot
    // make each log-in that tries it compute for minutes.
    if (!ok || iterations < 1 || iterations > kIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || key.isEmpty())
        return false;
    return constantTimeEqual(pbkdf2(password.toUtf8(), salt, iterations), key);
}

} // namespace app
