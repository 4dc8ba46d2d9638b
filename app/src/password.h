#pragma once
// Operator passwords are kept only as salted, iterated hashes
// ("pbkdf2-sha256$<iterations>$<salt>$<hash>", base64 parts).
#include <QString>

namespace app {

QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);

} // namespace app
