#pragma once
// The log-in window: operator number and password. It closes with the
// operator's number (StringParm) when the log-in is accepted, and with no
// value when the clerk cancels. Three refusals in a row end the attempt.
#include "runtime/ui/window.h"

namespace rt {
class CommandButton;
class SingleLineEdit;
class StaticText;
}

namespace app {

class w_login : public rt::Window {
    Q_OBJECT
public:
    w_login();

    static constexpr int maxAttempts = 3;

    rt::SingleLineEdit* sle_operid = nullptr;
    rt::SingleLineEdit* sle_password = nullptr;
    rt::CommandButton* cb_ok = nullptr;
    rt::CommandButton* cb_cancel = nullptr;

    int attempts() const { return m_attempts; }

private:
    void tryLogin();
    int m_attempts = 0;
};

// First start: the database has no operator yet, so the first one is
// created here (with every right). Closes with the new number, or no value.
class w_first_operator : public rt::Window {
    Q_OBJECT
public:
    w_first_operator();

    rt::SingleLineEdit* sle_operid = nullptr;
    rt::SingleLineEdit* sle_name = nullptr;
    rt::SingleLineEdit* sle_password = nullptr;
    rt::SingleLineEdit* sle_confirm = nullptr;
    rt::CommandButton* cb_ok = nullptr;
    rt::CommandButton* cb_cancel = nullptr;

private:
    void save();
};

} // namespace app
