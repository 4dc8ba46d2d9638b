#pragma once
// Operators of the system: log-in against t_bt_operator and the creation of
// the first operator on a database that has none.
#include <QString>

namespace rt {
class Transaction;
}

namespace app {

struct OperatorInfo {
    QString operId;
    QString name;
    QString deptNo;
};

// The number of operators, or -1 when the table cannot be read (the reason
// is in the transaction's SQLErrText).
long operatorCount(rt::Transaction& tr);
// The same on a database that may hold no tables yet (a new, empty one):
// 0 when it has no operators' table, and nothing is laid.
long operatorCountBeforeTheTables(rt::Transaction& tr);

enum class LoginResult { Ok, EmptyId, Refused, Disabled, DatabaseError };

// Checks a number and password. A wrong number and a wrong password are
// answered alike (Refused) so that a guess learns nothing.
LoginResult checkLogin(rt::Transaction& tr, const QString& operId, const QString& password,
                       OperatorInfo* info = nullptr);
QString loginResultText(LoginResult r);

// Creates an operator with every right (func_id '*') and commits. Answers
// an empty text on success, else why it failed (nothing is kept then). A
// number longer than the document numbers leave room for
// (base::docNoOperatorRoom) is refused: its documents could not be saved.
QString createOperator(rt::Transaction& tr, const QString& operId, const QString& name,
                       const QString& password);
// The same without any right (they are granted one by one afterwards).
// A number already taken is refused.
QString addOperator(rt::Transaction& tr, const QString& operId, const QString& name, const QString& password);
// The characters t_bt_operator keeps of a name (vch_operator).
constexpr int operatorNameWidth = 50;
// The checks of a new operator before anything is stored: the number (its
// room in the document numbers, no blanks), the name (what its column
// keeps), the password ("" when fine).
QString checkNewOperator(const QString& operId, const QString& name, const QString& password);
QString checkNewPassword(const QString& password);
// The rules of any operator's number, new or not: not empty, no blanks.
QString checkOperatorNumber(const QString& operId);
// A new password of an existing operator, stored as a salted hash and
// committed; "" on success, else why (nothing changes then).
QString setPassword(rt::Transaction& tr, const QString& operId, const QString& password);
// The first operator, made only while the database holds none (checked in
// the same statement as the insert). When another workstation made one in
// the meantime nothing is stored, *othersExist is set and the answer is
// firstOperatorExistsText().
QString createFirstOperator(rt::Transaction& tr, const QString& operId, const QString& name,
                            const QString& password, bool* othersExist = nullptr);
QString firstOperatorExistsText();

// The smallest password length a new operator may have.
constexpr int minimumPasswordLength = 4;

} // namespace app
